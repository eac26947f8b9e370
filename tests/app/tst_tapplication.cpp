// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "core/econverterror.h"
#include "dialoganswerer.h"
#include "ui/controls/button/tbitbtn.h"
#include "ui/dialogs/terrordialog.h"
#include "ui/forms/eresnotfound.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <functional>
#include <stdexcept>

// Stands for a window class that comes without a layout of its own.
class TLayoutlessForm : public TForm
{
    Q_OBJECT
  public:
    using TForm::TForm;
};

// The tests share the application and one main window, and run in the order declared here. A test
// that hides the window or disables the button undoes that, because the later ones need both.
class TstTApplication : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void windowIconFitsTheStyleIconSizes();
    void titleFromPath_data();
    void titleFromPath();
    void reportShowsTheDialogOverADisabledWindow_data();
    void reportShowsTheDialogOverADisabledWindow();
    void answersThatGoOn_data();
    void answersThatGoOn();
    void focusAndActivationComeBack();
    void noControlGetsTheFocusWhileNoneHasIt_data();
    void noControlGetsTheFocusWhileNoneHasIt();
    void missingLayoutNamesTheClass();

  private:
    // Set by CreateForm in initTestCase. The controls below are its children and are deleted with
    // it.
    TLayoutlessForm *m_mainForm = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
    TBitBtn *m_button = nullptr;
};

namespace {

// A window can hold the focus itself when none of its controls does, so it does not count as a
// control. A control of another window would count.
bool AControlHasTheFocus(const QWidget *window)
{
    return QApplication::focusWidget() && QApplication::focusWidget() != window;
}

// Reports an error, which must bring the dialog, and answers it.
void reportAndAnswer(DialogAnswerer::Answer answer,
                     const std::function<void(QMessageBox *)> &inspect = nullptr)
{
    bool shown = false;
    // The answer is set up before the report, because the dialog opens and is answered inside
    // HandleException. The callback writes to a local variable, which is read right after that.
    DialogAnswerer::answerNext(answer, [&](QMessageBox *box) {
        shown = true;
        if (inspect) {
            inspect(box);
        }
    });
    Application->HandleException(std::make_exception_ptr(std::runtime_error("boom")));
    // Comes before the check, since a failing QVERIFY returns at once, and the callback refers to
    // variables that end with this function.
    DialogAnswerer::forget();
    // A failure here leaves this helper only; the calling test is marked as failed but runs on.
    QVERIFY(shown);
}

} // namespace

void TstTApplication::initTestCase()
{
    Application->CreateForm(m_mainForm);
    QVERIFY(m_mainForm);
    QCOMPARE(Application->MainForm(), m_mainForm);
    // The controls are added before the window is shown: a child added to a visible window stays
    // hidden until it is shown itself.
    m_first = new QLineEdit(m_mainForm);
    m_second = new QLineEdit(m_mainForm);
    m_second->move(0, 40);
    m_button = new TBitBtn(m_mainForm);
    m_button->move(0, 80);
    m_mainForm->show();
    // Focus is given to controls of the active window, so the focus tests depend on this.
    QVERIFY(QTest::qWaitForWindowActive(m_mainForm));
}

void TstTApplication::windowIconFitsTheStyleIconSizes()
{
    Application->Initialize();
    const QIcon icon = QApplication::windowIcon();
    // 16 and 32 pixels are the small and large icon sizes at 96 dpi.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // The middle of the large picture is opaque, so the icon is not just an empty picture of the
    // right size.
    QCOMPARE(icon.pixmap(32).toImage().pixelColor(16, 16).alpha(), 255);
}

void TstTApplication::titleFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/demo"
                           << "demo";
    // Whatever follows the last dot is cut, not just "exe": "my.demo" becomes "my".
    QTest::newRow("oneExtension") << "/opt/my.demo"
                                  << "my";
    QTest::newRow("windowsExe") << "C:/Programme/demo.exe"
                                << "demo";
    QTest::newRow("twoExtensions") << "C:/Programme/my.demo.exe"
                                   << "my.demo";
    // The folder is cut before the extension is looked for; a search for the last dot in the whole
    // path would end at "/home/a".
    QTest::newRow("dottedDirectory") << "/home/a.b/elementsuche"
                                     << "elementsuche";
}

void TstTApplication::titleFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::titleFromPath(path), title);
}

void TstTApplication::reportShowsTheDialogOverADisabledWindow_data()
{
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("overTheWindow") << true;
    // As for an error in FormCreate: the window has no place on the screen yet.
    QTest::newRow("beforeTheWindowIsShown") << false;
}

