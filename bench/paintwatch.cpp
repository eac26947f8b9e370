// SPDX-License-Identifier: MIT
#include "paintwatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtWidgets/qtestsupport_widgets.h>

namespace {

// Far more than any widget here needs: an item view paints on the second pass.
constexpr int MaxPasses = 100;

} // namespace

PaintWatch::PaintWatch(QWidget *widget)
{
    widget->installEventFilter(this);
}

void PaintWatch::showAndWait(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) {
        qFatal("The benchmark's window was never shown");
    }
    // What the showing left pending (focus, the text cursor) belongs to it, not to the change.
    QCoreApplication::processEvents();
}

void PaintWatch::changeThenRepaint(const std::function<void()> &change)
{
    m_painted = false;
    change();
    for (int pass = 0; !m_painted; ++pass) {
        if (pass == MaxPasses) {
            qFatal("No repaint followed the change");
        }
        QCoreApplication::processEvents();
    }
}

bool PaintWatch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        m_painted = true;
    }
    return false;
}
