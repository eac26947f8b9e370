// SPDX-License-Identifier: MIT
#include "ui/dialogs/wrapanywheretextarea.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Measures and paints a label's text through one shared line layout, so the height told to the
// parent layout, the size of the label and the drawn lines agree. Nothing is cached: each
// measurement and each painting lays the label's current text out afresh. A resize of the viewport
// makes the label as wide as the viewport and as high as its wrapped text, which gives the range
// to scroll. The event filter then draws those lines in place of the label's own painting.
WrapAnywhereTextArea::WrapAnywhereTextArea(QLabel *label, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text drawn here could not show the label's own selection.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The scroll area takes ownership of the label here, and label() relies on it staying the
    // widget set.
    setWidget(label);
    // The box's background shows through, as behind a label of its own.
    viewport()->setAutoFillBackground(false);
    // setWidget turns this on, so it has to be turned off after that call.
    label->setAutoFillBackground(false);
    label->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QLabel *WrapAnywhereTextArea::label() const
{
    return static_cast<QLabel *>(widget());
}

QString WrapAnywhereTextArea::shownText() const
{
    QString shown = label()->text();
    // QTextLayout breaks lines at separators, not at newlines. Pairs go first, or each would leave
    // a stray carriage return before its separator.
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    shown.replace(u'\n', QChar::LineSeparator);
    return shown;
}

// The lines stay in the caller's layout, where sizeHint reads their widths and paintLabel draws
// them.
int WrapAnywhereTextArea::layOutLines(QTextLayout &layout, int width) const
{
    layout.setFont(label()->font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

int WrapAnywhereTextArea::heightForWidth(int width) const
{
    const QMargins margins = label()->contentsMargins();
    QTextLayout layout(shownText());
    // At least one pixel is left for the lines: with side margins of 5 each, a width of 8 would
    // give -2 and becomes 1.
    return layOutLines(layout, std::max(width - margins.left() - margins.right(), 1)) +
           margins.top() + margins.bottom();
}

QSize WrapAnywhereTextArea::sizeHint() const
{
    // Unwrapped, each line of the text on a line of its own.
    QTextLayout layout(shownText());
    const int height = layOutLines(layout, QWIDGETSIZE_MAX);
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    }
    return QSize(int(std::ceil(width)), height).grownBy(label()->contentsMargins());
}

QSize WrapAnywhereTextArea::minimumSizeHint() const
{
    // Ten characters wide, and high enough for a scroll bar that works; its height comes from
    // heightForWidth.
    const QFontMetrics metrics = label()->fontMetrics();
    const int scrollBarLength = verticalScrollBar()->minimumSizeHint().height();
    return QSize(metrics.averageCharWidth() * 10,
                 std::min(metrics.lineSpacing(), 2 * scrollBarLength))
        .grownBy(label()->contentsMargins());
}

void WrapAnywhereTextArea::showScrollBarWhereNeeded()
{
    const bool fits = heightForWidth(width()) <= height();
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // Needed even where the viewport keeps its size and sends no resize, as the text may have
    // changed since.
    fitLabelToViewport();
}

void WrapAnywhereTextArea::fitLabelToViewport()
{
    const int width = viewport()->width();
    label()->resize(width, heightForWidth(width));
}

bool WrapAnywhereTextArea::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // Comes before the base class handles the resize, so that it sets the scroll bars by the
        // label's new height.
        fitLabelToViewport();
    }
    return QScrollArea::viewportEvent(event);
}

bool WrapAnywhereTextArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Paint) {
        paintLabel();
        // Stops the event here, or the label would draw its own text over these lines.
        return true;
    }
    // The base class watches the label's resizes too, to update the scroll bars.
    return QScrollArea::eventFilter(watched, event);
}

void WrapAnywhereTextArea::paintLabel()
{
    const QRect area = label()->contentsRect();
    QTextLayout layout(shownText());
    layOutLines(layout, area.width());
    QPainter painter(label());
    painter.setPen(label()->palette().color(label()->foregroundRole()));
    layout.draw(&painter, area.topLeft());
}
