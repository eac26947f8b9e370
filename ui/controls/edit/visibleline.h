// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QTextLayout>

class PieceText;
class QPainter;

// The part of a one-line text that can be seen, laid out and scrolled sideways. Only a stretch
// around the cursor, about twice the line's width to either side of it, is shaped, and the
// stretch may cut through a character of any length (a letter under a pile of marks): a key or a
// repaint costs the same for a text of ten characters as for one of fifty megabytes. The
// scrolling follows the cursor the way a single-line edit box does: the view moves only when the
// cursor would leave it, a text end that comes into view is kept at the view's edge, and a text
// that fits stands at the left, or at the right when it runs from right to left.
// X coordinates are in the line's box, 0 at its left edge.
class VisibleLine
{
  public:
    VisibleLine();

    void setFont(const QFont &font);
    void setWidth(int width);
    // The direction of the whole text, which its first letter gives.
    void setDirection(Qt::LayoutDirection direction);
    // Keeps the character at the left edge in place when the change lies after it.
    void textChanged(qsizetype position, qsizetype removedLength, qsizetype insertedLength);
    // The input method's text being composed, shown at the position, with the cursor in it; formats
    // count from its start.
    void setPreedit(qsizetype position, const QString &text,
                    const QList<QTextLayout::FormatRange> &formats, int cursor);

    // Lays out the stretch around the cursor if needed; with scroll it also scrolls to keep the
    // cursor in view, as QLineEdit does when it paints, else the view stays.
    // Every other call reads what the last one laid out.
    void follow(const PieceText &text, qsizetype cursor, bool scroll);

    qreal xOf(qsizetype position) const;
    qsizetype positionAt(qreal x) const;
    // Where in the text being composed the x lies, or -1 off it.
    int preeditPositionAt(qreal x) const;
    // The box around a cursor at the position, as tall as the line.
    QRect cursorRect(qsizetype position, int preeditCursor, int cursorWidth) const;
    int ascent() const;
    qsizetype laidOutStart() const { return m_start; }
    qsizetype laidOutEnd() const { return m_end; }

    void draw(QPainter *painter, QPointF lineTopLeft, const QRect &clip,
              std::pair<qsizetype, qsizetype> selection, const QTextCharFormat &selected) const;
    void drawCursor(QPainter *painter, QPointF lineTopLeft, qsizetype cursor, int preeditCursor,
                    int width) const;

  private:
    void layOut(const PieceText &text, qsizetype cursor);
    void shape(const PieceText &text);
    int keptLeftEdge(qsizetype cursor) const;
    int scrolledLeftEdge(qsizetype cursor) const;
    // Whether the laid out stretch reaches the line's left end: the text's start, or its end
    // when it runs from right to left.
    bool leftEndShown() const;
    bool coversView(qsizetype cursor, int widths) const;
    int layoutPosition(qsizetype position) const;
    qsizetype textPosition(int layoutPosition) const;
    qreal layoutX(qsizetype position) const;

    QTextLayout m_layout;
    QFont m_font;
    int m_width = 0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    bool m_dirty = true;
    // The laid out stretch of the text, and the text's whole length when it was laid out.
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    qsizetype m_textLength = 0;
    // The left edge of the view: the character there and how far the edge lies right of it, so
    // that it survives a new layout of another stretch; and its x in the current layout.
    qsizetype m_leftPosition = 0;
    qreal m_leftShift = 0;
    qreal m_leftEdge = 0;
    bool m_leftEdgeFromLineEnd = true;
    qsizetype m_preeditPosition = 0;
    QString m_preedit;
    QList<QTextLayout::FormatRange> m_preeditFormats;
    int m_preeditCursor = 0;
};
