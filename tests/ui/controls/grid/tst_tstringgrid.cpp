// SPDX-License-Identifier: MIT
#include "ui/controls/grid/tstringgrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTestEventList>
#include <QVBoxLayout>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Silver and Red are not part of the palette set in makeGrid(): the tests expect them for the grid
// lines and the focus frame whatever the palette says.
const QColor Silver(192, 192, 192);
const QColor Red(255, 0, 0);
const QColor BaseColor(255, 255, 255);
const QColor TextColor(128, 0, 0);
const QColor ButtonColor(212, 208, 200);
const QColor LightColor(250, 250, 210);
const QColor ShadowColor(10, 10, 60);
const QColor HighlightColor(0, 0, 128);
const QColor HighlightedTextColor(255, 255, 0);

// Set up as the window sets up its grid, with colours that tell every role apart.
std::unique_ptr<TStringGrid> makeGrid(int rows, int cols = 2)
{
    auto grid = std::make_unique<TStringGrid>();
    grid->setColCount(cols);
    grid->setRowCount(rows);
    grid->setDefaultColWidth(80);
    grid->setDefaultRowHeight(18);
    // The 1-pixel frame leaves a viewport 182 pixels wide when no scroll bar is shown, enough for
    // two columns of 80.
    grid->setGeometry(100, 100, 184, 327);

    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    font.setBold(true);
    // Smoothed letters would have edges in blended colours, which the exact colour comparison in
    // inkBounds() would miss.
    font.setStyleStrategy(QFont::NoAntialias);
    grid->setFont(font);

    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, BaseColor);
    palette.setColor(QPalette::Text, TextColor);
    palette.setColor(QPalette::Button, ButtonColor);
    palette.setColor(QPalette::Light, LightColor);
    palette.setColor(QPalette::Shadow, ShadowColor);
    palette.setColor(QPalette::Highlight, HighlightColor);
    palette.setColor(QPalette::HighlightedText, HighlightedTextColor);
    grid->setPalette(palette);
    return grid;
}

// Shows the window and gives the widget the keyboard focus. The window must be active first, since
// hasFocus() stays false in an inactive one. Returns false when either wait times out, so callers
// wrap it in QVERIFY to stop the test there.
bool showAndFocus(QWidget &widget, QWidget &focus)
{
    widget.show();
    if (!QTest::qWaitForWindowActive(&widget)) {
        return false;
    }
    focus.setFocus();
    return QTest::qWaitFor([&focus] { return focus.hasFocus(); });
}

// Paints the viewport into an image of the same size, at once and without the screen, so image
// coordinates are viewport coordinates. The frame and the scroll bars are not in it.
QImage render(TStringGrid &grid)
{
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    return image;
}

// The smallest rectangle holding every pixel of the colour within the area.
QRect inkBounds(const QImage &image, const QRect &area, const QColor &color)
{
    // Starts out null, and uniting a null rectangle with a pixel gives just that pixel. If no
    // pixel matches, the result equals QRect(), which tests use to check that a colour is absent.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == color) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// One character per pixel: 'R' for red, '.' for anything else.
QString redPattern(const QImage &image, QPoint from, QPoint step, int count)
{
    // Walks from the start in equal steps: {1, 0} reads a line to the right, {0, 1} one downwards.
    QString pattern;
    for (QPoint pos = from; count-- > 0; pos += step) {
        pattern += image.pixelColor(pos) == Red ? u'R' : u'.';
    }
    return pattern;
}

// The rectangle with a and b as opposite corners, both included, in whichever order they come. (2,
// 2) and (1, 3) give columns 1 to 2 and rows 2 to 3.
QRect spanning(QPoint a, QPoint b)
{
    return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                 QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

// The grid of makeGrid() is 327 px high, less its 1 px frame above and below; beneath the heading
// row 307 px are left, 17 whole rows of 18 px.
constexpr int ViewportHeight = 325;
constexpr int PageRows = 17;

// Viewport position of a cell's centre for the sizes set in makeGrid(); cell (1, 3) gives (120,
// 63). It knows nothing of scrolling, so it holds for normal rows only at offset 0.
QPoint centreOf(int col, int row)
{
    return QPoint(col * 80 + 40, row * 18 + 9);
}

// An event filter that counts the paint events of the widget it is installed on and gathers the
// regions they cover. Tests call reset() once the first paints are over, so that only the repaint
// under test is counted.
class PaintRecorder : public QObject
{
  public:
    void reset()
    {
        painted = QRegion();
        paints = 0;
    }

    // The union of the regions since the last reset(). It does not tell one paint from several,
    // which is why the paints are counted too.
    QRegion painted;
    int paints = 0;

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        // Returning false passes the event on, so the watched widget still paints.
        return false;
    }
};

using Cells = QList<QPoint>;

} // namespace

