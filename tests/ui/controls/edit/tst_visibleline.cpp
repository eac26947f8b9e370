// SPDX-License-Identifier: MIT
// The visible line on its own: where a cursor position is drawn, which position a point hits, and
// how the view scrolls to keep the cursor in it the way QLineEdit does. Expected places come from
// the font's own advances; a pixel either way is rounding.
#include "ui/controls/edit/piecetext.h"
#include "ui/controls/edit/visibleline.h"

#include <QFontMetricsF>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Width = 100;
// Two hundred digits: twenty times wider than the line.
const QString Digits = u"0123456789"_s.repeated(20);

struct Line
{
    explicit Line(const QString &content, Qt::LayoutDirection direction = Qt::LeftToRight)
        : text(content)
    {
        font.setPixelSize(14);
        line.setFont(font);
        line.setWidth(Width);
        line.setDirection(direction);
    }

    void follow(qsizetype cursor, bool scroll = true) { line.follow(text, cursor, scroll); }
    void remove(qsizetype position, qsizetype length)
    {
        text.replace(position, length, QString());
        line.textChanged(position, length, 0);
    }
    void insert(qsizetype position, const QString &inserted)
    {
        text.replace(position, 0, inserted);
        line.textChanged(position, 0, inserted.size());
    }
    qreal advance(const QString &stretch) const
    {
        return QFontMetricsF(font).horizontalAdvance(stretch);
    }

    QFont font;
    PieceText text;
    VisibleLine line;
};

} // namespace

class TstVisibleLine : public QObject
{
    Q_OBJECT

  private slots:
    void xOfAPositionIsTheAdvanceBeforeIt();
    void aPointHitsTheNearestPosition();
    void aTextThatFitsStandsAtItsStart_data();
    void aTextThatFitsStandsAtItsStart();
    void theCursorPastTheRightEdgeScrollsItToThatEdge();
    void theCursorPastTheLeftEdgeScrollsItToThatEdge();
    void aCursorInViewKeepsTheView();
    void withoutScrollingTheViewStays();
    void aTextEndThatComesIntoViewStaysAtTheEdge();
    void aChangeBeforeTheViewKeepsTheCharacterAtItsEdge_data();
    void aChangeBeforeTheViewKeepsTheCharacterAtItsEdge();
    void aHugeTextIsLaidOutAroundTheCursorOnly();
};

void TstVisibleLine::xOfAPositionIsTheAdvanceBeforeIt()
{
    const QString content = u"Hello, world"_s;
    Line line(content);
    line.follow(0);
    for (qsizetype position = 0; position <= content.size(); ++position) {
        QVERIFY2(qAbs(line.line.xOf(position) - line.advance(content.left(position))) <= 1,
                 qPrintable(QString::number(position)));
    }
}

void TstVisibleLine::aPointHitsTheNearestPosition()
{
    const QString content = u"WiW"_s;
    Line line(content);
    line.follow(0);
    const qreal wide = line.advance(u"W"_s);
    const qreal narrow = line.advance(u"i"_s);
    QCOMPARE(line.line.positionAt(-50), 0);
    QCOMPARE(line.line.positionAt(wide * 0.3), 0);
    QCOMPARE(line.line.positionAt(wide * 0.7), 1);
    QCOMPARE(line.line.positionAt(wide + narrow * 0.2), 1);
    QCOMPARE(line.line.positionAt(wide + narrow + wide * 0.8), 3);
    QCOMPARE(line.line.positionAt(Width + 50), 3);
}

void TstVisibleLine::aTextThatFitsStandsAtItsStart_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("startX");

    QTest::newRow("leftToRightAtTheLeft") << u"abc"_s << Qt::LeftToRight << 0;
    // A pixel is left for the cursor at the right, as QLineEdit leaves it.
    QTest::newRow("rightToLeftAtTheRight")
        << u"\u05d0\u05d1\u05d2"_s << Qt::RightToLeft << Width - 2;
}

