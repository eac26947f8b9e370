// SPDX-License-Identifier: MIT
#include "ui/controls/tstringgrid.h"

#include <QAccessible>
#include <QTest>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window's grid after its creation handler, on a short scale.
std::unique_ptr<TStringGrid> makeGrid()
{
    // Row 0 holds the headings and column 0 the row numbers, so rows 1 to 100 carry the values -1
    // to -100. At 18 pixels a row, a height of 327 shows fewer than 20 rows, which leaves the
    // later ones out of view until the grid scrolls.
    auto grid = std::make_unique<TStringGrid>();
    grid->setColCount(2);
    grid->setRowCount(101);
    grid->setDefaultColWidth(80);
    grid->setDefaultRowHeight(18);
    grid->resize(184, 327);
    grid->setAccessibleName(u"Zahlenfeld"_s);
    grid->setCells(0, 0, u"Index"_s);
    grid->setCells(1, 0, u"Value"_s);
    for (int row = 1; row <= 100; ++row) {
        // The grid's setters take the column first, while the accessible table's cellAt takes the
        // row first.
        grid->setCells(0, row, std::to_string(row));
        grid->setCells(1, row, std::to_string(-row));
    }
    return grid;
}

// The interface belongs to Qt's accessibility cache, so callers must not delete it, and it must
// not be used after the grid is gone. The result is null if the grid has no accessible interface
// or that interface is not a table.
QAccessibleTableInterface *tableOf(TStringGrid &grid)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&grid);
    return iface ? iface->tableInterface() : nullptr;
}

} // namespace

// Reads the grid through Qt's accessibility interfaces, as a screen reader would, and compares the
// answers with what was set on the widget. Each test builds its own grid with makeGrid, so changes
// made in one do not reach another. Only the tests that depend on focus or screen positions show
// the grid.
class TestTStringGridAccessible : public QObject
{
    Q_OBJECT

  private slots:
    void isNamedTable();
    void cellTexts_data();
    void cellTexts();
    void headers();
    void countsFollowTheGrid();
    void currentCellHasFocus();
    void selectedCells();
    void childrenAreTheCells();
};

void TestTStringGridAccessible::isNamedTable()
{
    auto grid = makeGrid();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), u"Zahlenfeld"_s);
    QVERIFY(iface->tableInterface());
}

void TestTStringGridAccessible::cellTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::Role>("role");

    // The corner lies in both the heading row and the fixed column; it counts as a column header.
    QTest::newRow("corner") << 0 << 0 << u"Index"_s << QAccessible::ColumnHeader;
    QTest::newRow("column heading") << 0 << 1 << u"Value"_s << QAccessible::ColumnHeader;
    QTest::newRow("fixed column") << 7 << 0 << u"7"_s << QAccessible::RowHeader;
    QTest::newRow("value") << 7 << 1 << u"-7"_s << QAccessible::Cell;
    // Row 100 begins about 1800 pixels down, so a cell must be available without being scrolled
    // into view.
    QTest::newRow("last value, out of view") << 100 << 1 << u"-100"_s << QAccessible::Cell;
}

void TestTStringGridAccessible::cellTexts()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QAccessible::Role, role);

    auto grid = makeGrid();
    QAccessibleInterface *cell = tableOf(*grid)->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
    QCOMPARE(cell->role(), role);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), column);

    // The interface obtained before the change must give the new text, so it has to read the grid
    // on each call instead of keeping a copy.
    grid->setCells(column, row, u"new"_s);
    QCOMPARE(cell->text(QAccessible::Name), u"new"_s);
}

void TestTStringGridAccessible::headers()
{
    auto grid = makeGrid();
    QAccessibleTableInterface *table = tableOf(*grid);
    QCOMPARE(table->columnDescription(1), u"Value"_s);
    QCOMPARE(table->rowDescription(42), u"42"_s);

    // Cell (42, 1) has one header each way: row 0 of its column, Value, and column 0 of its row,
    // 42.
    QAccessibleTableCellInterface *cell = table->cellAt(42, 1)->tableCellInterface();
    const QList<QAccessibleInterface *> columnHeaders = cell->columnHeaderCells();
    const QList<QAccessibleInterface *> rowHeaders = cell->rowHeaderCells();
    QCOMPARE(columnHeaders.size(), 1);
    QCOMPARE(columnHeaders.first()->text(QAccessible::Name), u"Value"_s);
    QCOMPARE(rowHeaders.size(), 1);
    QCOMPARE(rowHeaders.first()->text(QAccessible::Name), u"42"_s);
    // A heading has no column header of its own, and must not list itself.
    QVERIFY(table->cellAt(0, 1)->tableCellInterface()->columnHeaderCells().isEmpty());
}

