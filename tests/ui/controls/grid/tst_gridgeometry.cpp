// SPDX-License-Identifier: MIT
#include "ui/controls/grid/gridgeometry.h"

#include <QTest>

namespace {

// The window's grid: two 80-pixel columns, 18-pixel rows, heading row and column, in a viewport
// with 10 pixels to spare right of the columns. The rows scroll in a band of 282 pixels.
GridGeometry makeGeometry(int rows, int scrollY = 0)
{
    GridGeometry geometry;
    geometry.setCounts(2, rows);
    geometry.setFixedCounts(1, 1);
    geometry.setColWidth(80);
    geometry.setRowHeight(18);
    geometry.setViewportSize(QSize(170, 300));
    // Set last, because the offset is limited to the range that the counts, the row height and the
    // viewport allow. With 31 rows that is 30 * 18 - 282 = 258.
    geometry.setScrollY(scrollY);
    return geometry;
}

// Empty rectangles differ in their corners; any of them means "nothing".
QRect normalized(const QRect &rect)
{
    // Lets QCOMPARE, which compares corners, accept whichever empty rectangle the geometry returns
    // for cells out of view.
    return rect.isEmpty() ? QRect() : rect;
}

} // namespace

// Checks the grid's pixel arithmetic without a widget. Each table row gives a scroll offset and an
// input, makeGeometry() builds a fresh geometry from it, and the answer must match a value worked
// out by hand. Qt Test runs the function named with _data before the test of the same name.
class TstGridGeometry : public QObject
{
    Q_OBJECT

  private slots:
    void cellAt_data();
    void cellAt();
    void cellRect_data();
    void cellRect();
    void visibleRect_data();
    void visibleRect();
    void visibleRows_data();
    void visibleRows();
    void maxScrollY_data();
    void maxScrollY();
    void scrollOffsetStaysInRange();
    void scrollYToShow_data();
    void scrollYToShow();
    void nearestNormalCell_data();
    void nearestNormalCell();
    void fixedCountsFollowShrinkingCounts();
};

void TstGridGeometry::cellAt_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("cell");

    const QPoint none(-1, -1);
    QTest::newRow("fixed corner") << 31 << 0 << QPoint(5, 5) << QPoint(0, 0);
    QTest::newRow("fixed row stays when scrolled") << 31 << 100 << QPoint(85, 17) << QPoint(1, 0);
    QTest::newRow("first normal row") << 31 << 0 << QPoint(85, 18) << QPoint(1, 1);
    // Column 0 covers x 0 to 79 and row 1 covers y 18 to 35, so this is the last pixel of both.
    QTest::newRow("grid lines belong to their cell") << 31 << 0 << QPoint(79, 35) << QPoint(0, 1);
    // Below the heading the offset is added before dividing: (18 + 10) / 18 gives row 1, and in
    // the next case (26 + 10) / 18 gives row 2.
    QTest::newRow("row cut at the top") << 31 << 10 << QPoint(85, 18) << QPoint(1, 1);
    QTest::newRow("next row after the cut") << 31 << 10 << QPoint(85, 26) << QPoint(1, 2);
    // Only the heading row stays in place; the fixed column moves with the rows: (18 + 100) / 18
    // gives row 6.
    QTest::newRow("fixed column scrolls") << 31 << 100 << QPoint(5, 18) << QPoint(0, 6);
    QTest::newRow("last row at the end") << 31 << 258 << QPoint(85, 299) << QPoint(1, 30);
    // Still inside the 170-pixel viewport, but the two columns end at x 159.
    QTest::newRow("right of the columns") << 31 << 0 << QPoint(165, 20) << none;
    QTest::newRow("below the last row") << 5 << 0 << QPoint(10, 100) << none;
    QTest::newRow("below the viewport") << 31 << 0 << QPoint(10, 300) << none;
    QTest::newRow("left of the viewport") << 31 << 0 << QPoint(-1, 20) << none;
}

void TstGridGeometry::cellAt()
{
    QFETCH(int, rows);
    QFETCH(int, scrollY);
    QFETCH(QPoint, pos);
    QFETCH(QPoint, cell);

    QCOMPARE(makeGeometry(rows, scrollY).cellAt(pos), cell);
}

void TstGridGeometry::cellRect_data()
{
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("fixed corner") << 0 << QPoint(0, 0) << QRect(0, 0, 80, 18);
    QTest::newRow("heading stays when scrolled") << 100 << QPoint(1, 0) << QRect(80, 0, 80, 18);
    QTest::newRow("first normal cell") << 0 << QPoint(1, 1) << QRect(80, 18, 80, 18);
    // The rectangle is the cell's whole place, even where the heading row covers it: 18 - 10 = 8.
    // Cutting it to what can be seen is left to visibleRect().
    QTest::newRow("moves up by pixels") << 10 << QPoint(1, 1) << QRect(80, 8, 80, 18);
    QTest::newRow("fixed column moves with its row") << 10 << QPoint(0, 3) << QRect(0, 44, 80, 18);
    QTest::newRow("last row at the end") << 258 << QPoint(0, 30) << QRect(0, 282, 80, 18);
}