// Drives the grid widget as a program and a user would, with calls, keys, mouse and wheel, and
// checks texts, current cell, selection, scroll value and painted pixels. Most tests start from
// makeGrid(), whose column width of 80 and row height of 18 underlie the pixel numbers. Tests of
// repainting or keyboard focus wait for the window first, because paint and focus events arrive
// through the event loop.
class TstTStringGrid : public QObject
{
    Q_OBJECT

  private slots:
    void textsAreStoredAsCopies_data();
    void textsAreStoredAsCopies();
    void textOutlivesItsSource();
    void replacingTextsKeepsTheOthers();
    void outOfRangeCellsAreIgnored_data();
    void outOfRangeCellsAreIgnored();
    void rowCountKeepsTextsCurrentCellAndScroll();
    void colCountKeepsRemainingColumns();

    void writeRepaintsOnlyVisibleCells_data();
    void writeRepaintsOnlyVisibleCells();
    void writesKeepCurrentCellSelectionAndScroll();
    void scrollBars_data();
    void scrollBars();
    void wheelScrolls();
    void repaintShowsWhatAFullPaintShows_data();
    void repaintShowsWhatAFullPaintShows();

    void keysMoveCurrentCell_data();
    void keysMoveCurrentCell();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void otherKeysChangeNothing_data();
    void otherKeysChangeNothing();
    void mouseSelectsRange_data();
    void mouseSelectsRange();

    void focusFrameIsDottedRed();
    void cellFaces();
    void selectedCellsAreHighlighted();
    void textIsLeftAlignedWithMargin();
    void textIsClippedToItsCell();
};

void TstTStringGrid::textsAreStoredAsCopies_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("six bytes") << u"-30000"_s;
    QTest::newRow("seven bytes, the most inline") << u"1234567"_s;
    QTest::newRow("eight bytes, one past the inline limit") << u"12345678"_s;
    QTest::newRow("sixteen bytes") << u"1234567890123456"_s;
    QTest::newRow("long") << QString(300, u'x');
    // The limit counts UTF-8 bytes: three umlauts of 2 bytes and one digit make 7, and a fourth
    // two-byte letter in place of the digit makes 8.
    QTest::newRow("umlauts, seven bytes") << u"\u00e4\u00f6\u00fc1"_s;
    QTest::newRow("umlauts, eight bytes") << u"\u00e4\u00f6\u00fc\u00df"_s;
}

