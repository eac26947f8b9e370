// SPDX-License-Identifier: MIT
#include "ui/controls/editbuffer.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestEditBuffer : public QObject
{
    Q_OBJECT

  private slots:
    void wholeTextChangesShareTheStrings();
    void historyKeepsAFixedBudget_data();
    void historyKeepsAFixedBudget();
};

void TestEditBuffer::wholeTextChangesShareTheStrings()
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

// The history holds 256 MiB, 134217728 UTF-16 units, whatever the size of the text: typed "ab"
// and seven pastes of 16 Mi units each (117440514 units) stay undoable; an eighth paste
// (134217730 units) pushes the typing out. The pastes share one string, so the test holds little.
void TestEditBuffer::historyKeepsAFixedBudget_data()
{
    QTest::addColumn<int>("pastes");
    QTest::addColumn<bool>("typingUndoable");
    QTest::newRow("withinTheBudget") << 7 << true;
    QTest::newRow("twoUnitsOverIt") << 8 << false;
}

void TestEditBuffer::historyKeepsAFixedBudget()
{
    QFETCH(int, pastes);
    QFETCH(bool, typingUndoable);
    EditBuffer buffer;
    buffer.insert(u"a"_s);
    buffer.insert(u"b"_s);
    const QString pasted(16 << 20, u'x');
    for (int paste = 0; paste < pastes; ++paste) {
        buffer.separate();
        buffer.insert(pasted);
    }
    int pastesUndone = 0;
    while (buffer.text().size() > 2 && !buffer.undo().empty()) {
        ++pastesUndone;
    }
    QCOMPARE(pastesUndone, pastes);
    QCOMPARE(buffer.text().toString(), u"ab"_s);
    QCOMPARE(!buffer.undo().empty(), typingUndoable);
    QCOMPARE(buffer.text().toString(), typingUndoable ? QString() : u"ab"_s);
}

QTEST_APPLESS_MAIN(TestEditBuffer)

#include "tst_editbuffer.moc"
