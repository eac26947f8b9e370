// SPDX-License-Identifier: MIT
#include "ui/controls/grid/tstringgrid.h"

#include <QAccessible>
#include <QTest>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window's grid after its creation handler, on a short scale: a heading row, then row r holds
// r and -r.
std::unique_ptr<TStringGrid> makeGrid()
{
    auto grid = std::make_unique<TStringGrid>();
    grid->setColCount(2);
    grid->setRowCount(101);
    grid->setDefaultColWidth(80);
    grid->setDefaultRowHeight(18);
    // Of the 327 px of height the viewport gets 325, and childrenAreTheCellsOnScreen derives its
    // last shown row from that, so a new height or row height here changes its expected values.
    grid->resize(184, 327);
    grid->setAccessibleName(u"Zahlenfeld"_s);
    grid->setCells(0, 0, u"Index"_s);
    grid->setCells(1, 0, u"Value"_s);
    for (int row = 1; row <= 100; ++row) {
        grid->setCells(0, row, std::to_string(row));
        grid->setCells(1, row, std::to_string(-row));
    }
    return grid;
}

// For the tests that depend on what is on screen or on keyboard focus, which a widget only gets in
// an active window. A failure aborts through qFatal, since QVERIFY would by default return without
// a value, which this function cannot do.
std::unique_ptr<TStringGrid> makeShownGrid()
{
    auto grid = makeGrid();
    grid->show();
    if (!QTest::qWaitForWindowActive(grid.get())) {
        qFatal("the grid's window was never activated");
    }
    return grid;
}

// QAccessible keeps the interface in its own cache, so callers must not delete it, nor use it once
// the grid is gone.
QAccessibleInterface *accessibleOf(TStringGrid &grid)
{
    return QAccessible::queryAccessibleInterface(&grid);
}

QAccessibleTableInterface *tableOf(TStringGrid &grid)
{
    return accessibleOf(grid)->tableInterface();
}

QStringList namesOf(const QList<QAccessibleInterface *> &objects)
{
    QStringList names;
    for (QAccessibleInterface *object : objects) {
        names << object->text(QAccessible::Name);
    }
    return names;
}

QStringList childNames(QAccessibleInterface *parent)
{
    QList<QAccessibleInterface *> children;
    for (int i = 0; i < parent->childCount(); ++i) {
        children << parent->child(i);
    }
    return namesOf(children);
}

} // namespace

// Each test builds a grid of its own, so none sees another's rows, selection or scroll position.
// Table rows count from 0 below the heading, which puts table row r at grid row r + 1: cellAt(41,
// 1) is grid row 42 and reads -42.
class TstTStringGridAccessible : public QObject
{
    Q_OBJECT

  private slots:
    void isNamedTable();
    void cellTexts_data();
    void cellTexts();
    void headers();
    void countsFollowTheGrid();
    void childrenAreTheCellsOnScreen();
    void currentCellHasFocus();
    void selectedCells();
};

void TstTStringGridAccessible::isNamedTable()
{
    auto grid = makeGrid();
    QAccessibleInterface *iface = accessibleOf(*grid);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), u"Zahlenfeld"_s);
    QVERIFY(iface->tableInterface());
}

// The table's rows start below the heading row.
void TstTStringGridAccessible::cellTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("first index") << 0 << 0 << u"1"_s << QAccessible::RowHeader;
    QTest::newRow("first value") << 0 << 1 << u"-1"_s << QAccessible::Cell;
    QTest::newRow("index in the middle") << 41 << 0 << u"42"_s << QAccessible::RowHeader;
    QTest::newRow("last value, out of view") << 99 << 1 << u"-100"_s << QAccessible::Cell;
}

void TstTStringGridAccessible::cellTexts()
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
    QCOMPARE(cell->parent(), accessibleOf(*grid));

    // The cell fetched before the change must report the new text, so a name stored when the cell
    // was made would fail here. setCells takes the column first, and the + 1 skips the heading
    // row.
    grid->setCells(column, row + 1, u"new"_s);
    QCOMPARE(cell->text(QAccessible::Name), u"new"_s);
}

void TstTStringGridAccessible::headers()
{
    auto grid = makeGrid();
    QAccessibleTableInterface *table = tableOf(*grid);
    QCOMPARE(table->columnDescription(0), u"Index"_s);
    QCOMPARE(table->columnDescription(1), u"Value"_s);
    QCOMPARE(table->rowDescription(41), u"42"_s);

    QAccessibleTableCellInterface *value = table->cellAt(41, 1)->tableCellInterface();
    QCOMPARE(namesOf(value->columnHeaderCells()), QStringList{u"Value"_s});
    QCOMPARE(namesOf(value->rowHeaderCells()), QStringList{u"42"_s});

    QAccessibleTableCellInterface *index = table->cellAt(41, 0)->tableCellInterface();
    QCOMPARE(namesOf(index->columnHeaderCells()), QStringList{u"Index"_s});
    // An index cell is itself its row's header, so it names no other; its column heading still
    // applies.
    QVERIFY(index->rowHeaderCells().isEmpty());

    // cellAt cannot reach the heading row, as its row 0 is already grid row 1, so the heading cell
    // is taken from a value cell's headers.
    QAccessibleInterface *heading = value->columnHeaderCells().first();
    QCOMPARE(heading->role(), QAccessible::ColumnHeader);
    QVERIFY(heading->tableCellInterface()->columnHeaderCells().isEmpty());
    QVERIFY(heading->tableCellInterface()->rowHeaderCells().isEmpty());
}