void TestTStringGridAccessible::countsFollowTheGrid()
{
    auto grid = makeGrid();
    QAccessibleTableInterface *table = tableOf(*grid);
    QCOMPARE(table->rowCount(), 101);
    QCOMPARE(table->columnCount(), 2);

    // The table pointer is kept across the resize on purpose: its counts must come from the grid
    // as it is now. Valid rows then run from 0 to 30000, added rows are empty, and an index one
    // past the last row or column gives null.
    grid->setRowCount(30001);
    QCOMPARE(table->rowCount(), 30001);
    QCOMPARE(table->cellAt(30000, 1)->text(QAccessible::Name), QString());
    QCOMPARE(table->cellAt(30001, 1), nullptr);
    QCOMPARE(table->cellAt(0, 2), nullptr);
}

void TestTStringGridAccessible::currentCellHasFocus()
{
    auto grid = makeGrid();
    grid->show();
    // A widget has keyboard focus only in an active window, so the window must be active before
    // focus is asked for and checked.
    QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid.get());

    // The current cell starts at (1, 1), the first one outside the headings. Comparing pointers
    // works only if repeated queries for one cell return the same interface.
    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(1, 1));
    // Row 40 begins at least 720 pixels down, beyond the grid's 327, so making it current has to
    // scroll the grid, which takes row 1 out of view.
    grid->setCurrentCell(1, 40);
    QAccessibleInterface *current = iface->tableInterface()->cellAt(40, 1);
    QCOMPARE(iface->focusChild(), current);
    QVERIFY(current->state().focused);
    QVERIFY(!current->state().offscreen);
    QVERIFY(!iface->tableInterface()->cellAt(1, 1)->state().focused);
    QVERIFY(iface->tableInterface()->cellAt(1, 1)->state().offscreen);
}

void TestTStringGridAccessible::selectedCells()
{
    auto grid = makeGrid();
    grid->setCurrentCell(1, 3);
    // The selection grows from the anchor in row 3 by one row per key press, to rows 3 to 5.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QAccessibleTableInterface *table = tableOf(*grid);

    QStringList texts;
    for (QAccessibleInterface *cell : table->selectedCells()) {
        texts << cell->text(QAccessible::Name);
    }
    QCOMPARE(texts, (QStringList{u"-3"_s, u"-4"_s, u"-5"_s}));
    QCOMPARE(table->selectedCellCount(), 3);
    QVERIFY(table->cellAt(4, 1)->tableCellInterface()->isSelected());
    QVERIFY(!table->cellAt(6, 1)->tableCellInterface()->isSelected());
    // Selection is per cell: the fixed cell in a selected row stays unselected.
    QVERIFY(!table->cellAt(4, 0)->tableCellInterface()->isSelected());
}

void TestTStringGridAccessible::childrenAreTheCells()
{
    auto grid = makeGrid();
    grid->show();
    // The hit test at the end uses screen coordinates, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid.get());
    // Headings count as children too: 101 rows of 2 columns make 202.
    QCOMPARE(iface->childCount(), 202);

    QAccessibleInterface *cell = iface->tableInterface()->cellAt(3, 1);
    // Children are numbered row by row, so row 3, column 1 is 3 * 2 + 1 = 7. The lookups by index,
    // by cell and by point must all agree on it.
    QCOMPARE(iface->indexOfChild(cell), 7);
    QCOMPARE(iface->child(7), cell);
    QCOMPARE(cell->parent(), iface);
    QCOMPARE(iface->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestTStringGridAccessible)
#include "tst_tstringgridaccessible.moc"
