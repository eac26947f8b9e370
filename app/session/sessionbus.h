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
// Before the toolkit starts: the process shows one application on the accessibility bus, Qt's.
// A platform theme that loads GTK (Debian's qt6-gtk-platformtheme on GNOME) would have GTK's
// accessibility bridge put a second one there, without windows, which a screen reader or a tool
// can take for the program; Qt's bridge tells them all there is.
void leaveAccessibilityToQt();

} // namespace SessionBus
