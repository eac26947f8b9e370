// SPDX-License-Identifier: MIT
#include "ui/controls/textboundaries.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks where TextBoundaries finds the edges of characters and words in a QString, with positions
// counted in UTF-16 units from 0 to the text's length. Each _data method fills a table of texts,
// start positions and expected edges, and Qt Test runs the slot of the same name once per row. The
// column names and types must agree between the two, because QFETCH looks values up by name and
// checks their type. Rows share no state, so they can be added or reordered freely.
class TestTextBoundaries : public QObject
{
    Q_OBJECT

  private slots:
    void characters_data();
    void characters();
    void words_data();
    void words();
    void wordAt_data();
    void wordAt();
};

// The qsizetype casts give each value the exact type of its column, which Qt Test checks as the
// row is filled. The last two columns differ only where one character consists of several code
// points.
void TestTextBoundaries::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("next");
    QTest::addColumn<qsizetype>("previous");
    QTest::addColumn<qsizetype>("previousCodePoint");
    QTest::newRow("ascii") << u"abc"_s << qsizetype(1) << qsizetype(2) << qsizetype(0)
                           << qsizetype(0);
    // At the end of the text the next position stays at the end, 2.
    QTest::newRow("atTheEnds") << u"ab"_s << qsizetype(2) << qsizetype(2) << qsizetype(1)
                               << qsizetype(1);
    // U+1F600 is a surrogate pair.
    QTest::newRow("surrogatePair")
        << u"a\U0001F600b"_s << qsizetype(1) << qsizetype(3) << qsizetype(0) << qsizetype(0);
    QTest::newRow("afterSurrogatePair")
        << u"a\U0001F600b"_s << qsizetype(3) << qsizetype(4) << qsizetype(1) << qsizetype(1);
    // From 4, before the b, a step by character passes both marks and their letter and lands on 1;
    // a step by code point passes one mark and lands on 3.
    QTest::newRow("letterWithTwoMarks")
        << u"xa\u0301\u0323b"_s << qsizetype(4) << qsizetype(5) << qsizetype(1) << qsizetype(3);
    // Each flag is two regional indicators of two units each, so the flags span 0 to 4 and 4 to 8,
    // and one code point back from 4 is 2.
    QTest::newRow("twoFlags") << u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7"_s << qsizetype(4)
                              << qsizetype(8) << qsizetype(0) << qsizetype(2);
    // Longer than the first look around the position.
    QTest::newRow("pileOfMarks") << u"x"_s + u'a' + QString(300, u'\u0301') + u'b' << qsizetype(302)
                                 << qsizetype(303) << qsizetype(1) << qsizetype(301);
    QTest::newRow("crlfIsOne") << u"a\r\nb"_s << qsizetype(1) << qsizetype(3) << qsizetype(0)
                               << qsizetype(0);
}

void TestTextBoundaries::characters()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, next);
    QFETCH(qsizetype, previous);
    QFETCH(qsizetype, previousCodePoint);
    QCOMPARE(TextBoundaries::nextCharacter(text, position), next);
    QCOMPARE(TextBoundaries::previousCharacter(text, position), previous);
    QCOMPARE(TextBoundaries::previousCodePoint(text, position), previousCodePoint);
    // The code point result is left out here, since it may lie inside a character, as 3 does in
    // letterWithTwoMarks.
    QVERIFY(TextBoundaries::isCharacterBoundary(text, next));
    QVERIFY(TextBoundaries::isCharacterBoundary(text, previous));
}

// A step forward passes the rest of the current run and the blanks after it; a step back passes
// blanks first, then the run before them. In the sentence foo starts at 0, bar at 4, the comma at
// 7 and baz at 10.
void TestTextBoundaries::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("nextWord");
    QTest::addColumn<qsizetype>("previousWord");
    const QString sentence = u"foo bar,  baz"_s;
    QTest::newRow("wordStart") << sentence << qsizetype(0) << qsizetype(4) << qsizetype(0);
    QTest::newRow("insideWord") << sentence << qsizetype(5) << qsizetype(7) << qsizetype(4);
    QTest::newRow("beforePunctuation") << sentence << qsizetype(7) << qsizetype(10) << qsizetype(4);
    QTest::newRow("inBlanks") << sentence << qsizetype(9) << qsizetype(10) << qsizetype(7);
    QTest::newRow("end") << sentence << qsizetype(13) << qsizetype(13) << qsizetype(10);
    QTest::newRow("marksBelongToTheWord")
        << u"a\u0301b c"_s << qsizetype(0) << qsizetype(4) << qsizetype(0);
    // One word of 2097152 units, so the search has to run to the far end of the text.
    const QString enormous = u"ab"_s.repeated(1 << 20);
    QTest::newRow("enormousWordFromItsStart")
        << enormous << qsizetype(0) << enormous.size() << qsizetype(0);
    QTest::newRow("enormousWordFromItsEnd")
        << enormous << enormous.size() << enormous.size() << qsizetype(0);
    // Positions follow the stored order of the letters, not their order on screen, so forward
    // still means a larger number.
    QTest::newRow("rightToLeft") << u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"_s
                                 << qsizetype(2) << qsizetype(5) << qsizetype(0);
}

void TestTextBoundaries::words()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, nextWord);
    QFETCH(qsizetype, previousWord);
    QCOMPARE(TextBoundaries::nextWord(text, position), nextWord);
    QCOMPARE(TextBoundaries::previousWord(text, position), previousWord);
}

// The expected range excludes its end. On the border between two runs the one that starts there
// wins: 7 gives the comma, not bar.
void TestTextBoundaries::wordAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    const QString sentence = u"foo bar,  baz"_s;
    QTest::newRow("word") << sentence << qsizetype(5) << qsizetype(4) << qsizetype(7);
    QTest::newRow("blanks") << sentence << qsizetype(8) << qsizetype(8) << qsizetype(10);
    QTest::newRow("punctuation") << sentence << qsizetype(7) << qsizetype(7) << qsizetype(8);
    // No unit stands at 13, so the run that ends there is expected.
    QTest::newRow("afterTheEnd") << sentence << qsizetype(13) << qsizetype(10) << qsizetype(13);
    QTest::newRow("empty") << QString() << qsizetype(0) << qsizetype(0) << qsizetype(0);
}

void TestTextBoundaries::wordAt()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QCOMPARE(TextBoundaries::wordAt(text, position), std::make_pair(start, end));
}

QTEST_APPLESS_MAIN(TestTextBoundaries)

#include "tst_textboundaries.moc"
