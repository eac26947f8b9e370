// SPDX-License-Identifier: MIT
#include "ui/controls/edit/piecetext.h"
#include "ui/controls/edit/textboundaries.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// How far one step may go, in UTF-16 units.
constexpr qsizetype Reach = 65536;

QString pileOfMarks(qsizetype marks)
{
    return u'a' + QString(marks, u'\u0301');
}

} // namespace

// The rules themselves are compared with QLineEdit in tst_teditdifferential; this
// test keeps to what the stretches read around a position change: answers that lie beyond the
// first stretch, and steps that stop at the reach inside a huge character or word without
// splitting a surrogate pair.
class TstTextBoundaries : public QObject
{
    Q_OBJECT

  private slots:
    void characters_data();
    void characters();
    void words_data();
    void words();
};

void TstTextBoundaries::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("next");
    QTest::addColumn<qsizetype>("previous");
    QTest::newRow("surrogatePair")
        << u"a\U0001F600b"_s << qsizetype(1) << qsizetype(3) << qsizetype(0);
    QTest::newRow("longerThanTheFirstStretch")
        << u"x"_s + pileOfMarks(300) + u'b' << qsizetype(302) << qsizetype(303) << qsizetype(1);
    const QString cluster = pileOfMarks(512 << 10);
    QTest::newRow("hugeClusterFromItsStart") << cluster << qsizetype(0) << Reach << qsizetype(0);
    QTest::newRow("hugeClusterFromItsEnd")
        << cluster << cluster.size() << cluster.size() << cluster.size() - Reach;
}

void TstTextBoundaries::characters()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, next);
    QFETCH(qsizetype, previous);
    const PieceText pieces(text);
    QCOMPARE(TextBoundaries::nextCharacter(pieces, position), next);
    QCOMPARE(TextBoundaries::previousCharacter(pieces, position), previous);
}

void TstTextBoundaries::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("nextWord");
    QTest::addColumn<qsizetype>("previousWord");
    const QString longWord = u"a"_s.repeated(300);
    QTest::newRow("longerThanTheFirstStretch")
        << longWord + u"  b"_s << qsizetype(0) << qsizetype(302) << qsizetype(0);
    QTest::newRow("longerThanTheFirstStretchBackwards")
        << u"b "_s + longWord << qsizetype(302) << qsizetype(302) << qsizetype(2);
    const QString digits = u"0123456789"_s.repeated(1 << 20);
    QTest::newRow("hugeWordFromItsStart") << digits << qsizetype(0) << Reach << qsizetype(0);
    QTest::newRow("hugeWordFromItsEnd")
        << digits << digits.size() << digits.size() << digits.size() - Reach;
    // Pairs start at odd positions: a step would end in the middle of one.
    const QString emoji = u"a"_s + u"\U0001F600"_s.repeated(1 << 16);
    QTest::newRow("hugeEmojiWord") << emoji << qsizetype(0) << Reach - 1 << qsizetype(0);
}

void TstTextBoundaries::words()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, nextWord);
    QFETCH(qsizetype, previousWord);
    const PieceText pieces(text);
    QCOMPARE(TextBoundaries::nextWord(pieces, position), nextWord);
    QCOMPARE(TextBoundaries::previousWord(pieces, position), previousWord);
}

QTEST_APPLESS_MAIN(TstTextBoundaries)

#include "tst_textboundaries.moc"
