// SPDX-License-Identifier: MIT
#include "ui/controls/edit/piecetext.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TstPieceText : public QObject
{
    Q_OBJECT

  private slots:
    void editsMatchAPlainString_data();
    void editsMatchAPlainString();
    void editsShareWhatTheyDoNotChange();
};

// Seeded random edits, each also made to a plain string, whose text the pieces must hold after
// every edit. Inserts of every size go through both ways in: typed text appended to a piece of
// our own, and long strings kept as they come; thousands of edits make the pieces merge.
void TstPieceText::editsMatchAPlainString_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("scattered");
    QTest::newRow("typingAroundOnePlace") << 1u << false;
    QTest::newRow("editsAllOver") << 2u << true;
}

void TstPieceText::editsMatchAPlainString()
{
    QFETCH(quint32, seed);
    QFETCH(bool, scattered);
    QRandomGenerator random(seed);
    const QString start = u"0123456789"_s.repeated(10000);
    QString expected = start;
    PieceText text(start);
    qsizetype place = expected.size() / 2;
    for (int edit = 0; edit < 4000; ++edit) {
        place = scattered
                    ? random.bounded(expected.size() + 1)
                    : std::clamp<qsizetype>(place + random.bounded(-3, 4), 0, expected.size());
        const qsizetype removed =
            std::min<qsizetype>(random.bounded(3) == 0 ? random.bounded(9000) : random.bounded(2),
                                expected.size() - place);
        const qsizetype insertedSize = QList<qsizetype>{0, 1, 1, 3, 5000, 70000}[random.bounded(6)];
        const QString inserted = QString(insertedSize, QChar(u'a' + edit % 26));
        expected.replace(place, removed, inserted);
        text.replace(place, removed, inserted);
        QCOMPARE(text.size(), expected.size());
        const qsizetype from = random.bounded(expected.size() + 1);
        const qsizetype length = random.bounded(20000);
        QVERIFY(text.mid(from, length) == expected.mid(from, length));
        if (!expected.isEmpty()) {
            const qsizetype at = random.bounded(expected.size());
            QCOMPARE(text.at(at), expected.at(at));
        }
    }
    QVERIFY(text.toString() == expected);
}

void TstPieceText::editsShareWhatTheyDoNotChange()
{
    const QString huge = u"0123456789"_s.repeated(1 << 20);
    PieceText text(huge);
    text.replace(0, 0, u"x"_s);
    text.replace(text.size(), 0, u"y"_s);
    QCOMPARE(text.mid(1, huge.size()).constData(), huge.constData());

    const QString pasted = u"abc"_s.repeated(1 << 20);
    text.replace(0, text.size(), pasted);
    QCOMPARE(text.toString().constData(), pasted.constData());

    // Put together once, the text is then held in that one string.
    text.replace(5, 1, u"Z"_s);
    const QString joined = text.toString();
    QVERIFY(joined.constData() != pasted.constData());
    QCOMPARE(text.toString().constData(), joined.constData());
    QCOMPARE(text.mid(0, text.size()).constData(), joined.constData());
}

QTEST_APPLESS_MAIN(TstPieceText)

#include "tst_piecetext.moc"
