// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Qt ends the program on its own when it cannot reach a display (qFatal: an abort and a core
// dump) or loses the connection to it (exit code 1), and it can crash when the display goes away
// while it sets up its screens. Each of these becomes one line on stderr that says what happened
// and names the display, and the exit code of an error that escaped the program entry. What
// happened is read off the program's own connection to the display, never off the wording of
// the toolkit's messages.
namespace DisplayFaults {

// Before the toolkit starts: connects to the display it is about to use, or ends the program if
// there is none to connect to. Every fault ends the program with `exitCode`. The toolkit's
// messages are held back until startUpDone(): a start that fails says so in one line, not in
// the toolkit's four.
void watch(const QString &programName, int exitCode);
// The toolkit runs on its platform: the held messages are passed on.
void startUpDone();
// The program is ending: from here on the toolkit lets go of its connection to the display,
// and whatever it says or does is no sign of a fault.
void stopWatching();

} // namespace DisplayFaults
