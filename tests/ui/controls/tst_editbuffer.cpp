// SPDX-License-Identifier: MIT
#include "ui/controls/editbuffer.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestEditBuffer : public QObject
{
    Q_OBJECT

  private slots:
    void replaceSelection();
    void typingInARowIsOneUndoStep();
    void undoRestoresTextAndSelection();
    void wholeTextChangesShareTheStrings();
    void historyStaysWithinTwiceTheText();
};

void TestEditBuffer::replaceSelection()
{
    EditBuffer buffer;
    buffer.setText(u"0123456789"_s);
    buffer.setSelection(7, 3);
    const TextChange change = buffer.replaceSelection(u"ab"_s);
    QCOMPARE(buffer.Text(), u"012ab789"_s);
    QCOMPARE(change.position, 3);
    QCOMPARE(change.removed, u"3456"_s);
    QCOMPARE(change.inserted, u"ab"_s);
    QCOMPARE(buffer.cursor(), 5);
    QVERIFY(!buffer.hasSelection());
}

void TestEditBuffer::typingInARowIsOneUndoStep()
{
    EditBuffer buffer;
    buffer.setText(u"12"_s);
    for (const QString &typed : {u"3"_s, u"4"_s, u"5"_s}) {
        buffer.replaceSelection(typed, EditBuffer::Typing::Yes);
    }
    buffer.moveCursor(0, false);
    buffer.replaceSelection(u"x"_s, EditBuffer::Typing::Yes);
    QCOMPARE(buffer.Text(), u"x12345"_s);
    QVERIFY(buffer.undo());
    QCOMPARE(buffer.Text(), u"12345"_s);
    QVERIFY(buffer.undo());
    QCOMPARE(buffer.Text(), u"12"_s);
    QVERIFY(!buffer.undo());
    QVERIFY(buffer.redo());
    QCOMPARE(buffer.Text(), u"12345"_s);
}

void TestEditBuffer::undoRestoresTextAndSelection()
{
    EditBuffer buffer;
    buffer.setText(u"hello world"_s);
    buffer.setSelection(6, 11);
    buffer.replaceSelection(u"there"_s);
    const auto undone = buffer.undo();
    QVERIFY(undone);
    QCOMPARE(undone->removed, u"there"_s);
    QCOMPARE(undone->inserted, u"world"_s);
    QCOMPARE(buffer.Text(), u"hello world"_s);
    QCOMPARE(buffer.anchor(), 6);
    QCOMPARE(buffer.cursor(), 11);
    // A new change drops what could be redone.
    buffer.replaceSelection(u"!"_s);
    QVERIFY(!buffer.canRedo());
}

void TestEditBuffer::wholeTextChangesShareTheStrings()
{
    EditBuffer buffer;
    const QString before = u"12"_s.repeated(1000);
    const QString pasted = u"0123456789"_s.repeated(100000);
    buffer.setText(before);
    buffer.selectAll();
    buffer.replaceSelection(pasted);
    QCOMPARE(buffer.Text().constData(), pasted.constData());
    buffer.undo();
    QCOMPARE(buffer.Text().constData(), before.constData());
    buffer.redo();
    QCOMPARE(buffer.Text().constData(), pasted.constData());
}

void TestEditBuffer::historyStaysWithinTwiceTheText()
{
    EditBuffer buffer;
    buffer.setText(u"12"_s);
    const qsizetype size = 3 << 20;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        buffer.selectAll();
        buffer.replaceSelection(QString(size, QChar(digit)));
    }
    int undone = 0;
    while (buffer.undo()) {
        ++undone;
        QCOMPARE(buffer.Text(), QString(size, QChar(u'9' - undone)));
    }
    QCOMPARE(undone, 1);
}

QTEST_APPLESS_MAIN(TestEditBuffer)

#include "tst_editbuffer.moc"