// The neighbours are written first: a text that spills out of its cell's record shows in
// the next cell's.
void TstTStringGrid::textsAreStoredAsCopies()
{
    QFETCH(QString, text);

    TStringGrid grid;
    const QStringList neighbours = {u"left"_s, u"right"_s, u"above"_s, u"below"_s};
    // The four cells that touch (1, 1). The grid is used with its default size here, which must
    // offer at least three columns and three rows.
    const QList<QPoint> around = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    for (int i = 0; i < around.size(); ++i) {
        grid.setCells(around[i].x(), around[i].y(), neighbours[i]);
    }
    // A different text goes in first, so that a write that does nothing is noticed, above all when
    // the text under test is empty.
    grid.setCells(1, 1, u"before"_s);
    grid.setCells(1, 1, text);
    QCOMPARE(grid.Cells(1, 1), text);

    const QByteArray utf8 = text.toUtf8();
    // Replaced again so that the second check tests the UTF-8 overload and not what the QString
    // overload left behind.
    grid.setCells(1, 1, u"between"_s);
    grid.setCells(1, 1, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    QCOMPARE(grid.Cells(1, 1), text);
    for (int i = 0; i < around.size(); ++i) {
        QCOMPARE(grid.Cells(around[i].x(), around[i].y()), neighbours[i]);
    }
}

void TstTStringGrid::textOutlivesItsSource()
{
    TStringGrid grid;
    auto shortText = std::make_unique<std::string>("-123");
    auto longText = std::make_unique<std::string>(40, 'y');
    grid.setCells(1, 1, *shortText);
    grid.setCells(1, 2, *longText);
    // The short source is overwritten in place and the long one is freed. A cell that merely
    // pointed at either would now show other text or read freed memory.
    shortText->assign("99999");
    longText.reset();
    shortText.reset();
    QCOMPARE(grid.Cells(1, 1), u"-123"_s);
    QCOMPARE(grid.Cells(1, 2), QString(40, u'y'));
}

void TstTStringGrid::replacingTextsKeepsTheOthers()
{
    // Each text has its own letter and length, so a mix-up shows in the comparison.
    const QString longA(20, u'a');
    const QString longB(30, u'b');
    const QString longC(25, u'c');
    TStringGrid grid;
    grid.setCells(1, 1, longA);
    grid.setCells(1, 2, longB);
    // Takes cell (1, 1) from long to short while another long text exists. The next two writes add
    // a new long text and replace one by a shorter one; none of this may disturb the other cells.
    grid.setCells(1, 1, u"short"_s);
    grid.setCells(1, 3, longC);
    grid.setCells(1, 2, longA);

    const QStringList texts{grid.Cells(1, 1), grid.Cells(1, 2), grid.Cells(1, 3)};
    QCOMPARE(texts, (QStringList{u"short"_s, longA, longC}));
}

void TstTStringGrid::outOfRangeCellsAreIgnored_data()
{
    QTest::addColumn<QPoint>("cell");

    QTest::newRow("column -1") << QPoint(-1, 1);
    QTest::newRow("row -1") << QPoint(1, -1);
    // The grid has columns 0 and 1 and rows 0 to 30, so this case and the next use the first index
    // past each end.
    QTest::newRow("column past the end") << QPoint(2, 1);
    QTest::newRow("row past the end") << QPoint(1, 31);
}

void TstTStringGrid::outOfRangeCellsAreIgnored()
{
    QFETCH(QPoint, cell);

    auto grid = makeGrid(31);
    grid->setCells(cell.x(), cell.y(), u"lost"_s);
    grid->setCells(cell.x(), cell.y(), std::string_view("lost"));
    QVERIFY(grid->Cells(cell.x(), cell.y()).isEmpty());

    // The larger grid now contains (2, 1) and (1, 31). Had an ignored write been kept, or stored
    // in another cell, it would turn up in the loop below.
    grid->setColCount(3);
    grid->setRowCount(32);
    for (int row = 0; row < 32; ++row) {
        for (int col = 0; col < 3; ++col) {
            QVERIFY(grid->Cells(col, row).isEmpty());
        }
    }
}

void TstTStringGrid::rowCountKeepsTextsCurrentCellAndScroll()
{
    auto grid = makeGrid(31);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    for (int row = 0; row < 31; ++row) {
        grid->setCells(0, row, std::to_string(row));
    }
    grid->setCurrentCell(1, 7);
    // Set after the current cell, so that 30 is the value in force when the row count changes,
    // whatever setCurrentCell() does to the scroll position.
    grid->verticalScrollBar()->setValue(30);

    grid->setRowCount(30001);
    QCOMPARE(grid->RowCount(), 30001);
    QCOMPARE(grid->Cells(0, 30), u"30"_s);
    QCOMPARE(grid->Cells(0, 17), u"17"_s);
    QVERIFY(grid->Cells(0, 31).isEmpty());
    QVERIFY(grid->Cells(0, 30000).isEmpty());
    QCOMPARE(grid->currentCell(), QPoint(1, 7));
    QCOMPARE(grid->verticalScrollBar()->value(), 30);

    // Rows 0 to 4 remain, so the current cell moves from row 7 to the last row and keeps its
    // column.
    grid->setRowCount(5);
    QCOMPARE(grid->currentCell(), QPoint(1, 4));
    // Growing again must not bring back the old texts: row 4 survived, row 5 was dropped and
    // returns empty.
    grid->setRowCount(31);
    QCOMPARE(grid->Cells(0, 4), u"4"_s);
    QVERIFY(grid->Cells(0, 5).isEmpty());
}

void TstTStringGrid::colCountKeepsRemainingColumns()
{
    // Long texts are kept apart from the short ones; both must follow their cells.
    const QString longIndex = u"an index too long to be kept inline"_s;
    auto grid = makeGrid(31);
    grid->setCells(0, 3, u"index"_s);
    grid->setCells(1, 3, u"value"_s);
    grid->setCells(0, 4, longIndex);
    grid->setCells(1, 4, u"a value too long to be kept inline"_s);
    // Changes the row length twice. Column 0 must follow its rows both times, and column 1 must
    // come back empty, not with its former texts.
    grid->setColCount(1);
    grid->setColCount(3);
    QCOMPARE(grid->Cells(0, 3), u"index"_s);
    QCOMPARE(grid->Cells(0, 4), longIndex);
    for (const int row : {3, 4}) {
        QVERIFY(grid->Cells(1, row).isEmpty());
        QVERIFY(grid->Cells(2, row).isEmpty());
    }
}

void TstTStringGrid::writeRepaintsOnlyVisibleCells_data()
{
    QTest::addColumn<int>("scrollY");
    QTest::addColumn<Cells>("writes");
    QTest::addColumn<QRect>("repainted");

    QTest::newRow("visible cell") << 0 << Cells{{1, 3}} << QRect(80, 54, 80, 18);
    // The hidden write alone would give the test no repaint to wait for. The visible one after it
    // does, and the exact region shows that the hidden one added nothing.
    QTest::newRow("below the view, then a visible one")
        << 0 << Cells{{1, 500}, {0, 3}} << QRect(0, 54, 80, 18);
    QTest::newRow("heading while scrolled") << 5000 << Cells{{1, 0}} << QRect(80, 0, 80, 18);
    // Row 1 lies at y 8 to 25 at this offset; only the part below the heading, from 18 on, is
    // repainted.
    QTest::newRow("cut by the heading row") << 10 << Cells{{1, 1}} << QRect(80, 18, 80, 8);
    // Row 1 is at 18 - 100 = -82, out of view, while row 10 is at 180 - 100 = 80.
    QTest::newRow("above the view, then a visible one")
        << 100 << Cells{{1, 1}, {1, 10}} << QRect(80, 80, 80, 18);
    QTest::newRow("a row's two cells in one repaint")
        << 0 << Cells{{0, 2}, {1, 2}} << QRect(0, 36, 160, 18);
}

void TstTStringGrid::writeRepaintsOnlyVisibleCells()
{
    QFETCH(int, scrollY);
    QFETCH(Cells, writes);
    QFETCH(QRect, repainted);

    auto grid = makeGrid(30001);
    PaintRecorder recorder;
    // Installed before show(), so that the first paint is recorded and can be waited for below.
    grid->viewport()->installEventFilter(&recorder);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->verticalScrollBar()->setValue(scrollY);
    QTRY_VERIFY(recorder.paints > 0);
    // Lets the paints still pending from showing and scrolling finish; otherwise they would be
    // counted as caused by the writes.
    QCoreApplication::processEvents();
    recorder.reset();

    for (const QPoint &cell : writes) {
        grid->setCells(cell.x(), cell.y(), std::string_view("-12345"));
    }
    // Writing only schedules a repaint. Nothing may be painted before the event loop runs again,
    // which lets many writes share one paint.
    QCOMPARE(recorder.paints, 0);
    // One paint event must cover all the writes, and its region must be exactly the expected
    // rectangle.
    QTRY_COMPARE(recorder.paints, 1);
    QCOMPARE(recorder.painted, QRegion(repainted));
}

void TstTStringGrid::writesKeepCurrentCellSelectionAndScroll()
{
    auto grid = makeGrid(30001);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setCurrentCell(1, 20);
    // Extends the selection to rows 20 and 21 and makes (1, 21) the current cell.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    // Set after the key press, since a key scrolls the current row into view.
    grid->verticalScrollBar()->setValue(1000);
    const QRect selection = grid->selection();

    // Fills every normal row in both columns, the current and the selected cells included, so the
    // writes touch cells in view as well as far outside it.
    for (int row = 1; row <= 30000; ++row) {
        grid->setCells(0, row, std::to_string(row));
        grid->setCells(1, row, std::string_view("0"));
    }
    QCOMPARE(grid->currentCell(), QPoint(1, 21));
    QCOMPARE(grid->selection(), selection);
    QCOMPARE(grid->verticalScrollBar()->value(), 1000);
    QCOMPARE(grid->Cells(0, 30000), u"30000"_s);
}

void TstTStringGrid::scrollBars_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("vertical");

    // 31 rows take 558 pixels and the viewport has 325; ten rows take 180 and fit.
    QTest::newRow("rows of the layout") << 31 << 2 << true;
    QTest::newRow("window's rows") << 30001 << 2 << true;
    QTest::newRow("rows fit") << 10 << 2 << false;
    // Six columns take 480 pixels, far more than the viewport's width, and still no horizontal
    // scroll bar may appear.
    QTest::newRow("columns too wide, rows fit") << 10 << 6 << false;
    QTest::newRow("both too many") << 100 << 6 << true;
}

