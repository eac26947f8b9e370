// SPDX-License-Identifier: MIT
#include "ui/controls/groupbox/tgroupbox.h"

#include "ui/forms/textheight.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Draws a group box whose caption is set into the frame's top line, and keeps a child widget
// fitted to the area inside. The client area, frame and caption rectangles all derive from the
// font's text height and are worked out anew when asked for. Painting therefore follows the font
// by itself, while the client area has to be placed again after a resize, a font change or an
// automatic sizing. A factory installed with the first box gives client areas their own accessible
// interface.
constexpr int FrameInset = 2;
constexpr int CaptionGap = 3;
// At the design density of 96 dpi.
constexpr int CaptionIndent = 8;
// Added on both sides of the caption text. Like the indent it goes through devicePixels(), whereas
// FrameInset and CaptionGap are used unscaled.
constexpr int CaptionRoom = 2;
constexpr int DesignDpi = 96;

// Fusion draws its group frame from a picture, and reading that picture brings in the image
// plugins. The same look, a softly rounded dark rim over a faintly shaded inside, is drawn here
// from the window's own colour.
bool styleDrawsFrameFromPicture(const QStyle *style)
{
    return style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void paintFusionFrame(QPainter &painter, const QRect &frame)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixels centre the one pixel wide pen on whole pixels, which keeps straight edges
    // sharp under antialiasing. A frame at x 0 with width 100 gets a rim from 1.5 to 99.5.
    const QRectF rim = QRectF(frame).adjusted(1.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(0, 0, 0, 24));
    painter.setBrush(QColor(0, 0, 0, 3));
    painter.drawRoundedRect(rim, 1.5, 1.5);
    painter.setPen(QColor(0, 0, 0, 4));
    // Without a brush the inner line does not shade the inside a second time.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rim.adjusted(1, 1, -1, -1), 1, 1);
    painter.restore();
}

// The client area only holds the group's controls; the group box before it already carries
// the caption, so an assistive tool meets the group once and not again under the same name.
class ClientAreaAccessible : public QAccessibleWidget
{
  public:
    explicit ClientAreaAccessible(QWidget *area) : QAccessibleWidget(area, QAccessible::Client) {}

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? QString() : QAccessibleWidget::text(type);
    }
};

const QString ClientAreaName = QStringLiteral("ClientArea");

QAccessibleInterface *createClientAreaAccessible(const QString &className, QObject *object)
{
    // Widgets of derived classes are also asked about under the name QWidget, so the object name
    // and the parent's type must match too. A null result lets Qt go on to other factories.
    const bool isClientArea = className == QLatin1String("QWidget") &&
                              object->objectName() == ClientAreaName &&
                              qobject_cast<TGroupBox *>(object->parent());
    return isClientArea ? new ClientAreaAccessible(static_cast<QWidget *>(object)) : nullptr;
}

} // namespace

TGroupBox::TGroupBox(QWidget *parent)
    : QGroupBox(parent), FormControl(this), m_clientArea(new QWidget(this))
{
    // The static makes this run once for the process, however many boxes are made.
    [[maybe_unused]] static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&createClientAreaAccessible);
        return true;
    }();
    m_clientArea->setObjectName(ClientAreaName);
    placeClientArea();
}

QRect TGroupBox::clientRect() const
{
    const int top = TextHeight::of(font()) + CaptionGap;
    // With a text height of 15, a box of 200 by 100 has its client area at (2, 18), 196 wide and
    // 80 high.
    return QRect(FrameInset, top, width() - 2 * FrameInset, height() - top - FrameInset);
}

QRect TGroupBox::frameRect() const
{
    const int top = TextHeight::of(font()) / 2;
    return QRect(0, top, width(), height() - top);
}

QRect TGroupBox::captionRect() const
{
    const int room = devicePixels(CaptionRoom);
    const int textWidth = fontMetrics().size(Qt::TextShowMnemonic, title()).width();
    // The room is taken off the indent so that the text itself starts at the indent. At 96 dpi a
    // text 40 wide gives a gap from 6 that is 44 wide, with the text at 8.
    return QRect(devicePixels(CaptionIndent) - room, 0, textWidth + 2 * room,
                 TextHeight::of(font()));
}

int TGroupBox::devicePixels(int designPixels) const
{
    // Adding half the divisor rounds to the nearest pixel: 2 design pixels at 120 dpi are 288 / 96
    // = 3.
    return (designPixels * logicalDpiX() + DesignDpi / 2) / DesignDpi;
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    // Cutting the caption out of the clip leaves the gap in the frame line. An empty title would
    // still leave a gap of twice the room, so then the whole box is painted. The clip must be off
    // again before the caption is drawn in that gap.
    painter.setClipRegion(title().isEmpty() ? QRegion(rect()) : QRegion(rect()) - caption);
    paintFrame(painter);
    painter.setClipping(false);

    int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QStyleOption option;
    option.initFrom(this);
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
        flags |= Qt::TextHideMnemonic;
    }
    style()->drawItemText(&painter, caption, flags, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

void TGroupBox::paintFrame(QPainter &painter) const
{
    if (styleDrawsFrameFromPicture(style())) {
        paintFusionFrame(painter, frameRect());
        return;
    }
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = frameRect();
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
}

void TGroupBox::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    placeClientArea();
}

void TGroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    // A new font moves the top of the client area without any resize event.
    if (event->type() == QEvent::FontChange) {
        placeClientArea();
    }
}

void TGroupBox::placeClientArea()
{
    m_clientArea->setGeometry(clientRect());
}
