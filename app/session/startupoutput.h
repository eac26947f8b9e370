// SPDX-License-Identifier: MIT
#pragma once

// What the program writes to stderr while the toolkit starts: the toolkit's messages, and what
// the libraries below it print themselves (Xlib: "X connection to :0 broken"). It is held back
// until the start has succeeded, so that a start that fails says so in the program's one line.
// release() and drop() are safe in a signal handler.
namespace StartUpOutput {

void hold();
// Passes what was held on to stderr, and lets the rest through.
void release();
// Forgets what was held; stderr is the real one again.
void drop();

} // namespace StartUpOutput