void TstTStringGrid::scrollBars()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, vertical);

    auto grid = makeGrid(rows, cols);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // Retried, because the bar may appear or go only after further events have been handled.
    QTRY_COMPARE(grid->verticalScrollBar()->isVisible(), vertical);
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
}

void TstTStringGrid::repaintShowsWhatAFullPaintShows_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("rowsAfter");

    // Each pair changes the vertical scroll bar in another way, as its slider and the strip beside
    // the cells are the parts where old pixels could remain.
    QTest::newRow("scroll bar's slider shrinks") << 31 << 30001;
    QTest::newRow("scroll bar's slider grows") << 30001 << 31;
    QTest::newRow("scroll bar goes") << 30001 << 10;
    QTest::newRow("scroll bar comes") << 10 << 30001;
}

// Only the changed parts are repainted; what the screen then shows must still be whole.
void TstTStringGrid::repaintShowsWhatAFullPaintShows()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, rowsAfter);

    auto grid = makeGrid(rowsBefore);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // Brings the first state onto the screen, so that the change of the row count starts from
    // pixels already painted.
    QApplication::processEvents();
    grid->setRowCount(rowsAfter);
    QApplication::processEvents();

    // Reads the window's pixels back from the screen, including those left over from earlier
    // paints.
    const auto shown = [&grid] {
        return grid->screen()
            ->grabWindow(grid->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // grab() paints the whole widget afresh, so a part that should have been repainted but was not
    // makes the images differ. Both are converted to one format so that only the pixels count.
    QCOMPARE(shown(), grid->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TstTStringGrid::wheelScrolls()
{
    auto grid = makeGrid(30001);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    const QPoint pos = centreOf(1, 3);
    // An angle of -120 is one notch of a common mouse wheel, turned to scroll down. The pixel
    // delta is left empty, as with a plain wheel.
    QWheelEvent wheel(pos, grid->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    // Scrolling by wheel moves the view and leaves the current cell alone, even when it goes out
    // of view.
    QCOMPARE(grid->currentCell(), QPoint(1, 1));
}

void TstTStringGrid::keysMoveCurrentCell_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QPoint>("current");
    // Added to the expected rows, in pages of the rows that fit into the view.
    QTest::addColumn<int>("pages");
    // The corner of the selection opposite the current cell.
    QTest::addColumn<QPoint>("anchor");

    // Turns a list of key and modifier pairs into key clicks that are played back in order.
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto &[key, modifiers] : list) {
            events.addKeyClick(key, modifiers);
        }
        return events;
    };
    // Default-built flags hold no modifier.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

    QTest::newRow("down") << QPoint(1, 1) << keys({{Qt::Key_Down, none}}) << QPoint(1, 2) << 0
                          << QPoint(1, 2);
    QTest::newRow("up stops at the first row")
        << QPoint(1, 1) << keys({{Qt::Key_Up, none}}) << QPoint(1, 1) << 0 << QPoint(1, 1);
    QTest::newRow("down stops at the last row") << QPoint(1, 30000) << keys({{Qt::Key_Down, none}})
                                                << QPoint(1, 30000) << 0 << QPoint(1, 30000);
    // The test's grid has three columns: 0 is fixed, and the current cell can move in 1 and 2.
    QTest::newRow("right") << QPoint(1, 5) << keys({{Qt::Key_Right, none}}) << QPoint(2, 5) << 0
                           << QPoint(2, 5);
    QTest::newRow("right stops at the last column")
        << QPoint(2, 5) << keys({{Qt::Key_Right, none}}) << QPoint(2, 5) << 0 << QPoint(2, 5);
    QTest::newRow("left stops at the fixed column")
        << QPoint(1, 5) << keys({{Qt::Key_Left, none}}) << QPoint(1, 5) << 0 << QPoint(1, 5);
    // The expected row is 1 + 2 * 17 = 35; the page count is added to both corners in the test.
    QTest::newRow("page down twice")
        << QPoint(1, 1) << keys({{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}})
        << QPoint(1, 1) << 2 << QPoint(1, 1);
    // One page up from row 100 gives 100 - 17 = 83.
    QTest::newRow("page up") << QPoint(1, 100) << keys({{Qt::Key_PageUp, none}}) << QPoint(1, 100)
                             << -1 << QPoint(1, 100);
    QTest::newRow("page up stops at the first row")
        << QPoint(1, 3) << keys({{Qt::Key_PageUp, none}}) << QPoint(1, 1) << 0 << QPoint(1, 1);
    // A full page would lead to 30012, so the move stops at the last row. The row is given in full
    // and the page count is 0.
    QTest::newRow("page down stops at the last row")
        << QPoint(1, 29995) << keys({{Qt::Key_PageDown, none}}) << QPoint(1, 30000) << 0
        << QPoint(1, 30000);
    // Home and End stay in the row and go to the first and last normal column; with Ctrl they go
    // to the first and last normal cell of the grid.
    QTest::newRow("home") << QPoint(2, 50) << keys({{Qt::Key_Home, none}}) << QPoint(1, 50) << 0
                          << QPoint(1, 50);
    QTest::newRow("end") << QPoint(1, 50) << keys({{Qt::Key_End, none}}) << QPoint(2, 50) << 0
                         << QPoint(2, 50);
    QTest::newRow("ctrl+home") << QPoint(2, 50) << keys({{Qt::Key_Home, ctrl}}) << QPoint(1, 1) << 0
                               << QPoint(1, 1);
    QTest::newRow("ctrl+end") << QPoint(1, 50) << keys({{Qt::Key_End, ctrl}}) << QPoint(2, 30000)
                              << 0 << QPoint(2, 30000);
    // With Shift the anchor stays where the selection began while the current cell moves away from
    // it. Without Shift both end up in the same cell.
    QTest::newRow("shift+down twice")
        << QPoint(1, 3) << keys({{Qt::Key_Down, shift}, {Qt::Key_Down, shift}}) << QPoint(1, 5) << 0
        << QPoint(1, 3);
    QTest::newRow("shift+right, shift+up")
        << QPoint(1, 3) << keys({{Qt::Key_Right, shift}, {Qt::Key_Up, shift}}) << QPoint(2, 2) << 0
        << QPoint(1, 3);
    QTest::newRow("plain key after shift collapses")
        << QPoint(1, 3) << keys({{Qt::Key_Up, shift}, {Qt::Key_Down, none}}) << QPoint(1, 3) << 0
        << QPoint(1, 3);
    QTest::newRow("shift+ctrl+end") << QPoint(2, 5) << keys({{Qt::Key_End, shift | ctrl}})
                                    << QPoint(2, 30000) << 0 << QPoint(2, 5);
}

void TstTStringGrid::keysMoveCurrentCell()
{
    QFETCH(QPoint, start);
    QFETCH(QTestEventList, keys);
    QFETCH(QPoint, current);
    QFETCH(int, pages);
    QFETCH(QPoint, anchor);

    auto grid = makeGrid(30001, 3);
    QVERIFY(showAndFocus(*grid, *grid));
    grid->setCurrentCell(start.x(), start.y());
    keys.simulate(grid.get());

    // PageRows holds only for this height, so it is checked before the page counts are turned into
    // rows.
    QCOMPARE(grid->viewport()->height(), ViewportHeight);
    // QFETCH made these local copies, so shifting them leaves the table as it is.
    current.ry() += pages * PageRows;
    anchor.ry() += pages * PageRows;
    QCOMPARE(grid->currentCell(), current);
    QCOMPARE(grid->selection(), spanning(current, anchor));
    // The current row is scrolled into view whole, beneath the heading row.
    const int top = 18 * current.y() - grid->verticalScrollBar()->value();
    // The row must start at or below the heading's 18 pixels and end within the viewport; on
    // failure its position is printed.
    QVERIFY2(top >= 18 && top + 18 <= ViewportHeight, qPrintable(QString::number(top)));
}

void TstTStringGrid::tabLeavesTheGrid_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focused");

    QTest::newRow("tab") << Qt::Key_Tab << Qt::KeyboardModifiers() << u"after"_s;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, and not as Key_Tab with Shift.
    QTest::newRow("shift+tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << u"before"_s;
}

void TstTStringGrid::tabLeavesTheGrid()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focused);

    QWidget window;
    // The layout belongs to the window, and adding the widgets to it makes the window their
    // parent, so all of them are deleted with the window at the end of the test. They are created
    // in the order in which Tab should visit them.
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit;
    before->setObjectName(u"before"_s);
    auto *grid = new TStringGrid;
    auto *after = new QLineEdit;
    after->setObjectName(u"after"_s);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    QVERIFY(showAndFocus(window, *grid));

    QTest::keyClick(grid, key, modifiers);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // The key only passes the focus on; the current cell does not move.
    QCOMPARE(grid->currentCell(), QPoint(1, 1));
}

