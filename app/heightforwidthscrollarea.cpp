// SPDX-License-Identifier: MIT
#include "app/heightforwidthscrollarea.h"

#include <QScrollBar>

#include <algorithm>

// Makes a scroll area take its size from its content. The size hints and heightForWidth() pass a
// layout's questions on to the held widget; once the layout has set the size,
// showScrollBarWhereNeeded() switches the vertical bar on or off.
HeightForWidthScrollArea::HeightForWidthScrollArea(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(content);
    // The box's background shows through, as behind a plain label.
    viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the content's background filling on.
    content->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize HeightForWidthScrollArea::sizeHint() const
{
    return widget()->sizeHint();
}

QSize HeightForWidthScrollArea::minimumSizeHint() const
{
    // Room for a scroll bar that works.
    const int scrollBarLength = verticalScrollBar()->minimumSizeHint().height();
    // With a bar minimum of 40, content of at least 300 may shrink to 80, while content of 50
    // keeps its 50.
    return QSize(widget()->minimumSizeHint().width(),
                 std::min(widget()->minimumSizeHint().height(), 2 * scrollBarLength));
}

int HeightForWidthScrollArea::heightForWidth(int width) const
{
    return widget()->heightForWidth(width);
}

void HeightForWidthScrollArea::showScrollBarWhereNeeded()
{
    // Content without a height for its width answers -1 and so counts as fitting.
    const bool fits = widget()->heightForWidth(width()) <= height();
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}
