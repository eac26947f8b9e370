// SPDX-License-Identifier: MIT
#include "app/session/displayfaults.h"

// Elsewhere the toolkit's platform has no display server that can go away, and the program no
// connection of its own to watch.
void DisplayFaults::watch(const QString &, int) {}

void DisplayFaults::startUpDone() {}

void DisplayFaults::stopWatching() {}
