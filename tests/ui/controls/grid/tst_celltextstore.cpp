// SPDX-License-Identifier: MIT
#include "ui/controls/grid/celltextstore.h"

#include <QTest>

#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

// A cell holds 7 bytes of UTF-8 inline; a longer text is kept apart.
const QString AtTheLimit = u"1234567"_s;
const QString PastTheLimit = u"12345678"_s;
const QString Long = u"a text far too long to stand inline"_s;

// Passes the text as a view that counts bytes, not letters: three umlauts make a view of six. The
// byte array is a named local so that the viewed memory lives until the store's call returns.
void set(CellTextStore &store, int col, int row, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    store.set(col, row, std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// Copies the viewed bytes into a string of its own, so the result stays valid when the store
// changes afterwards. An empty view gives an empty string, which compares equal to QString().
QString textOf(const CellTextStore &store, int col, int row)
{
    const std::string_view utf8 = store.text(col, row);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The store's cells row by row, the columns joined by "|".
QStringList rowsOf(const CellTextStore &store)
{
    // A store without rows gives an empty list, while a row of two empty cells gives "|". The
    // expected values of the resize test rely on that difference.
    QStringList rows;
    for (int row = 0; row < store.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < store.colCount(); ++col) {
            cells << textOf(store, col, row);
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// A 3 x 3 store whose cells hold texts of each kind, inline and apart.
CellTextStore filledStore()
{
    CellTextStore store;
    store.resize(3, 3);
    // Listed row first, whereas set() takes the column first. The middle cell (1, 1) holds
    // PastTheLimit, which writesReadBack() puts back at its end.
    const QList<QStringList> rows{{u"1"_s, Long, u"-30000"_s},
                                  {QString(), PastTheLimit, u"äöü"_s},
                                  {AtTheLimit, u"2"_s, u"another text kept apart"_s}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            set(store, col, row, rows.at(row).at(col));
        }
    }
    return store;
}

} // namespace

// How the grid keeps its cells' texts: 8 bytes a cell, longer texts apart.
class TstCellTextStore : public QObject
{
    Q_OBJECT

  private slots:
    void writesReadBack_data();
    void writesReadBack();
    void resizeKeepsTheCellsThatRemain_data();
    void resizeKeepsTheCellsThatRemain();
    void cellsOutsideTheStoreAreEmpty();
};

// Texts written one after the other into the middle cell of a filled store: each reads back as
// written, and the cells around it keep theirs.
void TstCellTextStore::writesReadBack_data()
{
    QTest::addColumn<QStringList>("writes");

    QTest::newRow("empty") << QStringList{QString()};
    QTest::newRow("one byte") << QStringList{u"7"_s};
    QTest::newRow("two bytes") << QStringList{u"12"_s};
    QTest::newRow("three bytes") << QStringList{u"123"_s};
    QTest::newRow("four bytes") << QStringList{u"1234"_s};
    QTest::newRow("the longest number, six bytes") << QStringList{u"-30000"_s};
    QTest::newRow("seven bytes, the inline limit") << QStringList{AtTheLimit};
    QTest::newRow("eight bytes, one past the limit") << QStringList{PastTheLimit};
    QTest::newRow("long") << QStringList{Long};
    QTest::newRow("short over a longer short one") << QStringList{AtTheLimit, u"12"_s};
    // The last text is one byte longer than the first, so a leftover of the first long text would
    // not pass for it.
    QTest::newRow("long to short and back") << QStringList{Long, u"12"_s, Long + u'!'};
    QTest::newRow("across the limit and back") << QStringList{AtTheLimit, PastTheLimit, AtTheLimit};
    QTest::newRow("long over long") << QStringList{PastTheLimit, Long};
    QTest::newRow("long to empty") << QStringList{Long, QString()};
    QTest::newRow("two-byte letters, six bytes") << QStringList{u"äöü"_s};
    // The limit counts bytes: 3 + 3 + 1 = 7 here, while the four letters of the next row take 2
    // bytes each and make 8.
    QTest::newRow("three-byte signs at the limit") << QStringList{u"€€1"_s};
    QTest::newRow("two-byte letters past the limit") << QStringList{u"äöüß"_s};
    QTest::newRow("emoji past the limit") << QStringList{u"\U0001F600\U0001F600"_s};
    // A letter with its combining mark takes 1 + 2 = 3 bytes, so three pairs take 9 and cross the
    // limit.
    QTest::newRow("combining mark, inline to apart")
        << QStringList{u"e\u0301"_s, u"e\u0301e\u0301e\u0301"_s, u"e\u0301"_s};
}

void TstCellTextStore::writesReadBack()
{
    QFETCH(QStringList, writes);
    CellTextStore store = filledStore();
    const QStringList before = rowsOf(store);
    QStringList read;
    for (const QString &text : std::as_const(writes)) {
        set(store, 1, 1, text);
        // Read before the next write replaces the text.
        read << textOf(store, 1, 1);
    }
    QCOMPARE(read, writes);
    // With the middle cell's own text back, nothing else may have changed.
    set(store, 1, 1, PastTheLimit);
    QCOMPARE(rowsOf(store), before);
}

void TstCellTextStore::resizeKeepsTheCellsThatRemain_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("kept");

    // Column 2 goes and row 3 comes in empty, hence the lone "|" at the end.
    QTest::newRow("fewer columns, more rows")
        << 2 << 4
        << QStringList{u"1|"_s + Long, u"|"_s + PastTheLimit, AtTheLimit + u"|2"_s, u"|"_s};
    // The trailing "|" stands before the new, empty fourth column.
    QTest::newRow("more columns, fewer rows")
        << 4 << 2
        << QStringList{u"1|"_s + Long + u"|-30000|"_s, u"|"_s + PastTheLimit + u"|äöü|"_s};
    QTest::newRow("the same size")
        << 3 << 3
        << QStringList{u"1|"_s + Long + u"|-30000"_s, u"|"_s + PastTheLimit + u"|äöü"_s,
                       AtTheLimit + u"|2|another text kept apart"_s};
    QTest::newRow("none") << 0 << 0 << QStringList();
}

void TstCellTextStore::resizeKeepsTheCellsThatRemain()
{
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QStringList, kept);
    CellTextStore store = filledStore();
    store.resize(cols, rows);
    QCOMPARE(store.colCount(), cols);
    QCOMPARE(store.rowCount(), rows);
    QCOMPARE(rowsOf(store), kept);
}

void TstCellTextStore::cellsOutsideTheStoreAreEmpty()
{
    CellTextStore store = filledStore();
    const QStringList before = rowsOf(store);
    // One step past each edge of the 3 x 3 store. In an array laid out row by row, an unchecked
    // (3, 0) would land on (0, 1), which the comparison after the loop would reveal.
    for (const QPoint cell : {QPoint(-1, 0), QPoint(0, -1), QPoint(3, 0), QPoint(0, 3)}) {
        set(store, cell.x(), cell.y(), Long);
        QCOMPARE(textOf(store, cell.x(), cell.y()), QString());
    }
    QCOMPARE(rowsOf(store), before);
    // Negative sizes count as zero.
    store.resize(-2, -2);
    QCOMPARE(store.colCount(), 0);
    QCOMPARE(store.rowCount(), 0);
}

// Runs without an application object, as no window or event loop is needed. The .moc file is
// included after the class because Q_OBJECT is used in a source file, not a header.
QTEST_APPLESS_MAIN(TstCellTextStore)

#include "tst_celltextstore.moc"
