// SPDX-License-Identifier: MIT
#include "ui/controls/grid/tstringgridaccessible.h"

#include "ui/controls/grid/tstringgrid.h"

#include <QPointer>
#include <QStringList>

namespace {

// Presents a string grid to assistive tools as a table of cells. Lookups by child index, screen
// point, focus or table row all end in gridCell(), which makes one GridCellAccessible for a place
// and remembers its id in m_cells. A cell object stores just its grid and place and asks the grid
// again on each call, so scrolling or new text needs no update here. Grid rows count the fixed
// rows and table rows do not, so methods that take a table row add FixedRows() first.
// forgetCells() drops the objects on a model change and on destruction.
int cellCount(const QRect &cells)
{
    // The empty test comes first because a rectangle with two negative sides would give a positive
    // product: -1 by -1 would count as one cell.
    return cells.isEmpty() ? 0 : cells.width() * cells.height();
}

class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
  public:
    GridCellAccessible(TStringGrid *grid, QPoint cell) : m_grid(grid), m_cell(cell) {}

    const TStringGrid *grid() const { return m_grid; }
    QPoint gridCell() const { return m_cell; }

    bool isValid() const override
    {
        // A cell object can outlast its place, for instance when columns are removed before the
        // cache is dropped. The grid pointer is tested first, as the size is read through it.
        return m_grid && QRect(0, 0, m_grid->ColCount(), m_grid->RowCount()).contains(m_cell);
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return table() ? table()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return table(); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? m_grid->Cells(m_cell.x(), m_cell.y()) : QString();
    }
    // Cells are never edited.
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        const QRect local = m_grid->gridGeometry().cellRect(m_cell);
        // Only the corner is mapped from the viewport to the screen; the size is the same in both.
        return QRect(m_grid->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        // The row is tested first, so a corner cell that lies in both a fixed row and a fixed
        // column counts as a column header.
        if (inHeaderRow()) {
            return QAccessible::ColumnHeader;
        }
        return inHeaderColumn() ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const bool normal = m_grid->gridGeometry().normalCells().contains(m_cell);
        state.selectable = normal;
        state.focusable = normal;
        state.selected = isSelected();
        // These are the same three conditions that focusChild() tests, so the cell it returns also
        // reports itself as focused. Change both together.
        state.focused = normal && m_grid->hasFocus() && m_grid->currentCell() == m_cell;
        // The cell is passed as a block of one by one cells. It is off screen when no part of that
        // block is visible, which can happen to a cached cell after scrolling.
        state.offscreen = m_grid->gridGeometry().visibleRect(QRect(m_cell, QSize(1, 1))).isEmpty();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the table cell interface is a second base at its own address, and a
        // void pointer made straight from this would point at the wrong one.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    bool isSelected() const override
    {
        return m_grid->gridGeometry().normalCells().contains(m_cell) &&
               m_grid->selection().contains(m_cell);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        if (inHeaderRow()) {
            return {};
        }
        // With two fixed rows, cell (4, 7) asks for column 4, rows 0 and 1. With no fixed rows the
        // rectangle ends at row -1 and the list stays empty.
        return headerCells(QRect(m_cell.x(), 0, 1, m_grid->FixedRows()));
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        if (inHeaderRow() || inHeaderColumn()) {
            return {};
        }
        return headerCells(QRect(0, m_cell.y(), m_grid->FixedCols(), 1));
    }
    int columnIndex() const override { return m_cell.x(); }
    // The header rows are counted apart from the table's rows.
    int rowIndex() const override
    {
        return inHeaderRow() ? m_cell.y() : m_cell.y() - m_grid->FixedRows();
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }

  private:
    bool inHeaderRow() const { return m_cell.y() < m_grid->FixedRows(); }
    bool inHeaderColumn() const { return m_cell.x() < m_grid->FixedCols(); }

    QList<QAccessibleInterface *> headerCells(const QRect &cells) const
    {
        // The unchecked cast relies on the grid's interface being the one that create() makes.
        auto *grid = static_cast<TStringGridAccessible *>(table());
        QList<QAccessibleInterface *> headers;
        for (int row = cells.top(); row <= cells.bottom(); ++row) {
            for (int col = cells.left(); col <= cells.right(); ++col) {
                headers << grid->gridCell(QPoint(col, row));
            }
        }
        return headers;
    }

    // Becomes null by itself when the grid is destroyed, which isValid() tests for.
    QPointer<TStringGrid> m_grid;
    QPoint m_cell;
};

quint64 cellKey(QPoint cell)
{
    // The row fills the upper 32 bits and the column the lower ones: cell (3, 2) gives 2 * 2^32 +
    // 3. Going through quint32 keeps the sign bits of a negative column out of the row's half.
    return (quint64(quint32(cell.y())) << 32) | quint32(cell.x());
}

} // namespace

