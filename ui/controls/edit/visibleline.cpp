// SPDX-License-Identifier: MIT
#include "ui/controls/edit/visibleline.h"

#include "ui/controls/edit/piecetext.h"
#include "ui/controls/edit/textboundaries.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace {

// Characters laid out to either side of the cursor at first; more while they do not reach
// twice the line's width, up to the most that is ever laid out (a run of marks, which take no
// room, may stay narrower than the line however long it is).
constexpr qsizetype FirstReach = 512;
constexpr qsizetype MostReach = qsizetype(1) << 13;

// Shaping a letter costs in proportion to the square of the marks on it, and a stack of more
// than a few already rises far out of the line: the marks beyond those are laid out as the
// invisible blanks they would look like, each in its place.
constexpr int MostMarksStacked = 32;

QString withFewMarksStacked(QString text)
{
    int stacked = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                          text.at(at + 1).isLowSurrogate();
        const char32_t character =
            pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
        stacked = QChar::isMark(character) ? stacked + 1 : 0;
        if (stacked > MostMarksStacked) {
            text[at] = QChar(0x200B);
            if (pair) {
                text[at + 1] = QChar(0x200B);
            }
        }
        at += pair ? 1 : 0;
    }
    return text;
}

} // namespace

VisibleLine::VisibleLine()
{
    m_layout.setCacheEnabled(true);
}

void VisibleLine::setFont(const QFont &font)
{
    m_font = font;
    m_dirty = true;
}

void VisibleLine::setWidth(int width)
{
    m_width = std::max(1, width);
}

void VisibleLine::setDirection(Qt::LayoutDirection direction)
{
    m_direction = direction;
    m_dirty = true;
}

void VisibleLine::textChanged(qsizetype position, qsizetype removedLength, qsizetype insertedLength)
{
    m_dirty = true;
    if (position >= m_leftPosition) {
        return;
    }
    if (position + removedLength >= m_leftPosition) {
        m_leftPosition = position;
        m_leftShift = 0;
    } else {
        m_leftPosition += insertedLength - removedLength;
    }
}

void VisibleLine::setPreedit(qsizetype position, const QString &text,
                             const QList<QTextLayout::FormatRange> &formats, int cursor)
{
    m_preeditPosition = position;
    m_preedit = text;
    m_preeditFormats = formats;
    m_preeditCursor = cursor;
    m_dirty = true;
}

void VisibleLine::follow(const PieceText &text, qsizetype cursor, bool scroll)
{
    const bool laidOutAround = !m_dirty && cursor >= m_start && cursor <= m_end;
    if (!laidOutAround || !coversView(cursor, 1)) {
        layOut(text, cursor);
    }
    if (m_width == 0) {
        // Not yet placed: there is no view to scroll.
        return;
    }
    m_leftEdge = scroll ? scrolledLeftEdge(cursor) : keptLeftEdge(cursor);
    m_leftPosition = textPosition(m_layout.lineAt(0).xToCursor(m_leftEdge));
    m_leftShift = m_leftEdge - layoutX(m_leftPosition);
    m_leftEdgeFromLineEnd = leftEndShown();
}

// Where the view's left edge was, in the current layout.
int VisibleLine::keptLeftEdge(qsizetype cursor) const
{
    if (m_leftEdgeFromLineEnd && leftEndShown()) {
        // Both layouts begin at the line's left end: the view keeps its place in pixels, as
        // QLineEdit keeps it whatever the text became.
        return int(m_leftEdge);
    }
    if (m_leftPosition >= m_start && m_leftPosition <= m_end) {
        return qRound(layoutX(m_leftPosition) + m_leftShift);
    }
    // The view was far from here: it shows the text that the cursor moved over, on whichever
    // side of the cursor that text is drawn.
    const int cursorX = qRound(layoutX(cursor));
    const bool movedForward = m_leftPosition < cursor;
    const qreal passedX = layoutX(movedForward ? cursor - 1 : cursor + 1);
    return passedX < cursorX ? cursorX - m_width + 1 : cursorX;
}

// The scrolling of QLineEdit, in whole pixels, where the ends of the laid out
// stretch may lie inside the text.
int VisibleLine::scrolledLeftEdge(qsizetype cursor) const
{
    const bool leftToRight = m_direction == Qt::LeftToRight;
    const bool startShown = m_start == 0;
    const bool endShown = m_end == m_textLength;
    // The view follows the cursor inside the text being composed.
    const int cursorX =
        qRound(m_layout.lineAt(0).cursorToX(layoutPosition(cursor) + m_preeditCursor));
    const int widthUsed = qRound(m_layout.lineAt(0).naturalTextWidth()) + 1;
    if (startShown && endShown && widthUsed <= m_width) {
        return leftToRight ? 0 : widthUsed - m_width + 1;
    }
    const int left = keptLeftEdge(cursor);
    if (cursorX - left >= m_width) {
        return cursorX - m_width + 1;
    }
    if (cursorX - left < 0 && left < widthUsed) {
        return cursorX;
    }
    if ((leftToRight ? endShown : startShown) && widthUsed - left < m_width) {
        return widthUsed - m_width + 1;
    }
    return leftEndShown() ? std::max(0, left) : left;
}

