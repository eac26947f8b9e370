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
    buffer.SetText(u"0123456789"_s);
    buffer.SetSelection(7, 3);
    const TextChange change = buffer.ReplaceSelection(u"ab"_s);
    QCOMPARE(buffer.Text(), u"012ab789"_s);
    QCOMPARE(change.position, 3);
    QCOMPARE(change.removed, u"3456"_s);
    QCOMPARE(change.inserted, u"ab"_s);
    QCOMPARE(buffer.Cursor(), 5);
    QVERIFY(!buffer.HasSelection());
}

void TestEditBuffer::typingInARowIsOneUndoStep()
{
    EditBuffer buffer;
    buffer.SetText(u"12"_s);
    for (const QString &typed : {u"3"_s, u"4"_s, u"5"_s}) {
        buffer.ReplaceSelection(typed, EditBuffer::Typing::Yes);
    }
    buffer.MoveCursor(0, false);
    buffer.ReplaceSelection(u"x"_s, EditBuffer::Typing::Yes);
    QCOMPARE(buffer.Text(), u"x12345"_s);
    QVERIFY(buffer.Undo());
    QCOMPARE(buffer.Text(), u"12345"_s);
    QVERIFY(buffer.Undo());
    QCOMPARE(buffer.Text(), u"12"_s);
    QVERIFY(!buffer.Undo());
    QVERIFY(buffer.Redo());
    QCOMPARE(buffer.Text(), u"12345"_s);
}

void TestEditBuffer::undoRestoresTextAndSelection()
{
    EditBuffer buffer;
    buffer.SetText(u"hello world"_s);
    buffer.SetSelection(6, 11);
    buffer.ReplaceSelection(u"there"_s);
    const auto undone = buffer.Undo();
    QVERIFY(undone);
    QCOMPARE(undone->removed, u"there"_s);
    QCOMPARE(undone->inserted, u"world"_s);
    QCOMPARE(buffer.Text(), u"hello world"_s);
    QCOMPARE(buffer.Anchor(), 6);
    QCOMPARE(buffer.Cursor(), 11);
    // A new change drops what could be redone.
    buffer.ReplaceSelection(u"!"_s);
    QVERIFY(!buffer.CanRedo());
}

void TestEditBuffer::wholeTextChangesShareTheStrings()
{
    EditBuffer buffer;
    const QString before = u"12"_s.repeated(1000);
    const QString pasted = u"0123456789"_s.repeated(100000);
    buffer.SetText(before);
    buffer.SelectAll();
    buffer.ReplaceSelection(pasted);
    QCOMPARE(buffer.Text().constData(), pasted.constData());
    buffer.Undo();
    QCOMPARE(buffer.Text().constData(), before.constData());
    buffer.Redo();
    QCOMPARE(buffer.Text().constData(), pasted.constData());
}

void TestEditBuffer::historyStaysWithinTwiceTheText()
{
    EditBuffer buffer;
    buffer.SetText(u"12"_s);
    const qsizetype size = 3 << 20;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        buffer.SelectAll();
        buffer.ReplaceSelection(QString(size, QChar(digit)));
    }
    int undone = 0;
    while (buffer.Undo()) {
        ++undone;
        QCOMPARE(buffer.Text(), QString(size, QChar(u'9' - undone)));
    }
    QCOMPARE(undone, 1);
}

QTEST_APPLESS_MAIN(TestEditBuffer)

#include "tst_editbuffer.moc"
