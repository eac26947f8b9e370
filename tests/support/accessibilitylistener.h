// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

#include <functional>

// Hears what a screen reader is told: every update the program posts, as Qt's bridge to
// the screen readers hears it, whether or not a tool has asked for the accessibility information
// yet. Qt's QTestAccessibility hears updates only while accessibility is active, which only the
// platform's private interface can switch on, and the program does more while it is on; so the
// listener is an accessibility bridge built into the test. Each listener is handed every update
// posted while it lives, as it is posted, so that it can read the state of the update's source at
// that moment.
class AccessibilityListener
{
  public:
    using Hear = std::function<void(QAccessibleEvent *event)>;

    explicit AccessibilityListener(Hear hear);
    ~AccessibilityListener();
    AccessibilityListener(const AccessibilityListener &) = delete;
    AccessibilityListener &operator=(const AccessibilityListener &) = delete;

  private:
    Hear m_hear;
};