void TstGridGeometry::cellRect()
{
    QFETCH(int, scrollY);
    QFETCH(QPoint, cell);
    QFETCH(QRect, rect);

    QCOMPARE(makeGeometry(31, scrollY).cellRect(cell), rect);
}

void TstGridGeometry::visibleRect_data()
{
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("heading") << 100 << QRect(1, 0, 1, 1) << QRect(80, 0, 80, 18);
    // Row 1 lies at y 8 to 25 and the heading covers everything up to 17, which leaves the 8
    // pixels from 18 on.
    QTest::newRow("cut by the heading row") << 10 << QRect(1, 1, 1, 1) << QRect(80, 18, 80, 8);
    QTest::newRow("scrolled away") << 100 << QRect(1, 1, 1, 1) << QRect();
    // Row 16 starts at 16 * 18 = 288, and the viewport ends 12 pixels further down.
    QTest::newRow("cut by the bottom edge") << 0 << QRect(1, 16, 1, 1) << QRect(80, 288, 80, 12);
    QTest::newRow("below the viewport") << 0 << QRect(1, 20, 1, 1) << QRect();
    QTest::newRow("range") << 0 << QRect(0, 2, 2, 3) << QRect(0, 36, 160, 54);
    // Columns and rows past the last are dropped first: rows 29 and 30 remain, starting at 29 * 18
    // - 258 = 264.
    QTest::newRow("range beyond the grid") << 258 << QRect(1, 29, 5, 5) << QRect(80, 264, 80, 36);
    QTest::newRow("outside the grid") << 0 << QRect(2, 1, 1, 1) << QRect();
}

void TstGridGeometry::visibleRect()
{
    QFETCH(int, scrollY);
    QFETCH(QRect, cells);
    QFETCH(QRect, rect);

    QCOMPARE(normalized(makeGeometry(31, scrollY).visibleRect(cells)), rect);
}

void TstGridGeometry::visibleRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // The viewport's last pixel decides the last row: 299 / 18 gives 16. Scrolled by 10 pixels,
    // 309 / 18 gives 17.
    QTest::newRow("top, last row cut") << 31 << 0 << 1 << 16;
    QTest::newRow("first row cut") << 31 << 10 << 1 << 17;
    QTest::newRow("one row down") << 31 << 18 << 2 << 17;
    QTest::newRow("two rows down") << 31 << 36 << 3 << 18;
    QTest::newRow("end") << 31 << 258 << 15 << 30;
    QTest::newRow("deep in many rows") << 30001 << 18 * 20000 << 20001 << 20016;
    // One pixel of row 15001 is hidden, yet it still counts: (18 + 270001) / 18 gives 15001, and
    // (299 + 270001) / 18 gives 15016.
    QTest::newRow("deep, first row cut") << 30001 << 18 * 15000 + 1 << 15001 << 15016;
    QTest::newRow("fewer rows than fit") << 5 << 0 << 1 << 4;
}

// A cost per row when painting 30001 rows shows here: the range must not grow with the rows.
// The quick test whether a write must repaint says the same of every row.
void TstGridGeometry::visibleRows()
{
    QFETCH(int, rows);
    QFETCH(int, scrollY);
    QFETCH(int, first);
    QFETCH(int, last);

    const GridGeometry geometry = makeGeometry(rows, scrollY);
    const QRect cells = geometry.cellsIn(geometry.scrollBand());
    // Built from two corners, both included, so the columns are 0 and 1 and the last row belongs
    // to the range.
    QCOMPARE(cells, QRect(QPoint(0, first), QPoint(1, last)));
    QCOMPARE(geometry.cellsIn(geometry.fixedBand()), QRect(0, 0, 2, 1));
    // Starts one row before the grid and ends one past it; neither may count as shown. Row 0 is
    // the heading and is shown at any offset.
    for (int row = -1; row <= rows; ++row) {
        const bool shown = row == 0 || (row >= first && row <= last);
        QVERIFY2(geometry.rowShown(row) == shown, qPrintable(QString::number(row)));
    }
}

