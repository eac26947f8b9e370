// SPDX-License-Identifier: MIT
#include "app/displayfaults.h"

// Elsewhere the toolkit's platform has no display server that can go away, and the program no
// connection of its own to watch.
void DisplayFaults::watch(const QString &) {}

void DisplayFaults::startUpDone() {}

void DisplayFaults::stopWatching() {}
