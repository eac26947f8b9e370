/*
 * Keeps a child widget fitted below the caption and inside the frame of a group box. Its place
 * depends on size and font, so a change of either sets it again.
 */
#include "ui/controls/tgroupbox.h"

#include <QEvent>

namespace {
constexpr int FrameInset = 2;
constexpr int CaptionGap = 3;
} // namespace

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent), m_clientArea(new QWidget(this))
{
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    PlaceClientArea();
}

QRect TGroupBox::ClientRect() const
{
    const int top = fontMetrics().height() + CaptionGap;
    // At 200 by 100 with 16 px text: top 19, 196 wide, 79 high.
    return QRect(FrameInset, top, width() - 2 * FrameInset, height() - top - FrameInset);
}

void TGroupBox::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    PlaceClientArea();
}

void TGroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        PlaceClientArea();
    }
}

void TGroupBox::PlaceClientArea()
{
    m_clientArea->setGeometry(ClientRect());
}
