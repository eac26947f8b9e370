// SPDX-License-Identifier: MIT
#pragma once

// The toolkit looks for the accessibility bus on the desktop's session bus when it starts.
// Where no session bus is announced, D-Bus would start one for the X display through
// dbus-launch: seconds of waiting, and a bus daemon left running after the program has ended,
// for a program that needs no bus of its own.
namespace SessionBus {

// Before the toolkit starts: a session bus that is not announced is looked for only where the
// desktop keeps it, in the user's runtime folder, and never started.
void neverAutolaunch();

} // namespace SessionBus