void TstTStringGrid::otherKeysChangeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("enter") << int(Qt::Key_Return) << u"\r"_s;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << u"\r"_s;
    QTest::newRow("escape") << int(Qt::Key_Escape) << u"\x1b"_s;
    QTest::newRow("letter") << int(Qt::Key_A) << u"a"_s;
    QTest::newRow("digit") << int(Qt::Key_5) << u"5"_s;
    QTest::newRow("space") << int(Qt::Key_Space) << u" "_s;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << u"\b"_s;
    QTest::newRow("delete") << int(Qt::Key_Delete) << QString();
    QTest::newRow("F2") << int(Qt::Key_F2) << QString();
}

void TstTStringGrid::otherKeysChangeNothing()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    auto grid = makeGrid(31);
    QVERIFY(showAndFocus(*grid, *grid));
    grid->setCells(1, 2, u"42"_s);
    grid->setCurrentCell(1, 2);
    // Makes a selection of two cells, (1, 2) and (1, 3), with the second as the current cell, so
    // that a key that collapses or moves it is noticed.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    const QRect selection = grid->selection();

    // Built by hand, unlike a click from QTest, so that its accepted flag can be read afterwards.
    // The grid must leave the key unaccepted, because Qt offers only such keys to the parent,
    // where Enter or Escape may have a meaning.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(grid.get(), &press);
    QVERIFY(!press.isAccepted());
    QCOMPARE(grid->Cells(1, 2), u"42"_s);
    QVERIFY(grid->Cells(1, 3).isEmpty());
    QCOMPARE(grid->currentCell(), QPoint(1, 3));
    QCOMPARE(grid->selection(), selection);
}