void VisibleLine::layOut(const PieceText &text, qsizetype cursor)
{
    m_textLength = text.size();
    qreal width = -1;
    for (qsizetype reach = FirstReach;; reach *= 4) {
        m_start = cursor <= reach
                      ? 0
                      : TextBoundaries::characterStartAt(text, cursor - reach, FirstReach);
        m_end = text.size() - cursor <= reach
                    ? text.size()
                    : TextBoundaries::characterStartAt(text, cursor + reach, FirstReach);
        shape(text);
        const qreal widened = m_layout.lineAt(0).naturalTextWidth();
        if (reach >= MostReach || coversView(cursor, 2) || widened < width + 1) {
            break;
        }
        width = widened;
    }
    m_dirty = false;
}

void VisibleLine::shape(const PieceText &text)
{
    m_layout.setText(
        withFewMarksStacked(TextBoundaries::displayText(text.mid(m_start, m_end - m_start))));
    m_layout.setFont(m_font);
    QTextOption option = m_layout.textOption();
    option.setTextDirection(m_direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    const bool composing =
        !m_preedit.isEmpty() && m_preeditPosition >= m_start && m_preeditPosition <= m_end;
    m_layout.setPreeditArea(composing ? int(m_preeditPosition - m_start) : -1,
                            composing ? m_preedit : QString());
    QList<QTextLayout::FormatRange> formats;
    if (composing) {
        for (QTextLayout::FormatRange format : m_preeditFormats) {
            format.start += int(m_preeditPosition - m_start);
            formats.append(format);
        }
    }
    m_layout.setFormats(formats);
    m_layout.beginLayout();
    m_layout.createLine();
    m_layout.endLayout();
}

bool VisibleLine::coversView(qsizetype cursor, int widths) const
{
    const qreal cursorX = layoutX(cursor);
    const qreal needed = qreal(widths) * m_width;
    return (m_start == 0 || cursorX >= needed) &&
           (m_end == m_textLength || m_layout.lineAt(0).naturalTextWidth() - cursorX >= needed);
}

bool VisibleLine::leftEndShown() const
{
    return m_direction == Qt::LeftToRight ? m_start == 0 : m_end == m_textLength;
}

int VisibleLine::layoutPosition(qsizetype position) const
{
    const qsizetype clamped = std::clamp(position, m_start, m_end);
    const bool afterPreedit = !m_preedit.isEmpty() && clamped > m_preeditPosition;
    return int(clamped - m_start + (afterPreedit ? m_preedit.size() : 0));
}

qsizetype VisibleLine::textPosition(int layoutPosition) const
{
    qsizetype position = m_start + layoutPosition;
    if (!m_preedit.isEmpty() && position > m_preeditPosition) {
        position = std::max(m_preeditPosition, position - m_preedit.size());
    }
    return std::min(position, m_end);
}

qreal VisibleLine::layoutX(qsizetype position) const
{
    return m_layout.lineAt(0).cursorToX(layoutPosition(position));
}

qreal VisibleLine::xOf(qsizetype position) const
{
    return layoutX(position) - m_leftEdge;
}

qsizetype VisibleLine::positionAt(qreal x) const
{
    return textPosition(m_layout.lineAt(0).xToCursor(x + m_leftEdge));
}

int VisibleLine::preeditPositionAt(qreal x) const
{
    if (m_preedit.isEmpty() || m_preeditPosition < m_start || m_preeditPosition > m_end) {
        return -1;
    }
    const int inPreedit =
        m_layout.lineAt(0).xToCursor(x + m_leftEdge) - int(m_preeditPosition - m_start);
    return inPreedit >= 0 && inPreedit <= m_preedit.size() ? inPreedit : -1;
}

QRect VisibleLine::cursorRect(qsizetype position, int preeditCursor, int cursorWidth) const
{
    const QTextLine line = m_layout.lineAt(0);
    const int x =
        qRound(line.cursorToX(layoutPosition(position) + preeditCursor)) - int(m_leftEdge);
    return QRect(x - 5, 0, cursorWidth + 9, qRound(line.height()) + 1);
}

int VisibleLine::ascent() const
{
    return qRound(m_layout.lineAt(0).ascent());
}

void VisibleLine::draw(QPainter *painter, QPointF lineTopLeft, const QRect &clip,
                       std::pair<qsizetype, qsizetype> selection,
                       const QTextCharFormat &selected) const
{
    QList<QTextLayout::FormatRange> selections;
    const auto [first, last] = selection;
    if (first < last && last > m_start && first < m_end) {
        const int start = layoutPosition(std::max(first, m_start));
        selections.append({start, layoutPosition(std::min(last, m_end)) - start, selected});
    }
    m_layout.draw(painter, lineTopLeft - QPointF(m_leftEdge, 0), selections, clip);
}

void VisibleLine::drawCursor(QPainter *painter, QPointF lineTopLeft, qsizetype cursor,
                             int preeditCursor, int width) const
{
    m_layout.drawCursor(painter, lineTopLeft - QPointF(m_leftEdge, 0),
                        layoutPosition(cursor) + preeditCursor, width);
}
