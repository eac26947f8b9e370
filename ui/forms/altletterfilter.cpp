// SPDX-License-Identifier: MIT
#include "ui/forms/altletterfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Ctrl+Alt is AltGr on some keyboards and types characters of its own.
bool isAltWithPrintableKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key.text().isEmpty() && key.text().front().isPrint();
}

} // namespace

AltLetterFilter::AltLetterFilter(QWidget *window) : QObject(window), m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

// Shortcuts are matched before the key press is sent, so a key press that comes here with
// Alt was no enabled mnemonic.
bool AltLetterFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget *>(watched)->window() != m_window) {
        return false;
    }
    return isAltWithPrintableKey(*static_cast<QKeyEvent *>(event));
}