// The box belongs to the main window once that is shown, and opens where the toolkit's own box
// for the same report and owner opens: centred on the window, else on the screen.
void TstTApplication::reportShowsTheDialogOverADisabledWindow()
{
    QFETCH(bool, windowShown);
    // In a corner, away from the middle of the screen.
    m_mainForm->move(0, 0);
    m_mainForm->setVisible(windowShown);
    // Runs however the test ends, also when a check returns early; a hidden window could not be
    // activated by the later tests.
    const auto showAgain = qScopeGuard([this] { m_mainForm->show(); });
    // The owner expected for the box: none while the window is hidden.
    QWidget *owner = windowShown ? m_mainForm : nullptr;
    bool inspected = false;
    DialogAnswerer::answerNext(DialogAnswerer::Answer::Ok, [&](QMessageBox *box) {
        inspected = true;
        QVERIFY(qobject_cast<TErrorDialog *>(box));
        // The application is named after the file it was started from.
        QCOMPARE(box->windowTitle(), QStringLiteral("tst_tapplication"));
        // The value looks like markup on purpose: the tag has to appear in the text unchanged.
        QCOMPARE(box->text(), QStringLiteral("\"<b>x\" is an invalid integer.\r\n\r\n"
                                             "Press OK to ignore and risk data corruption.\r\n"
                                             "Press Abort to kill the program."));
        // Both have to hold at once: the window takes no input while the box, which may be its
        // child, can still be answered.
        QVERIFY(!m_mainForm->isEnabled());
        QVERIFY(box->isEnabled());
        QCOMPARE(box->parentWidget(), owner);
        QCOMPARE(box->windowHandle()->transientParent(), owner ? owner->windowHandle() : nullptr);
        // The box to measure against. Text, icon, buttons and owner have to match those of the
        // report, because they decide its size, and the size decides where a centred box begins.
        QMessageBox plain(QMessageBox::Critical, box->windowTitle(), box->text(),
                          QMessageBox::NoButton, owner);
        // Otherwise the toolkit could take "<b>" for a tag, which would change the width of the
        // text and so the place of the box.
        plain.setTextFormat(Qt::PlainText);
        plain.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
        plain.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
        plain.show();
        QCOMPARE(box->frameGeometry(), plain.frameGeometry());
    });
    Application->HandleException(std::make_exception_ptr(EConvertError::invalidInteger("<b>x")));
    // Checks inside the callback do not run if no dialog comes, and this is what notices it.
    QVERIFY(inspected);
    QVERIFY(m_mainForm->isEnabled());
    QVERIFY(!Application->terminated());
}

void TstTApplication::answersThatGoOn_data()
{
    QTest::addColumn<DialogAnswerer::Answer>("answer");
    QTest::newRow("ok") << DialogAnswerer::Answer::Ok;
    // Escape and the close box leave the dialog without a button being pressed, and both have to
    // go on as OK does.
    QTest::newRow("escape") << DialogAnswerer::Answer::Escape;
    QTest::newRow("closeBox") << DialogAnswerer::Answer::CloseBox;
}

void TstTApplication::answersThatGoOn()
{
    QFETCH(DialogAnswerer::Answer, answer);
    reportAndAnswer(answer);
    QVERIFY(!Application->terminated());
    QVERIFY(m_mainForm->isEnabled());
}

void TstTApplication::focusAndActivationComeBack()
{
    m_mainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_mainForm));
    // The second field, not the first, so that a focus which merely went to the first control
    // would not pass as restored.
    m_second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_second);
    // The focus has to be away while the dialog is open, or its return would prove nothing.
    reportAndAnswer(DialogAnswerer::Answer::Ok,
                    [&](QMessageBox *) { QVERIFY(!m_second->hasFocus()); });
    // Activation is reported by the window system through events, possibly after the dialog is
    // gone, so this waits.
    QTRY_COMPARE(QApplication::activeWindow(), m_mainForm);
    QTRY_COMPARE(QApplication::focusWidget(), m_second);
}

void TstTApplication::noControlGetsTheFocusWhileNoneHasIt_data()
{
    QTest::addColumn<bool>("reported");
    QTest::newRow("afterAnErrorReport") << true;
    QTest::newRow("withoutOne") << false;
}

// As after a click on Suchen: the handler disables the button that has the focus, and reports.
void TstTApplication::noControlGetsTheFocusWhileNoneHasIt()
{
    QFETCH(bool, reported);
    m_mainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_mainForm));
    m_button->setEnabled(true);
    m_button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_button);
    // Qt by itself hands the focus of a disabled control to the next one in the tab order. Here
    // the two fields could take it, and neither may.
    m_button->setEnabled(false);
    QVERIFY(!AControlHasTheFocus(m_mainForm));
    if (reported) {
        reportAndAnswer(DialogAnswerer::Answer::Ok);
        QTRY_COMPARE(QApplication::activeWindow(), m_mainForm);
        // Handles the events still pending, so that a late change of focus is seen by the check.
        QCoreApplication::processEvents();
        QVERIFY(!AControlHasTheFocus(m_mainForm));
    }

    // Another window takes the activation; then the window is activated again.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // When a window becomes active, Qt looks for a control to focus if the window remembers none,
    // so this is a second moment at which a field could get it.
    m_mainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_mainForm));
    QCoreApplication::processEvents();
    QVERIFY(!AControlHasTheFocus(m_mainForm));
    // The button is shared with the other tests.
    m_button->setEnabled(true);
}

void TstTApplication::missingLayoutNamesTheClass()
{
    RequireDerivedFormResource = true;
    // Starts with a window instead of null, so that the check below shows CreateForm clearing the
    // variable when it fails.
    TLayoutlessForm *form = m_mainForm;
    try {
        Application->CreateForm(form);
        QFAIL("a window class without a layout was created");
    } catch (const EResNotFound &error) {
        // The message has to name the derived class, not TForm.
        QCOMPARE(QString::fromStdString(error.message()),
                 QStringLiteral("Form resource TLayoutlessForm not found. For resourceless forms "
                                "CreateNew constructor must be used. See the global variable "
                                "RequireDerivedFormResource."));
    }
    RequireDerivedFormResource = false;
    QCOMPARE(form, nullptr);
    // The failed creation must not replace or clear the main window.
    QCOMPARE(Application->MainForm(), m_mainForm);
}

int main(int argc, char *argv[])
{
    // Written out because the tests need a TApplication instead of the application QTEST_MAIN
    // makes. It is declared before the test object, so it exists before the first widget and is
    // destroyed last.
    TApplication application(argc, argv);
    TstTApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tapplication.moc"
