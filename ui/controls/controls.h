// SPDX-License-Identifier: MIT
#pragma once

// Makes our controls known to the form loader by the class names the layouts give them. A form
// that holds any of them calls this before it loads its layout.
void registerControls();