void TstTStringGrid::mouseSelectsRange_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QRect>("selection");

    const Qt::KeyboardModifiers none;
    QTest::newRow("click") << QPoint(1, 1) << none << centreOf(1, 3) << centreOf(1, 3)
                           << QPoint(1, 3) << QRect(1, 3, 1, 1);
    // The press sets the anchor at row 3 and the release the current cell at row 6, which makes
    // four selected rows.
    QTest::newRow("drag down") << QPoint(1, 1) << none << centreOf(1, 3) << centreOf(1, 6)
                               << QPoint(1, 6) << QRect(1, 3, 1, 4);
    // While dragging, the position is drawn to the nearest normal cell, so a release on the
    // heading counts as row 1 and the selection covers rows 1 to 3.
    QTest::newRow("drag up onto the heading stops at the first row")
        << QPoint(1, 1) << none << centreOf(1, 3) << centreOf(1, 0) << QPoint(1, 1)
        << QRect(1, 1, 1, 3);
    QTest::newRow("drag onto the fixed column stays in the column")
        << QPoint(1, 1) << none << centreOf(1, 3) << centreOf(0, 4) << QPoint(1, 4)
        << QRect(1, 3, 1, 2);
    // A press on a fixed cell starts no selection, so the release over the normal cell (1, 8) has
    // no effect either.
    QTest::newRow("click on a fixed cell changes nothing")
        << QPoint(1, 2) << none << centreOf(0, 5) << centreOf(1, 8) << QPoint(1, 2)
        << QRect(1, 2, 1, 1);
    // The anchor stays at the start cell, so rows 2 to 5 are selected.
    QTest::newRow("shift+click extends")
        << QPoint(1, 2) << Qt::KeyboardModifiers(Qt::ShiftModifier) << centreOf(1, 5)
        << centreOf(1, 5) << QPoint(1, 5) << QRect(1, 2, 1, 4);
}

