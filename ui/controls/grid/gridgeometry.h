// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the cells of a grid lie in its viewport. The fixed rows stay at the top; the other rows
// scroll beneath them by pixels, so the first of them may be cut at the top. Columns never scroll.
// A cell's rectangle includes its grid lines along the right and bottom edges. Cells are
// QPoint(column, row); cell ranges are QRects in cells.
class GridGeometry
{
  public:
    int colCount() const { return m_colCount; }
    int rowCount() const { return m_rowCount; }
    int fixedCols() const { return m_fixedCols; }
    int fixedRows() const { return m_fixedRows; }
    int colWidth() const { return m_colWidth; }
    int rowHeight() const { return m_rowHeight; }
    int scrollY() const { return m_scrollY; }

    // The fixed counts shrink with the counts; the scroll offset stays within its new range.
    void setCounts(int cols, int rows);
    void setFixedCounts(int cols, int rows);
    void setColWidth(int width);
    void setRowHeight(int height);
    void setViewportSize(QSize size);
    void setScrollY(int y);

    int maxScrollY() const;
    // Rows that fit wholly into the scrolling band, at least 1.
    int pageRows() const;
    // The smallest change of the scroll offset that shows the whole row.
    int scrollYToShow(int row) const;

    QRect fixedBand() const;
    QRect scrollBand() const;
    QRect normalCells() const;
    QPoint clampToNormal(QPoint cell) const;

    // Whether any pixel of the row is on screen: the cheap test before a write's repaint.
    bool rowShown(int row) const
    {
        if (row < m_fixedRows) {
            return row >= 0 && row * m_rowHeight < m_viewportSize.height();
        }
        const int top = fixedHeight() + (row - m_fixedRows) * m_rowHeight - m_scrollY;
        return row < m_rowCount && top < m_viewportSize.height() &&
               top + m_rowHeight > fixedHeight();
    }
    QRect cellRect(QPoint cell) const;
    // The part of the viewport where the cells are shown; empty when none of them is.
    QRect visibleRect(const QRect &cells) const;
    // (-1, -1) where no cell is.
    QPoint cellAt(QPoint pos) const;
    // For dragging a range: the normal cell under pos, or the one nearest to it on screen.
    QPoint nearestNormalCell(QPoint pos) const;
    // The cells a viewport area touches. The area must lie within one band: rows scrolled away
    // under the fixed band would otherwise count as well.
    QRect cellsIn(const QRect &area) const;

  private:
    int fixedHeight() const { return m_fixedRows * m_rowHeight; }
    QRect allCells() const { return QRect(0, 0, m_colCount, m_rowCount); }
    int colAt(int x) const;
    int rowAt(int y) const;
    int rowTop(int row) const;

    int m_colCount = 0;
    int m_rowCount = 0;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    int m_colWidth = 64;
    int m_rowHeight = 20;
    QSize m_viewportSize{0, 0};
    int m_scrollY = 0;
};