void TstVisibleLine::aTextThatFitsStandsAtItsStart()
{
    QFETCH(QString, content);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, startX);

    Line line(content, direction);
    line.follow(content.size());
    QVERIFY2(qAbs(line.line.xOf(0) - startX) <= 1, qPrintable(QString::number(line.line.xOf(0))));
    QVERIFY(qAbs(qAbs(line.line.xOf(content.size()) - line.line.xOf(0)) - line.advance(content)) <=
            1);
}

void TstVisibleLine::theCursorPastTheRightEdgeScrollsItToThatEdge()
{
    Line line(Digits);
    line.follow(0);
    line.follow(50);
    QVERIFY2(qAbs(line.line.xOf(50) - (Width - 1)) <= 1,
             qPrintable(QString::number(line.line.xOf(50))));
}

void TstVisibleLine::theCursorPastTheLeftEdgeScrollsItToThatEdge()
{
    Line line(Digits);
    line.follow(Digits.size());
    line.follow(100);
    QVERIFY2(qAbs(line.line.xOf(100)) <= 1, qPrintable(QString::number(line.line.xOf(100))));
}

void TstVisibleLine::aCursorInViewKeepsTheView()
{
    Line line(Digits);
    line.follow(Digits.size());
    const qreal endX = line.line.xOf(Digits.size());
    line.follow(Digits.size() - 3);
    QCOMPARE(line.line.xOf(Digits.size()), endX);
}

void TstVisibleLine::withoutScrollingTheViewStays()
{
    Line line(Digits);
    line.follow(0);
    line.follow(Digits.size(), false);
    QVERIFY(qAbs(line.line.xOf(0)) <= 1);
    QVERIFY(line.line.xOf(Digits.size()) > Width);
}

// Removing the end of a text scrolled to its end shows no blank after it: the view follows, and
// leaves a pixel for the cursor as QLineEdit does.
void TstVisibleLine::aTextEndThatComesIntoViewStaysAtTheEdge()
{
    Line line(Digits);
    line.follow(Digits.size());
    line.remove(Digits.size() - 5, 5);
    line.follow(Digits.size() - 5);
    QVERIFY2(qAbs(line.line.xOf(Digits.size() - 5) - (Width - 2)) <= 1,
             qPrintable(QString::number(line.line.xOf(Digits.size() - 5))));
}

// Where the laid out stretch starts inside the text, a change before it leaves the view on the
// same character, not on the same pixel.
void TstVisibleLine::aChangeBeforeTheViewKeepsTheCharacterAtItsEdge_data()
{
    QTest::addColumn<qsizetype>("inserted");
    QTest::addColumn<qsizetype>("removed");

    QTest::newRow("inserted") << qsizetype(3) << qsizetype(0);
    QTest::newRow("removed") << qsizetype(0) << qsizetype(7);
}

void TstVisibleLine::aChangeBeforeTheViewKeepsTheCharacterAtItsEdge()
{
    QFETCH(qsizetype, inserted);
    QFETCH(qsizetype, removed);

    const QString content = Digits.repeated(50);
    Line line(content);
    line.follow(content.size());
    QVERIFY(line.line.laidOutStart() > 0);
    const qsizetype atTheEdge = line.line.positionAt(0);
    const qreal edgeX = line.line.xOf(atTheEdge);
    line.remove(0, removed);
    line.insert(0, u"x"_s.repeated(inserted));
    const qsizetype moved = atTheEdge + inserted - removed;
    line.follow(content.size() + inserted - removed, false);
    QCOMPARE(line.line.positionAt(0), moved);
    QCOMPARE(line.line.xOf(moved), edgeX);
}

void TstVisibleLine::aHugeTextIsLaidOutAroundTheCursorOnly()
{
    const qsizetype size = qsizetype(1) << 22;
    const qsizetype cursor = size / 2;
    Line line(QString(size, u'x'));
    line.follow(cursor);
    QVERIFY(line.line.laidOutStart() < cursor && cursor < line.line.laidOutEnd());
    QVERIFY(line.line.laidOutEnd() - line.line.laidOutStart() < 100'000);
    QVERIFY(line.line.xOf(cursor) >= 0 && line.line.xOf(cursor) < Width);
}

QTEST_MAIN(TstVisibleLine)
#include "tst_visibleline.moc"
