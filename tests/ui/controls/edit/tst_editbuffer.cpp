// SPDX-License-Identifier: MIT
#include "ui/controls/edit/editbuffer.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

using Edits = std::function<void(EditBuffer &)>;
Q_DECLARE_METATYPE(Edits)

class TstEditBuffer : public QObject
{
    Q_OBJECT

  private slots:
    void wholeTextChangesShareTheStrings();
    void historyCountsWhatItKeeps_data();
    void historyCountsWhatItKeeps();
    void historyKeepsItsBudget_data();
    void historyKeepsItsBudget();
};

void TstEditBuffer::wholeTextChangesShareTheStrings()
{
    EditBuffer buffer;
    const QString before = u"12"_s.repeated(10000);
    const QString pasted = u"0123456789"_s.repeated(100000);
    buffer.setText(before);
    buffer.setSelection(0, before.size());
    buffer.insert(pasted);
    QCOMPARE(buffer.text().toString().constData(), pasted.constData());
    buffer.undo();
    QCOMPARE(buffer.text().toString().constData(), before.constData());
    buffer.redo();
    QCOMPARE(buffer.text().toString().constData(), pasted.constData());
}

// What the history keeps alive, in bytes: 64 for each step, and for each string a step holds 64
// and two bytes for each UTF-16 unit of room it has, once however many steps hold it. The
// strings are made here with the room they have; a literal has no buffer of its own.
void TstEditBuffer::historyCountsWhatItKeeps_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<qsizetype>("bytes");
    QTest::newRow("the removed text and the text typed over it") << Edits([](EditBuffer &buffer) {
        buffer.setText(QString(1000, u'x'));
        buffer.setSelection(0, 1000);
        buffer.insert(QString(3000, u'y'));
    }) << qsizetype(64 + 64 + 2 * 1000 + 64 + 64 + 2 * 3000);
    QTest::newRow("the room of a string converted from UTF-8, a unit for each byte")
        << Edits([](EditBuffer &buffer) {
               buffer.insert(QString::fromUtf8(QByteArray("\xe4\xb8\xad").repeated(1000)));
           })
        << qsizetype(64 + 64 + 2 * 3000);
    QTest::newRow("a pasted string that the text no longer holds, held by two steps")
        << Edits([](EditBuffer &buffer) {
               buffer.insert(QString(5000, u'p'));
               buffer.setSelection(0, 5000);
               buffer.removeSelection();
           })
        << qsizetype(3 * 64 + 64 + 2 * 5000);
    QTest::newRow("steps whose strings are literals, with the separation between them")
        << Edits([](EditBuffer &buffer) {
               buffer.insert(u"a"_s);
               buffer.moveCursor(0, false);
               buffer.insert(u"b"_s);
           })
        << qsizetype(3 * 64);
    QTest::newRow("an undone step that a new edit drops") << Edits([](EditBuffer &buffer) {
        buffer.insert(QString(3000, u'y'));
        buffer.undo();
        buffer.insert(u"z"_s);
    }) << qsizetype(64);
}

void TstEditBuffer::historyCountsWhatItKeeps()
{
    QFETCH(Edits, edits);
    QFETCH(qsizetype, bytes);
    EditBuffer buffer;
    edits(buffer);
    QCOMPARE(buffer.historyBytes(), bytes);
}

// Typed "a" (64 bytes) and two pastes of 4000 units, each a separation and a step (8192 bytes),
// hold 16448 bytes: within a budget of that, all stay undoable; a byte less pushes the typing
// out.
void TstEditBuffer::historyKeepsItsBudget_data()
{
    QTest::addColumn<qsizetype>("budget");
    QTest::addColumn<bool>("typingUndoable");
    QTest::newRow("withinTheBudget") << qsizetype(16448) << true;
    QTest::newRow("aByteOverIt") << qsizetype(16447) << false;
}

void TstEditBuffer::historyKeepsItsBudget()
{
    QFETCH(qsizetype, budget);
    QFETCH(bool, typingUndoable);
    EditBuffer buffer(budget);
    buffer.insert(u"a"_s);
    for (const char16_t letter : {u'x', u'y'}) {
        buffer.separate();
        buffer.insert(QString(4000, letter));
    }
    QVERIFY(buffer.historyBytes() <= budget);
    QVERIFY(!buffer.undo().empty());
    QVERIFY(!buffer.undo().empty());
    QCOMPARE(buffer.text().toString(), u"a"_s);
    QCOMPARE(!buffer.undo().empty(), typingUndoable);
    QCOMPARE(buffer.text().toString(), typingUndoable ? QString() : u"a"_s);
}

QTEST_APPLESS_MAIN(TstEditBuffer)

#include "tst_editbuffer.moc"