TStringGridAccessible::TStringGridAccessible(TStringGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

TStringGridAccessible::~TStringGridAccessible()
{
    // The cells are registered with QAccessible, not owned through m_cells, so they would outlive
    // the table if they were not deleted here.
    forgetCells();
}

QAccessibleInterface *TStringGridAccessible::create(const QString &className, QObject *object)
{
    auto *grid = qobject_cast<TStringGrid *>(object);
    // Qt asks the factories for the object's own class and then for its base classes. Matching the
    // exact name leaves a derived grid free to have its own interface first.
    if (grid && className == QLatin1String(TStringGrid::staticMetaObject.className())) {
        return new TStringGridAccessible(grid);
    }
    return nullptr;
}

void *TStringGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

int TStringGridAccessible::childCount() const
{
    const auto [fixed, scrolled] = shownCells();
    return cellCount(fixed) + cellCount(scrolled);
}

QAccessibleInterface *TStringGridAccessible::child(int index) const
{
    if (index < 0) {
        return nullptr;
    }
    // With a fixed block of 4 by 1 cells and a scrolled block of 4 by 10, index 10 passes the
    // first block and becomes 6, which is column 2, row 1 of the second. An empty block counts 0
    // and is passed over, so there is no division by a zero width.
    for (const QRect &cells : shownCells()) {
        if (index < cellCount(cells)) {
            return gridCell(cells.topLeft() + QPoint(index % cells.width(), index / cells.width()));
        }
        index -= cellCount(cells);
    }
    return nullptr;
}

int TStringGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *cell = dynamic_cast<const GridCellAccessible *>(child);
    if (!cell || cell->grid() != grid()) {
        return -1;
    }
    const QPoint place = cell->gridCell();
    int before = 0;
    // The reverse of child(): offset (2, 1) in the second of those blocks gives 4 + 1 * 4 + 2 =
    // 10. A cell that has scrolled away lies in neither block and gets -1, though its object still
    // exists.
    for (const QRect &cells : shownCells()) {
        if (cells.contains(place)) {
            const QPoint offset = place - cells.topLeft();
            return before + offset.y() * cells.width() + offset.x();
        }
        before += cellCount(cells);
    }
    return -1;
}

QAccessibleInterface *TStringGridAccessible::childAt(int x, int y) const
{
    const QPoint pos = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const QPoint hit = grid()->gridGeometry().cellAt(pos);
    // A negative column from cellAt() is taken to mean that no cell lies under the point.
    return hit.x() < 0 ? nullptr : gridCell(hit);
}

QAccessibleInterface *TStringGridAccessible::focusChild() const
{
    const QPoint current = grid()->currentCell();
    if (!grid()->hasFocus() || !grid()->gridGeometry().normalCells().contains(current)) {
        return nullptr;
    }
    return gridCell(current);
}

QAccessibleInterface *TStringGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    // The bounds above are in table rows; with one fixed row, table row 0 is grid row 1.
    return gridCell(QPoint(column, row + grid()->FixedRows()));
}

int TStringGridAccessible::selectedCellCount() const
{
    // Counting builds the whole list, so each selected cell gets a cached object.
    return int(selectedCells().size());
}

QList<QAccessibleInterface *> TStringGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (grid()->gridGeometry().normalCells().isEmpty()) {
        return cells;
    }
    const QRect selection = grid()->selection();
    // Runs over the whole selection, including cells scrolled out of view that are not among the
    // children.
    for (int row = selection.top(); row <= selection.bottom(); ++row) {
        for (int col = selection.left(); col <= selection.right(); ++col) {
            cells << gridCell(QPoint(col, row));
        }
    }
    return cells;
}

QString TStringGridAccessible::columnDescription(int column) const
{
    return headerText(QRect(column, 0, 1, grid()->FixedRows()));
}

QString TStringGridAccessible::rowDescription(int row) const
{
    return headerText(QRect(0, row + grid()->FixedRows(), grid()->FixedCols(), 1));
}

int TStringGridAccessible::columnCount() const
{
    return grid()->ColCount();
}

int TStringGridAccessible::rowCount() const
{
    return grid()->RowCount() - grid()->FixedRows();
}

void TStringGridAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // Any change drops all cells, whatever the event says. Pointers handed out earlier are invalid
    // after this.
    forgetCells();
}

TStringGrid *TStringGridAccessible::grid() const
{
    return static_cast<TStringGrid *>(widget());
}

std::array<QRect, 2> TStringGridAccessible::shownCells() const
{
    const GridGeometry &geometry = grid()->gridGeometry();
    // childCount(), child() and indexOfChild() all rely on this order of the two blocks.
    return {geometry.cellsIn(geometry.fixedBand()), geometry.cellsIn(geometry.scrollBand())};
}

QAccessibleInterface *TStringGridAccessible::gridCell(QPoint cell) const
{
    const quint64 key = cellKey(cell);
    if (const auto found = m_cells.constFind(key); found != m_cells.cend()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto *made = new GridCellAccessible(grid(), cell);
    // Registering hands the object to QAccessible, which keeps it until its id is deleted; the map
    // holds the id alone. Looking up first gives the same object for the same place each time.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QString TStringGridAccessible::headerText(const QRect &headerCells) const
{
    QStringList texts;
    for (int row = headerCells.top(); row <= headerCells.bottom(); ++row) {
        for (int col = headerCells.left(); col <= headerCells.right(); ++col) {
            texts << grid()->Cells(col, row);
        }
    }
    return texts.join(u' ');
}

void TStringGridAccessible::forgetCells()
{
    // Clearing the map has to follow the deletions, or gridCell() would go on finding ids whose
    // objects are gone. The const view keeps the loop from detaching the shared hash.
    for (const QAccessible::Id id : std::as_const(m_cells)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    m_cells.clear();
}
