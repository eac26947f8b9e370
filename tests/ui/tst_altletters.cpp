// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "form1driver.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/controls/edit/tedit.h"
#include "ui/controls/grid/tstringgrid.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Alt with a letter is a mnemonic or nothing, whichever control has the focus.
class TstAltLetters : public QObject
{
    Q_OBJECT

  private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees a
    // window that an earlier one has changed.
    void init();
    void noMnemonicTypesNothing_data();
    void noMnemonicTypesNothing();
    void enabledRetryMnemonicResetsFromTheEditBox();
    void enabledCloseMnemonicClosesFromTheEditBox();

  private:
    void focusAndWait(QWidget *control);
    std::unique_ptr<Form1Driver> m_driver;
};

void TstAltLetters::init()
{
    m_driver = std::make_unique<Form1Driver>();
    TForm1 *form = m_driver->form();
    // The widgets can take keyboard focus only in an active window. If the window never becomes
    // active, the check fails here and QtTest skips the test function.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

// Focus may arrive after setFocus() returns, so this polls for it. A failed wait returns from this
// helper only, and the caller runs on in a test already marked as failed.
void TstAltLetters::focusAndWait(QWidget *control)
{
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
}

void TstAltLetters::noMnemonicTypesNothing_data()
{
    QTest::addColumn<bool>("searchedFirst");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("state");

    // Both constants have the flags type of the "modifiers" column. A bare Qt::AltModifier is a
    // plain enum value, and QtTest rejects data whose type differs from its column's.
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
    QTest::newRow("start, edit box, Alt+R with Retry disabled")
        << false << "Edit1" << Qt::Key_R << alt << "0 1 0 ???";
    QTest::newRow("start, edit box, Alt+Shift+R")
        << false << "Edit1" << Qt::Key_R << altShift << "0 1 0 ???";
    QTest::newRow("start, edit box, Alt+X") << false << "Edit1" << Qt::Key_X << alt << "0 1 0 ???";
    QTest::newRow("start, edit box, Alt+1") << false << "Edit1" << Qt::Key_1 << alt << "0 1 0 ???";
    QTest::newRow("start, fill button, Alt+R")
        << false << "BitBtn3" << Qt::Key_R << alt << "0 1 0 ???";
    // The state "0 0 1 JA" follows from searching for a value taken from the grid itself, which is
    // sure to be found.
    QTest::newRow("after a search, edit box, Alt+S")
        << true << "Edit1" << Qt::Key_S << alt << "0 0 1 JA";
    QTest::newRow("after a search, edit box, Alt+X")
        << true << "Edit1" << Qt::Key_X << alt << "0 0 1 JA";
    QTest::newRow("after a search, grid, Alt+Z")
        << true << "StringGrid1" << Qt::Key_Z << alt << "0 0 1 JA";
}

void TstAltLetters::noMnemonicTypesNothing()
{
    QFETCH(bool, searchedFirst);
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, state);
    TForm1 *form = m_driver->form();
    if (searchedFirst) {
        m_driver->fill();
        m_driver->search(form->StringGrid1->Cells(1, 1));
    }
    // Read only now, because the search above leaves its own text in the edit box.
    const QString text = form->Edit1->text();
    auto *control = form->findChild<QWidget *>(focus);
    focusAndWait(control);

    QTest::keyClick(control, key, modifiers);
    QCOMPARE(form->Edit1->text(), text);
    QCOMPARE(m_driver->State(), state);
    QVERIFY(form->isVisible());
    QCOMPARE(QApplication::focusWidget(), control);
}

void TstAltLetters::enabledRetryMnemonicResetsFromTheEditBox()
{
    TForm1 *form = m_driver->form();
    m_driver->fill();
    m_driver->search(QStringLiteral("30001"));
    focusAndWait(form->Edit1);

    QTest::keyClick(form->Edit1, Qt::Key_R, Qt::AltModifier);
    // The button's action may come after keyClick() has returned, so the state is polled.
    QTRY_COMPARE(m_driver->State(), QStringLiteral("0 1 1 ???"));
    QCOMPARE(form->Edit1->text(), QStringLiteral("30001"));
}

void TstAltLetters::enabledCloseMnemonicClosesFromTheEditBox()
{
    TForm1 *form = m_driver->form();
    // A spy records only what is emitted after its construction, so it has to exist before the key
    // press.
    QSignalSpy closed(form, &TForm::closed);
    focusAndWait(form->Edit1);

    QTest::keyClick(form->Edit1, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // Set before qExec(), and so before init() builds the first form.
    Application->setScaled(true);
    TstAltLetters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_altletters.moc"
