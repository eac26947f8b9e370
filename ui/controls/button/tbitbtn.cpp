// SPDX-License-Identifier: MIT
#include "ui/controls/button/tbitbtn.h"

#include "ui/controls/button/buttonpictures.h"
#include "ui/forms/dpiscaler.h"
#include "ui/forms/handlerguard.h"
#include "ui/forms/tform.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The look a kind gives its button: a caption with its & mnemonic and the base name of its
// picture. Both views refer to string literals, so the table owns nothing and nothing can dangle.
struct KindLook
{
    QStringView caption;
    QStringView picture;
};

// In the order of TBitBtnKind.
constexpr std::array<KindLook, 5> kindLooks{{
    {u"", u""},
    {u"&OK", u"btn_ok"},
    {u"&Close", u"btn_close"},
    {u"&Retry", u"btn_retry"},
    {u"Yes to &All", u"btn_all"},
}};

// The rectangles of picture and caption in area: the picture margin pixels in from the left
// edge, or with margin -1 both centred together; the caption spacing pixels after it. Both are
// centred from top to bottom.
std::pair<QRect, QRect> placeGlyphAndCaption(const QRect &area, QSize glyph, QSize caption,
                                             int margin, int spacing)
{
    // Spacing only has meaning between two parts; kept for one alone, it would push that part off
    // centre.
    if (glyph.isEmpty() || caption.isEmpty()) {
        spacing = 0;
    }
    const int length = area.width();
    if (margin < 0) {
        // With a length of 100, a 16 pixel picture, spacing 4 and a 40 pixel caption this gives
        // (40 + 1) / 2 = 20, and the caption then starts at 20 + 16 + 4 = 40. Contents wider than
        // the area give a negative offset and stick out on both sides.
        margin = (length - glyph.width() - spacing - caption.width() + 1) / 2;
    }
    const auto rectAt = [&area](int offset, QSize size) {
        const QPoint topLeft(offset, (area.height() - size.height()) / 2);
        return QRect(area.topLeft() + topLeft, size);
    };
    return {rectAt(margin, glyph), rectAt(margin + glyph.width() + spacing, caption)};
}

} // namespace

// Turning autoDefault off keeps a dialog from making this its Enter button. Every click, by mouse,
// keyboard or code, reaches activate through the clicked signal.
TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent), FormControl(this)
{
    setAutoDefault(false);
    setDefault(false);
    setIconSize(QSize(m_glyphSize, m_glyphSize));
    connect(this, &QAbstractButton::clicked, this, &TBitBtn::activate);
}

// Before loading the kind is only stored, because the caption and DefaultCaption that applyKind
// looks at may not be set yet; loaded applies it then.
void TBitBtn::setKind(TBitBtnKind kind)
{
    m_kind = kind;
    if (m_loaded) {
        applyKind();
    }
}

void TBitBtn::setSpacing(int spacing)
{
    m_spacing = std::max(spacing, 0);
    update();
}

// Not clamped as the spacing is, because a negative margin is what asks for centring.
void TBitBtn::setMargin(int margin)
{
    m_margin = margin;
    update();
}

// The icon size must follow the picture's size, since painting takes its measurements from the
// icon size in the style option.
void TBitBtn::setGlyphSize(int size)
{
    m_glyphSize = size;
    setIconSize(QSize(size, size));
    if (m_loaded) {
        applyKind();
    }
}

void TBitBtn::loaded()
{
    FormControl::loaded();
    m_loaded = true;
    applyKind();
}

void TBitBtn::scaleTo(const DpiScaler &scaler)
{
    FormControl::scaleTo(scaler);
    setGlyphSize(scaler.glyphSize());
}

// The modal result is set before OnClick is emitted, so a handler can still read or replace it. In
// a window that is not a TForm the result goes nowhere, but the handler runs all the same.
void TBitBtn::activate()
{
    // The window is never shown modally, so a modal result of Close would not close it: the
    // kind closes it, in place of any handler.
    if (m_kind == bkClose) {
        window()->close();
        return;
    }
    if (auto *form = qobject_cast<TForm *>(window())) {
        form->setModalResult(m_modalResult);
    }
    HandlerGuard::run([this] { emit OnClick(); });
}

void TBitBtn::applyKind()
{
    if (m_kind == bkCustom) {
        return;
    }
    // The kind is the index, so the table and the enum must change together: bkRetry is 3 and
    // finds "&Retry" with btn_retry.
    const KindLook &look = kindLooks[m_kind];
    setIcon(QIcon(ButtonPictures::load(look.picture, m_glyphSize)));
    // Once filled, the caption is no longer empty, so applying the kind again for a new resolution
    // replaces the picture alone.
    if (m_defaultCaption && text().isEmpty()) {
        setText(look.caption.toString());
    }
}

// Only the bevel is left to the style. Its complete push button would place icon and text by its
// own rules and ignore Margin and Spacing. The focus frame comes last so that it lies over the
// contents.
void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    drawGlyphAndCaption(painter, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TBitBtn::drawGlyphAndCaption(QStylePainter &painter, const QStyleOptionButton &option) const
{
    const QStyle *style = this->style();
    const QRect area = style->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize glyph = option.icon.isNull() ? QSize() : option.iconSize;
    // Measured with the mnemonic taken into account, so the & of "&OK" adds no width.
    const QSize caption = option.text.isEmpty()
                              ? QSize()
                              : option.fontMetrics.size(Qt::TextShowMnemonic, option.text);
    auto [glyphRect, captionRect] = placeGlyphAndCaption(area, glyph, caption, m_margin, m_spacing);

    // Picture and caption move by the same amount while the button is down, so their distance
    // stays as placed.
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        const QPoint shift(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        glyphRect.translate(shift);
        captionRect.translate(shift);
    }

    const bool enabled = option.state & QStyle::State_Enabled;
    if (!glyph.isEmpty()) {
        const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
        painter.drawItemPixmap(glyphRect, Qt::AlignCenter,
                               option.icon.pixmap(glyph, devicePixelRatio(), mode));
    }
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // Hiding the mnemonic drops the underline only; the & is still not drawn as a character.
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
        flags |= Qt::TextHideMnemonic;
    }
    painter.drawItemText(captionRect, flags, option.palette, enabled, option.text,
                         QPalette::ButtonText);
}

// Qt calls this for a widget that is disabled while focused, as well as for Tab. Returning true
// tells it that the focus has been dealt with, so it neither looks for another control nor clears
// the focus.
bool TBitBtn::focusNextPrevChild(bool next)
{
    if (!isEnabled() && hasFocus()) {
        window()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QPushButton::focusNextPrevChild(next);
}