void TstTStringGrid::mouseSelectsRange()
{
    QFETCH(QPoint, start);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QPoint, current);
    QFETCH(QRect, selection);

    auto grid = makeGrid(31);
    QVERIFY(showAndFocus(*grid, *grid));
    grid->setCurrentCell(start.x(), start.y());
    QWidget *viewport = grid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, press);
    // Moves with the button still down, which is what makes it a drag; for a click the position is
    // the same as that of the press.
    QTest::mouseMove(viewport, release);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, release);

    QCOMPARE(grid->currentCell(), current);
    QCOMPARE(grid->selection(), selection);
}

void TstTStringGrid::focusFrameIsDottedRed()
{
    auto grid = makeGrid(31);
    QVERIFY(showAndFocus(*grid, *grid));
    // Current cell (1, 1) without its grid lines: x 80..158, y 18..34.
    const QImage focused = render(*grid);
    // Red on every second pixel, counted from the upper left corner. The sides are 79 and 17
    // pixels long, both odd, so each begins and ends in red and the four sides agree at the
    // corners.
    const QString alternating = u"R."_s.repeated(40);
    QCOMPARE(redPattern(focused, {80, 18}, {1, 0}, 79), alternating.left(79));
    QCOMPARE(redPattern(focused, {80, 18}, {0, 1}, 17), alternating.left(17));
    QCOMPARE(redPattern(focused, {158, 18}, {0, 1}, 17), alternating.left(17));
    QCOMPARE(redPattern(focused, {80, 34}, {1, 0}, 79), alternating.left(79));
    // The middle keeps the base colour: the frame is not filled, and the current cell is not
    // highlighted.
    QCOMPARE(focused.pixelColor(120, 26), BaseColor);

    grid->clearFocus();
    // Losing the focus must remove the frame, so no red pixel may be left anywhere in the cell.
    QTRY_VERIFY(!grid->hasFocus());
    QCOMPARE(inkBounds(render(*grid), QRect(80, 18, 80, 18), Red), QRect());
}