void TstTStringGridAccessible::countsFollowTheGrid()
{
    auto grid = makeGrid();
    QAccessibleTableInterface *table = tableOf(*grid);
    QCOMPARE(table->rowCount(), 100);
    QCOMPARE(table->columnCount(), 2);

    // The table interface fetched before this call must follow the new count. Of 30001 grid rows
    // one is the heading, leaving table rows 0 to 29999; those past 99 were never given text.
    grid->setRowCount(30001);
    QCOMPARE(table->rowCount(), 30000);
    QCOMPARE(table->cellAt(29999, 1)->text(QAccessible::Name), QString());
    QCOMPARE(table->cellAt(30000, 1), nullptr);
    QCOMPARE(table->cellAt(0, 2), nullptr);
    QCOMPARE(table->cellAt(-1, 0), nullptr);
}

// Below the heading row come as many rows as the viewport shows, the last of them maybe cut.
void TstTStringGridAccessible::childrenAreTheCellsOnScreen()
{
    auto grid = makeShownGrid();
    grid->setRowCount(30001);
    // Below the 18-px heading row, rows 1 to 18, the last of them cut to its first pixel.
    QCOMPARE(grid->viewport()->height(), 325);
    const int lastShown = 18;
    const QString last = QString::number(lastShown);
    QAccessibleInterface *iface = accessibleOf(*grid);
    // Two columns times one heading row and 18 data rows make 38 children, however many rows the
    // grid holds.
    QCOMPARE(iface->childCount(), 2 * (1 + lastShown));
    const QStringList atTop = childNames(iface);
    QCOMPARE(atTop.mid(0, 6),
             (QStringList{u"Index"_s, u"Value"_s, u"1"_s, u"-1"_s, u"2"_s, u"-2"_s}));
    QCOMPARE(atTop.mid(atTop.size() - 2), (QStringList{last, u'-' + last}));

    // Scrolled so that row 80 is the last one shown.
    grid->setCurrentCell(1, 80);
    const QStringList scrolled = childNames(iface);
    QCOMPARE(scrolled.mid(0, 2), (QStringList{u"Index"_s, u"Value"_s}));
    QCOMPARE(scrolled.mid(scrolled.size() - 2), (QStringList{u"80"_s, u"-80"_s}));
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        QCOMPARE(iface->indexOfChild(child), i);
        QCOMPARE(child->parent(), iface);
        QVERIFY(!child->state().offscreen);
    }
    QCOMPARE(iface->child(iface->childCount()), nullptr);
    // Table row 0 has scrolled out of view: the table still gives its cell, but it is no longer a
    // child.
    QCOMPARE(iface->indexOfChild(tableOf(*grid)->cellAt(0, 1)), -1);

    // Table row 78 is grid row 79, just above the last one shown, so its centre is on screen.
    // rect() and childAt() both use screen coordinates.
    QAccessibleInterface *shown = tableOf(*grid)->cellAt(78, 1);
    QCOMPARE(iface->childAt(shown->rect().center().x(), shown->rect().center().y()), shown);
}

void TstTStringGridAccessible::currentCellHasFocus()
{
    auto grid = makeShownGrid();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QAccessibleInterface *iface = accessibleOf(*grid);

    QCOMPARE(iface->focusChild(), iface->tableInterface()->cellAt(0, 1));
    grid->setCurrentCell(1, 40);
    QAccessibleInterface *current = iface->tableInterface()->cellAt(39, 1);
    QCOMPARE(iface->focusChild(), current);
    QVERIFY(current->state().focused);
    QVERIFY(!current->state().offscreen);
    // Moving to grid row 40 takes the focus from grid row 1 and scrolls it out of view.
    QVERIFY(!iface->tableInterface()->cellAt(0, 1)->state().focused);
    QVERIFY(iface->tableInterface()->cellAt(0, 1)->state().offscreen);
}

void TstTStringGridAccessible::selectedCells()
{
    auto grid = makeGrid();
    grid->setCurrentCell(1, 3);
    // Shift+Down moves the current cell but leaves the anchor at grid row 3, so two presses extend
    // the selection to rows 3 to 5 of column 1.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QAccessibleTableInterface *table = tableOf(*grid);

    QCOMPARE(namesOf(table->selectedCells()), (QStringList{u"-3"_s, u"-4"_s, u"-5"_s}));
    QCOMPARE(table->selectedCellCount(), 3);
    // Table row 3 is grid row 4, inside the range; table row 5 is grid row 6, just below it. The
    // index cell beside a selected value stays unselected, as the range covers column 1 alone.
    QVERIFY(table->cellAt(3, 1)->tableCellInterface()->isSelected());
    QVERIFY(!table->cellAt(5, 1)->tableCellInterface()->isSelected());
    QVERIFY(!table->cellAt(3, 0)->tableCellInterface()->isSelected());
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
QTEST_MAIN(TstTStringGridAccessible)
#include "tst_tstringgridaccessible.moc"
