// SPDX-License-Identifier: MIT
#include "ui/controls/tbitbtn.h"

#include "ui/controls/buttonpictures.h"
#include "ui/controls/thandlerguard.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <array>
#include <utility>

namespace {

// Paints a push button with a picture and a caption, and carries out its click. While the layout
// is being read the setters store their values; Loaded() then applies the kind's picture and
// caption, and later changes of kind or picture size apply at once. For painting, the style draws
// the bevel, and the picture and caption are placed here from layout, margin and spacing. A click
// goes through activate(), which closes the window or records the modal result and emits OnClick.
struct KindLook
{
    QStringView caption;
    // Name handed to ButtonPictures::load(), which is not called for bkCustom.
    QStringView picture;
};

// In the order of TBitBtnKind. Kinds whose picture is not drawn yet show their caption alone.
constexpr std::array<KindLook, 13> kindLooks{{
    {u"", u""},
    {u"&OK", u"btn_ok"},
    {u"&Cancel", u"btn_cancel"},
    {u"&Help", u"btn_help"},
    {u"&Yes", u"btn_yes"},
    {u"&No", u"btn_no"},
    {u"&Close", u"btn_close"},
    {u"&Abort", u"btn_abort"},
    {u"&Retry", u"btn_retry"},
    {u"&Ignore", u"btn_ignore"},
    {u"&All", u"btn_all"},
    {u"N&o to All", u"btn_no_to_all"},
    {u"Yes to &All", u"btn_all"},
}};

struct Offsets
{
    // Both offsets run from the edge the picture faces, so for a mirrored layout they count from
    // the right or the bottom.
    int glyph = 0;
    int caption = 0;
};

// Offsets of picture and caption along the axis on which they follow each other, counted from
// the edge that the picture faces.
Offsets offsetsAlongAxis(int length, int glyph, int caption, int margin, int spacing)
{
    if (glyph == 0 || caption == 0) {
        spacing = 0;
    }
    // With both left open, the free space is split in three: length 100, picture 16 and caption 48
    // leave 36, so the margin and the gap are 12 and the caption starts at 40.
    if (margin < 0 && spacing < 0) {
        margin = (length - glyph - caption) / 3;
        spacing = margin;
    } else if (margin < 0) {
        // Centres the pair around a fixed gap: with the same sizes and a spacing of 4, the margin
        // is 33 / 2 = 16 and the caption starts at 36. When the free space is odd, the added 1
        // puts the spare pixel before the picture.
        margin = (length - glyph - spacing - caption + 1) / 2;
    } else if (spacing < 0) {
        // With a fixed margin, the rest is shared between the gap and the far end: a margin of 4
        // leaves 32, so the gap is 16.
        spacing = (length - margin - glyph - caption) / 2;
    }
    return {margin, margin + glyph + spacing};
}

// The rectangles of picture and caption in area: placed along the layout's axis, centred across.
std::pair<QRect, QRect> placeGlyphAndCaption(const QRect &area, QSize glyph, QSize caption,
                                             TBitBtn::TButtonLayout layout, int margin, int spacing)
{
    const bool horizontal = layout == TBitBtn::blGlyphLeft || layout == TBitBtn::blGlyphRight;
    const bool mirrored = layout == TBitBtn::blGlyphRight || layout == TBitBtn::blGlyphBottom;
    const auto along = [horizontal](QSize size) {
        return horizontal ? size.width() : size.height();
    };
    const auto across = [horizontal](QSize size) {
        return horizontal ? size.height() : size.width();
    };
    const int length = along(area.size());
    const Offsets offsets = offsetsAlongAxis(length, along(glyph), along(caption), margin, spacing);

    const auto rectAt = [&](int offset, QSize size) {
        // Mirroring turns an offset from the far edge into a start from the near one: in a length
        // of 100, a picture of 16 at offset 16 starts at 68.
        const int start = mirrored ? length - offset - along(size) : offset;
        const int side = (across(area.size()) - across(size)) / 2;
        const QPoint topLeft = horizontal ? QPoint(start, side) : QPoint(side, start);
        return QRect(area.topLeft() + topLeft, size);
    };
    return {rectAt(offsets.glyph, glyph), rectAt(offsets.caption, caption)};
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setIconSize(QSize(m_glyphSize, m_glyphSize));
    // Connected in the constructor, so it runs before slots that are connected to clicked later.
    connect(this, &QAbstractButton::clicked, this, &TBitBtn::activate);
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    m_kind = kind;
    // Before Loaded() the kind is only stored, as the caption and picture size may not have been
    // read yet.
    if (m_loaded) {
        applyKind();
    }
}

void TBitBtn::setGlyphLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TBitBtn::setSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void TBitBtn::setMargin(int margin)
{
    m_margin = margin;
    update();
}

void TBitBtn::setGlyphSize(int size)
{
    m_glyphSize = size;
    setIconSize(QSize(size, size));
    // The picture is loaded for one size, so a new size needs it loaded again.
    if (m_loaded) {
        applyKind();
    }
}

void TBitBtn::Loaded()
{
    m_loaded = true;
    applyKind();
}

void TBitBtn::activate()
{
    // The window is never shown modally, so a modal result of Close would not close it: the
    // kind closes it, in place of any handler.
    if (m_kind == bkClose) {
        // Returns without recording a modal result or emitting OnClick.
        window()->close();
        return;
    }
    // Recorded before the signal, so that the click handler already finds the result in the
    // window.
    window()->setProperty("ModalResult", m_modalResult);
    THandlerGuard::Run([this] { emit OnClick(); });
}

void TBitBtn::applyKind()
{
    if (m_kind == bkCustom) {
        return;
    }
    // The kind's value is the index, so the table and the enum must change together: bkClose is 6
    // and finds the seventh entry.
    const KindLook &look = kindLooks[m_kind];
    setIcon(QIcon(ButtonPictures::load(look.picture, m_glyphSize)));
    // Text that is already there is kept. This also holds for a caption set by an earlier kind: a
    // later change of kind replaces the picture but not that text.
    if (m_defaultCaption && text().isEmpty()) {
        setText(look.caption.toString());
    }
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the bevel is left to the style; drawing the whole button would also put the icon and
    // text where the style wants them.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    drawGlyphAndCaption(painter, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the state, palette and rectangle shared by all style options. The focus rectangle
        // has to be set afterwards, or this would overwrite it.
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
    const QSize caption = option.text.isEmpty()
                              ? QSize()
                              : option.fontMetrics.size(Qt::TextShowMnemonic, option.text);
    auto [glyphRect, captionRect] =
        placeGlyphAndCaption(area, glyph, caption, m_layout, m_margin, m_spacing);

    // A pressed or checked button moves both parts by the same amount, so the gap between them
    // stays.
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
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
        flags |= Qt::TextHideMnemonic;
    }
    painter.drawItemText(captionRect, flags, option.palette, enabled, option.text,
                         QPalette::ButtonText);
}

bool TBitBtn::focusNextPrevChild(bool next)
{
    // Qt asks a focused button to pass the focus on when it is disabled, and by then isEnabled()
    // is already false. Returning true reports the focus as moved; Tab on an enabled button takes
    // the usual path below.
    if (!isEnabled() && hasFocus()) {
        window()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QPushButton::focusNextPrevChild(next);
}
