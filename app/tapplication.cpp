#include "app/tapplication.h"

#include "app/terrordialog.h"
#include "core/exception.h"
#include "ui/controls/pngpicture.h"
#include "ui/controls/thandlerguard.h"

#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QStyle>

#include <array>
#include <cstdlib>

TApplication *Application = nullptr;

namespace {

// Our own scaling of the layout is the only one: Qt must not scale on top of it.
int &WithoutAutomaticScaling(int &argc)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return argc;
}

QString MessageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &exception) {
        const std::string &message = exception.Message();
        return QString::fromUtf8(message.data(), qsizetype(message.size()));
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The window icon carries the drawings that best fit the style's small and large icon sizes,
// the ones title bars and task switchers show; the larger drawings serve the installed theme
// icon. Decoded, they would cost the running program over a megabyte.
QIcon ApplicationIcon()
{
    static constexpr std::array drawnSizes{16, 32, 48, 64, 128, 256};
    QIcon icon;
    for (const QStyle::PixelMetric metric : {QStyle::PM_SmallIconSize, QStyle::PM_LargeIconSize}) {
        const int size = NearestDrawnSize(drawnSizes, QApplication::style()->pixelMetric(metric));
        if (!icon.availableSizes().contains(QSize(size, size))) {
            icon.addPixmap(ReadPngPicture(QStringLiteral(":/icons/elementsuche_%1.png").arg(size)));
        }
    }
    return icon;
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(WithoutAutomaticScaling(argc), argv),
      m_title(TitleFromPath(applicationFilePath()))
{
    Application = this;
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    m_forms.clear();
    Application = nullptr;
}

QString TApplication::TitleFromPath(const QString &executablePath)
{
    return QFileInfo(executablePath).completeBaseName();
}

void TApplication::Initialize()
{
    setApplicationName(m_title);
    setDesktopFileName(QStringLiteral(ELEMENTSUCHE_APP_ID));
    setWindowIcon(ApplicationIcon());
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    if (!m_mainForm) {
        m_mainForm = form.get();
        connect(m_mainForm, &TForm::Closed, this, &TApplication::Terminate);
    }
    m_forms.push_back(std::move(form));
}

void TApplication::FinishCreation(TForm *form)
{
    form->DoCreate();
    try {
        THandlerGuard::RethrowPending();
    } catch (...) {
        HandleException(std::current_exception());
    }
    if (m_scaled) {
        form->ScaleToMonitor();
    }
}

void TApplication::Run()
{
    if (m_terminated) {
        return;
    }
    if (m_mainForm) {
        if (m_scaled) {
            m_mainForm->ScaleToMonitor();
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
        THandlerGuard::RethrowPending();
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
    if (ShowErrorDialog(error)) {
        Terminate();
    }
}

int TApplication::HandleEntryException(const std::exception_ptr &error)
{
    return ShowErrorDialog(error) ? 0 : EntryErrorExitCode;
}

bool TApplication::ShowErrorDialog(const std::exception_ptr &error)
{
    m_errorDialogOpen = true;
    const QPointer<QWidget> activeWindowBefore = activeWindow();
    const QPointer<QWidget> focusBefore = focusWidget();
    if (m_mainForm) {
        m_mainForm->setEnabled(false);
    }

    TErrorDialog dialog(m_title, MessageOf(error));
    dialog.exec();

    if (m_mainForm) {
        m_mainForm->setEnabled(true);
    }
    if (activeWindowBefore) {
        activeWindowBefore->activateWindow();
    }
    if (focusBefore && focusBefore->isEnabled()) {
        focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    }
    m_errorDialogOpen = false;
    return dialog.AbortChosen();
}