void TstTStringGrid::cellFaces()
{
    auto grid = makeGrid(31);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    const QImage image = render(*grid);

    // Heading cell (1, 0) at x 80..159, y 0..17, raised.
    QCOMPARE(image.pixelColor(100, 0), LightColor);
    QCOMPARE(image.pixelColor(80, 8), LightColor);
    // Light above and to the left, shadow below and to the right: that is what makes the cell look
    // raised. The middle shows the button colour.
    QCOMPARE(image.pixelColor(100, 17), ShadowColor);
    QCOMPARE(image.pixelColor(159, 8), ShadowColor);
    QCOMPARE(image.pixelColor(100, 8), ButtonColor);
    // Fixed column cell (0, 2) at x 0..79, y 36..53.
    QCOMPARE(image.pixelColor(0, 45), LightColor);
    QCOMPARE(image.pixelColor(79, 45), ShadowColor);
    QCOMPARE(image.pixelColor(40, 45), ButtonColor);
    // Normal cell (1, 2): silver lines at its right and bottom only.
    QCOMPARE(image.pixelColor(159, 45), Silver);
    // Row 2 ends at y 53, so this is the line beneath the cell. The cell's left edge, at x 80,
    // keeps the base colour, because a line there would double the neighbour's.
    QCOMPARE(image.pixelColor(120, 53), Silver);
    QCOMPARE(image.pixelColor(120, 45), BaseColor);
    QCOMPARE(image.pixelColor(80, 45), BaseColor);
}

void TstTStringGrid::selectedCellsAreHighlighted()
{
    auto grid = makeGrid(31);
    QVERIFY(showAndFocus(*grid, *grid));
    grid->setCells(1, 2, u"8888"_s);
    grid->setCells(1, 4, u"8888"_s);
    grid->setCurrentCell(1, 2);
    // Two steps down with Shift select rows 2 to 4 and leave (1, 4) as the current cell.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    const QImage image = render(*grid);

    // (1, 2) and (1, 3) are selected; the current cell (1, 4) looks like a normal one.
    const QRect selectedCell(80, 36, 79, 17);
    QCOMPARE(image.pixelColor(81, 37), HighlightColor);
    // Row 3 covers y 54 to 71 with its line at 71, so y 70 is the last pixel of its face.
    QCOMPARE(image.pixelColor(150, 70), HighlightColor);
    // The highlight stops before the grid line, which stays silver.
    QCOMPARE(image.pixelColor(159, 45), Silver);
    // The text must be drawn in the highlighted text colour and in no pixel in the normal one.
    QVERIFY(!inkBounds(image, selectedCell, HighlightedTextColor).isEmpty());
    QCOMPARE(inkBounds(image, selectedCell, TextColor), QRect());
    QCOMPARE(image.pixelColor(150, 80), BaseColor);
    QVERIFY(!inkBounds(image, QRect(80, 72, 79, 17), TextColor).isEmpty());
}

void TstTStringGrid::textIsLeftAlignedWithMargin()
{
    auto grid = makeGrid(31);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setCells(1, 3, u"W"_s);
    const QRect cell(80, 54, 80, 18);

    const QRect ink = inkBounds(render(*grid), cell, TextColor);
    // The text starts 3 pixels in; up to 2 more are allowed for the blank space a letter may have
    // on its left.
    QVERIFY(ink.left() >= cell.left() + 3);
    QVERIFY(ink.left() <= cell.left() + 5);
    QVERIFY(qAbs(ink.center().y() - cell.center().y()) <= 3);

    grid->setTextMargin(10);
    // A margin of 10 in place of 3 moves the ink by exactly 7 pixels sideways and not at all up or
    // down.
    QCOMPARE(inkBounds(render(*grid), cell, TextColor), ink.translated(7, 0));
}

void TstTStringGrid::textIsClippedToItsCell()
{
    auto grid = makeGrid(31);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // Thirty wide letters need far more than 80 pixels, once in the fixed column and once in a
    // normal cell.
    grid->setCells(0, 3, QString(30, u'W'));
    grid->setCells(1, 4, QString(30, u'W'));
    const QImage image = render(*grid);

    // Cell (0, 3) spans x 0..79 with its line at 79 and 3 free pixels before it.
    const QRect ink = inkBounds(image, QRect(0, 54, 160, 18), TextColor);
    // The area searched spans both columns, so text spilling into the cell on the right would push
    // this edge past 75.
    QVERIFY(ink.right() <= 75);
    // The text must also come close to the limit: it is cut at the edge, not left out or shortened
    // well before it.
    QVERIFY(ink.right() >= 70);
    // The same limit one column further right: 80 + 75 = 155.
    QVERIFY(inkBounds(image, QRect(0, 72, 160, 18), TextColor).right() <= 155);
}

// Creates the QApplication that widgets, fonts and events need before the tests run.
QTEST_MAIN(TstTStringGrid)
#include "tst_tstringgrid.moc"