void TstGridGeometry::maxScrollY_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("viewportHeight");
    QTest::addColumn<int>("maxScrollY");

    QTest::newRow("rows fit") << 10 << 300 << 0;
    // The 15 rows under the heading take 270 pixels, exactly what 288 - 18 leaves. One more row
    // adds its full 18 pixels to the range.
    QTest::newRow("rows fill the band exactly") << 16 << 288 << 0;
    QTest::newRow("one row too many") << 17 << 288 << 18;
    QTest::newRow("window's grid") << 30001 << 300 << 30000 * 18 - 282;
    QTest::newRow("only the heading") << 1 << 300 << 0;
    // The band's height stops at zero and does not go negative, so the range is the full 540
    // pixels and not 548.
    QTest::newRow("viewport lower than the heading") << 31 << 10 << 30 * 18;
}

void TstGridGeometry::maxScrollY()
{
    QFETCH(int, rows);
    QFETCH(int, viewportHeight);
    QFETCH(int, maxScrollY);

    GridGeometry geometry = makeGeometry(rows);
    geometry.setViewportSize(QSize(170, viewportHeight));
    QCOMPARE(geometry.maxScrollY(), maxScrollY);
}

void TstGridGeometry::scrollOffsetStaysInRange()
{
    GridGeometry geometry = makeGeometry(31);
    geometry.setScrollY(100000);
    QCOMPARE(geometry.scrollY(), 258);
    geometry.setScrollY(-5);
    QCOMPARE(geometry.scrollY(), 0);

    // The offset is limited again whenever the layout changes. A height of 400 leaves a band of
    // 382 and a range of 540 - 382 = 158. With 20 rows the remaining 342 pixels fit, so it drops
    // to 0.
    geometry.setScrollY(200);
    geometry.setViewportSize(QSize(170, 400));
    QCOMPARE(geometry.scrollY(), 158);
    geometry.setCounts(2, 20);
    QCOMPARE(geometry.scrollY(), 0);
}

void TstGridGeometry::scrollYToShow_data()
{
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("shownAt");

    QTest::newRow("already whole") << 0 << 5 << 0;
    // Scrolls just far enough to bring the row's lower edge to the bottom of the band.
    QTest::newRow("below") << 0 << 20 << 20 * 18 - 282;
    QTest::newRow("cut at the bottom") << 0 << 16 << 16 * 18 - 282;
    // A row above the band is brought to its top: row 2 has one 18-pixel row before it under the
    // heading.
    QTest::newRow("above") << 100 << 2 << 18;
    QTest::newRow("cut at the top") << 10 << 1 << 0;
    // The heading is in view at any offset, so the offset stays as it is.
    QTest::newRow("heading row") << 100 << 0 << 100;
    QTest::newRow("last row") << 0 << 30 << 258;
}

void TstGridGeometry::scrollYToShow()
{
    QFETCH(int, scrollY);
    QFETCH(int, row);
    QFETCH(int, shownAt);

    QCOMPARE(makeGeometry(31, scrollY).scrollYToShow(row), shownAt);
}

void TstGridGeometry::nearestNormalCell_data()
{
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("on a normal cell") << 0 << QPoint(85, 60) << QPoint(1, 3);
    QTest::newRow("on the heading row") << 0 << QPoint(85, 5) << QPoint(1, 1);
    QTest::newRow("on the fixed column") << 0 << QPoint(5, 40) << QPoint(1, 2);
    // A position outside is first drawn to the nearest pixel of the normal cells: y 500 becomes
    // 299, and 299 / 18 gives row 16.
    QTest::newRow("below the viewport") << 0 << QPoint(85, 500) << QPoint(1, 16);
    QTest::newRow("right of the columns") << 0 << QPoint(400, 40) << QPoint(1, 2);
    // Here y -20 becomes 18, the band's first pixel, and (18 + 100) / 18 gives row 6.
    QTest::newRow("above the viewport, scrolled") << 100 << QPoint(85, -20) << QPoint(1, 6);
}

void TstGridGeometry::nearestNormalCell()
{
    QFETCH(int, scrollY);
    QFETCH(QPoint, pos);
    QFETCH(QPoint, cell);

    QCOMPARE(makeGeometry(31, scrollY).nearestNormalCell(pos), cell);
}

void TstGridGeometry::fixedCountsFollowShrinkingCounts()
{
    GridGeometry geometry = makeGeometry(31);
    // The one row left is the heading, so no normal cell remains. With no rows or columns at all,
    // the fixed counts drop to 0 as well.
    geometry.setCounts(2, 1);
    QCOMPARE(geometry.fixedRows(), 1);
    QVERIFY(geometry.normalCells().isEmpty());

    geometry.setCounts(0, 0);
    QCOMPARE(geometry.fixedCols(), 0);
    QCOMPARE(geometry.fixedRows(), 0);
    QCOMPARE(geometry.cellAt(QPoint(5, 5)), QPoint(-1, -1));
}

QTEST_APPLESS_MAIN(TstGridGeometry)
#include "tst_gridgeometry.moc"
