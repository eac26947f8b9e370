// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Qt ends the program on its own when it cannot reach a display (qFatal: an abort and a core
// dump) or loses the connection to it (exit code 1). These become one line on stderr that says
// what failed and what the user can do, and the exit code of an error that escaped the program
// entry.
namespace DisplayFaults {

// Before the toolkit starts. Its messages are held back until startUpDone(): a start that
// fails says so in one line, not in the toolkit's four.
void watch(const QString &programName);
// The toolkit has its display: the held messages are passed on.
void startUpDone();

} // namespace DisplayFaults
