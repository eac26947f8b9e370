// SPDX-License-Identifier: MIT
#include "app/tapplication.h"

#include "app/session/desktopscale.h"
#include "app/session/displayfaults.h"
#include "app/session/sessionbus.h"
#include "core/exception.h"
#include "ui/dialogs/terrordialog.h"
#include "ui/forms/handlerguard.h"
#include "ui/forms/pngpicture.h"

#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>

TApplication *Application = nullptr;

namespace {

// A write to a pipe whose reader has gone (stderr piped into a program that has ended) fails
// instead of ending the program. An empty handler rather than SIG_IGN, which a process started
// from this one would inherit.
void surviveClosedPipes()
{
#if defined(Q_OS_UNIX)
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
#endif
}

// Decides what the toolkit is started with, before it starts: no argument of the command line,
// as the program takes none (Qt would read -style, -reverse, -qwindowgeometry ... from it), and
// no scaling of Qt's own on top of the layout's: the desktop's scale reaches it as a font
// resolution only.
int &prepareStart(int &argc, char **argv)
{
    static int programNameOnly = 0;
    programNameOnly = std::min(argc, 1);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    surviveClosedPipes();
    DesktopScale::moveIntoFontDpi();
    SessionBus::neverAutolaunch();
    SessionBus::leaveAccessibilityToQt();
    DisplayFaults::watch(TApplication::titleFromPath(TApplication::startedAs(argc, argv)),
                         TApplication::EntryErrorExitCode);
    return programNameOnly;
}

QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &exception) {
        return TErrorDialog::messageFromUtf8(exception.message());
    } catch (const std::exception &exception) {
        return TErrorDialog::messageFromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The window icon carries the drawings that best fit the style's small and large icon sizes,
// the ones title bars and task switchers show; the larger drawings serve the installed theme
// icon. Decoded, they would cost the running program over a megabyte.
QIcon applicationIcon()
{
    static constexpr std::array drawnSizes{16, 32, 48, 64, 128, 256};
    QIcon icon;
    for (const QStyle::PixelMetric metric : {QStyle::PM_SmallIconSize, QStyle::PM_LargeIconSize}) {
        const int size = nearestDrawnSize(drawnSizes, QApplication::style()->pixelMetric(metric));
        if (!icon.availableSizes().contains(QSize(size, size))) {
            icon.addPixmap(readPngPicture(QStringLiteral(":/icons/elementsuche_%1.png").arg(size)));
        }
    }
    return icon;
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(prepareStart(argc, argv), argv)
{
    DisplayFaults::startUpDone();
    const QString calledAs = startedAs(argc, argv);
    m_title = titleFromPath(calledAs.isEmpty() ? applicationFilePath() : calledAs);
    Application = this;
    setQuitOnLastWindowClosed(false);
    installNativeEventFilter(&m_destroyedWindowCloser);
}

TApplication::~TApplication()
{
    m_forms.clear();
    Application = nullptr;
    // The toolkit's connection to the display ends with the base class.
    DisplayFaults::stopWatching();
}

QString TApplication::startedAs(int argc, char **argv)
{
    const QString first = argc > 0 && argv[0] ? QString::fromLocal8Bit(argv[0]) : QString();
    return fileNameOf(first).isEmpty() ? QString() : first;
}

QString TApplication::fileNameOf(const QString &path)
{
    const QString portable = QDir::fromNativeSeparators(path);
    return portable.sliced(portable.lastIndexOf(u'/') + 1);
}

QString TApplication::titleFromPath(const QString &path)
{
    const QString name = fileNameOf(path);
    const qsizetype extension = name.lastIndexOf(u'.');
    return extension < 0 ? name : name.first(extension);
}

void TApplication::Initialize()
{
    setApplicationName(m_title);
    setDesktopFileName(QStringLiteral(ELEMENTSUCHE_APP_ID));
    setWindowIcon(applicationIcon());
}

void TApplication::adoptForm(std::unique_ptr<TForm> form)
{
    if (!m_mainForm) {
        m_mainForm = form.get();
        connect(m_mainForm, &TForm::closed, this, &TApplication::Terminate);
    }
    m_forms.push_back(std::move(form));
}

void TApplication::finishCreation(TForm *form)
{
    form->doCreate();
    try {
        HandlerGuard::rethrowPending();
    } catch (...) {
        HandleException(std::current_exception());
    }
    if (m_scaled) {
        form->scaleToMonitor();
    }
}

void TApplication::Run()
{
    if (m_terminated) {
        return;
    }
    if (m_mainForm) {
        if (m_scaled) {
            m_mainForm->scaleToMonitor();
        }
        m_mainForm->show();
        m_mainForm->raise();
        m_mainForm->activateWindow();
    }
    exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    quit();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
        HandlerGuard::rethrowPending();
    } catch (...) {
        HandleException(std::current_exception());
    }
    return handled;
}

void TApplication::HandleException(const std::exception_ptr &error)
{
    if (m_errorDialogOpen) {
        // A second error while the first is being reported: end at once, no second dialog.
        std::_Exit(0);
    }
    if (showErrorDialog(error)) {
        Terminate();
    }
}

int TApplication::handleEntryException(const std::exception_ptr &error)
{
    return showErrorDialog(error) ? 0 : EntryErrorExitCode;
}

void TApplication::restoreFocus(QWidget *focusBefore)
{
    if (focusBefore && focusBefore->isEnabled()) {
        focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    } else if (m_mainForm && m_mainForm->isVisible()) {
        // No control had the focus, or the one that had it can no longer take it: the window
        // keeps the focus itself. Left without one, it would hand it to its first control
        // when it is activated.
        m_mainForm->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool TApplication::showErrorDialog(const std::exception_ptr &error)
{
    m_errorDialogOpen = true;
    const QPointer<QWidget> activeWindowBefore = activeWindow();
    // The window's own focus child: the control that has the focus while the window is active.
    const QPointer<QWidget> focusBefore = m_mainForm ? m_mainForm->focusWidget() : focusWidget();
    if (m_mainForm) {
        m_mainForm->setEnabled(false);
    }

    // The box belongs to the main window, as a QMessageBox would: it opens where that box would
    // (centred on the window, where the compositor leaves the place to the program) and stays
    // above it. A window not yet shown has no place to be centred on.
    TErrorDialog dialog(m_title, messageOf(error),
                        m_mainForm && m_mainForm->isVisible() ? m_mainForm : nullptr);
    dialog.exec();

    if (m_mainForm) {
        m_mainForm->setEnabled(true);
    }
    if (activeWindowBefore) {
        activeWindowBefore->activateWindow();
    }
    restoreFocus(focusBefore);
    m_errorDialogOpen = false;
    return dialog.abortChosen();
}
