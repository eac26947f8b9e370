// SPDX-License-Identifier: MIT
#include "ui/controls/grid/gridgeometry.h"

#include <algorithm>

// Converts between cells and viewport pixels, from the counts, the cell sizes, the viewport size
// and the scroll offset. The setters that can change the scroll range end in setScrollY, which
// keeps the offset between 0 and maxScrollY. rowTop and rowAt are the two directions of one
// mapping, so they must change together, along with rowShown in the header.
void GridGeometry::setCounts(int cols, int rows)
{
    m_colCount = std::max(cols, 0);
    m_rowCount = std::max(rows, 0);
    setFixedCounts(m_fixedCols, m_fixedRows);
}

void GridGeometry::setFixedCounts(int cols, int rows)
{
    // A fixed count cut down here is not restored when the grid grows again.
    m_fixedCols = std::clamp(cols, 0, m_colCount);
    m_fixedRows = std::clamp(rows, 0, m_rowCount);
    setScrollY(m_scrollY);
}

// Sizes below one pixel would leave no cell to hit and divide by zero.
void GridGeometry::setColWidth(int width)
{
    m_colWidth = std::max(width, 1);
}

void GridGeometry::setRowHeight(int height)
{
    m_rowHeight = std::max(height, 1);
    setScrollY(m_scrollY);
}

void GridGeometry::setViewportSize(QSize size)
{
    m_viewportSize = size;
    setScrollY(m_scrollY);
}

void GridGeometry::setScrollY(int y)
{
    m_scrollY = std::clamp(y, 0, maxScrollY());
}

int GridGeometry::maxScrollY() const
{
    const int contentHeight = (m_rowCount - m_fixedRows) * m_rowHeight;
    return std::max(contentHeight - scrollBand().height(), 0);
}

int GridGeometry::pageRows() const
{
    return std::max(scrollBand().height() / m_rowHeight, 1);
}

int GridGeometry::scrollYToShow(int row) const
{
    if (row < m_fixedRows) {
        return m_scrollY;
    }
    // With rows of 20 pixels, one fixed row, a band of 100 and no scrolling, row 7 has its top at
    // 120, so y becomes 120 + 20 - 100 = 40.
    const int top = (row - m_fixedRows) * m_rowHeight;
    int y = std::max(m_scrollY, top + m_rowHeight - scrollBand().height());
    // A row taller than the band shows its top.
    y = std::min(y, top);
    return std::clamp(y, 0, maxScrollY());
}

QRect GridGeometry::fixedBand() const
{
    return QRect(0, 0, m_viewportSize.width(), std::min(fixedHeight(), m_viewportSize.height()));
}

QRect GridGeometry::scrollBand() const
{
    const int top = std::min(fixedHeight(), m_viewportSize.height());
    return QRect(0, top, m_viewportSize.width(), m_viewportSize.height() - top);
}

QRect GridGeometry::normalCells() const
{
    // Empty when all columns or all rows are fixed, as the far corner then lies one before the
    // near one.
    return QRect(QPoint(m_fixedCols, m_fixedRows), QPoint(m_colCount - 1, m_rowCount - 1));
}

QPoint GridGeometry::clampToNormal(QPoint cell) const
{
    // The lower bound comes last and wins when everything is fixed; std::clamp would need its
    // bounds in order.
    return QPoint(std::max(std::min(cell.x(), m_colCount - 1), m_fixedCols),
                  std::max(std::min(cell.y(), m_rowCount - 1), m_fixedRows));
}

QRect GridGeometry::cellRect(QPoint cell) const
{
    return QRect(cell.x() * m_colWidth, rowTop(cell.y()), m_colWidth, m_rowHeight);
}

QRect GridGeometry::visibleRect(const QRect &cells) const
{
    const QRect shown = cells & allCells();
    if (shown.isEmpty()) {
        return QRect();
    }
    const QRect area(cellRect(shown.topLeft()).topLeft(),
                     cellRect(shown.bottomRight()).bottomRight());
    // Cuts off rows scrolled up under the fixed rows, unless the range itself starts in a fixed
    // row.
    const QRect band =
        shown.top() < m_fixedRows ? QRect(QPoint(0, 0), m_viewportSize) : scrollBand();
    return area & band;
}

QPoint GridGeometry::cellAt(QPoint pos) const
{
    const QPoint cell(colAt(pos.x()), rowAt(pos.y()));
    if (!QRect(QPoint(0, 0), m_viewportSize).contains(pos) || !allCells().contains(cell)) {
        return QPoint(-1, -1);
    }
    return cell;
}

QPoint GridGeometry::nearestNormalCell(QPoint pos) const
{
    const QRect band = scrollBand();
    const int y = std::max(std::min(pos.y(), band.bottom()), band.top());
    return clampToNormal(QPoint(colAt(pos.x()), rowAt(y)));
}

QRect GridGeometry::cellsIn(const QRect &area) const
{
    const QRect inside = area & QRect(QPoint(0, 0), m_viewportSize);
    if (inside.isEmpty()) {
        return QRect();
    }
    const QRect touched(QPoint(colAt(inside.left()), rowAt(inside.top())),
                        QPoint(colAt(inside.right()), rowAt(inside.bottom())));
    return touched & allCells();
}

int GridGeometry::colAt(int x) const
{
    // Plain division would round -5 / 64 to 0 and hit the first column.
    return x < 0 ? -1 : x / m_colWidth;
}

int GridGeometry::rowAt(int y) const
{
    if (y < 0) {
        return -1;
    }
    if (y < fixedHeight()) {
        return y / m_rowHeight;
    }
    // One fixed row of 20 pixels and an offset of 30 put y = 25 in row 1 + 35 / 20 = 2.
    return m_fixedRows + (y - fixedHeight() + m_scrollY) / m_rowHeight;
}

int GridGeometry::rowTop(int row) const
{
    if (row < m_fixedRows) {
        return row * m_rowHeight;
    }
    return fixedHeight() + (row - m_fixedRows) * m_rowHeight - m_scrollY;
}
