// SPDX-License-Identifier: MIT
#include "ui/dialogs/terrordialog.h"

#include "ui/dialogs/wrapanywheretextarea.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBoundaryFinder>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// Characters kept of each end of a shortened message: a line of them fits even an
// 800 pixel screen, where the box would otherwise take the screen's whole width and
// its frame would stick out.
constexpr int ShownEndLength = 40;
// A pile of combining marks counts as one character; this keeps it from making the
// shortened text long again.
constexpr qsizetype MaxEndUnits = 4 * ShownEndLength;
// Read before the tail so that the characters it ends with are seen whole (a flag, an emoji
// sequence).
constexpr qsizetype TailContextUnits = 2 * MaxEndUnits;
// What the shortening reads of each end of a message.
constexpr qsizetype HeadUnits = MaxEndUnits + 1;
constexpr qsizetype TailUnits = MaxEndUnits + TailContextUnits;

// Bytes of UTF-8 that read as at least so many UTF-16 units: no byte sequence, valid or not,
// gives fewer than one unit per four bytes; four more for a character cut at the end.
constexpr std::size_t bytesHolding(qsizetype units)
{
    return 4 * std::size_t(units) + 4;
}

// The message box's width limits and the room it gives its title bar, in pixels at the
// toolkit's base resolution: at another resolution the toolkit scales them with the whole box.
// Up to the soft limit the text stays unwrapped; beyond, it wraps, and the box widens up to the
// hard limit for its longest word. A screen no wider than SmallScreenWidth lends the box all of
// its width.
constexpr int ToolkitBaseDpi = 96;
constexpr int SoftWidthLimit = 500;
constexpr int HardWidthLimit = 1000;
constexpr int HardLimitScreenMargin = 480;
constexpr int SmallScreenWidth = 1024;
constexpr int TitleBarExtra = 50;

// Walks ShownEndLength characters from where the finder stands, the way `step` goes.
// Cuts fall between the characters the user sees, never inside a surrogate pair, a
// letter with its marks, or an emoji sequence.
qsizetype walk(QTextBoundaryFinder &characters, qsizetype (QTextBoundaryFinder::*step)())
{
    const qsizetype from = characters.position();
    qsizetype cut = from;
    for (int count = 0; count < ShownEndLength; ++count) {
        const qsizetype next = (characters.*step)();
        if (std::abs(next - from) > MaxEndUnits) {
            break;
        }
        cut = next;
    }
    return cut;
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

constexpr QChar LeftToRightMark(0x200E);
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

bool isIsolateInitiator(QChar::Direction direction)
{
    return direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI;
}

// A text without these lays out the same inside an English sentence as on its own.
bool turnsDirection(char32_t character)
{
    switch (QChar::direction(character)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirPDI:
        return true;
    default:
        return isIsolateInitiator(QChar::direction(character));
    }
}

// The piece as a direction run of its own, taking its direction from its first strong character.
// Its closing PDI ends every embedding and override the piece leaves open. The piece's own
// isolates are paired within it: a PDI of its own that closes nothing would close this isolate
// early, and one it leaves open would take the closing PDI; on their own, the first does nothing
// and the second ends with the piece's line.
QString isolated(QStringView piece)
{
    QString result(FirstStrongIsolate);
    int open = 0;
    for (const QChar character : piece) {
        if (isIsolateInitiator(character.direction())) {
            ++open;
        } else if (character.direction() == QChar::DirPDI) {
            if (open == 0) {
                continue;
            }
            --open;
        }
        result += character;
    }
    return result + QString(open + 1, PopDirectionalIsolate);
}

} // namespace

TErrorDialog::TErrorDialog(const QString &title, const QString &message, QWidget *parent)
    : QMessageBox(parent)
{
    setWindowTitle(title);
    setIcon(QMessageBox::Critical);
    // The message quotes what the user typed: it must never be read as markup.
    setTextFormat(Qt::PlainText);
    setText(textFor(withQuotationIsolated(shownMessage(message))));
    // One role for both: the desktop's rule for ordering buttons by role (Abort first on
    // GNOME and macOS) must not swap them. The order is OK, then Abort, everywhere.
    m_ok = addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    m_abort = addButton(QStringLiteral("Abort"), QMessageBox::ActionRole);
    setDefaultButton(m_ok);
    setEscapeButton(m_ok);
    answerKeysOfBlockedWindows();
    scaleIcon();
    scaleButtons();
}

QLabel *TErrorDialog::messageLabel() const
{
    return findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

qreal TErrorDialog::scale() const
{
    return logicalDpiX() / qreal(ToolkitBaseDpi);
}

void TErrorDialog::scaleIcon()
{
    // The message box shows its icon as large as at 96 dpi. The style's larger drawing of it is
    // sharper than the small one enlarged, where it has one.
    auto *iconLabel = findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    const QSize size = iconLabel->pixmap().deviceIndependentSize().toSize() * scale();
    QPixmap picture =
        style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size);
    if (picture.size() != size) {
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    iconLabel->setPixmap(picture);
}

void TErrorDialog::scaleButtons()
{
    // The style gives a button with a caption a least width fixed in pixels for 96 dpi.
    QStyleOptionButton option;
    option.initFrom(m_ok);
    option.text = m_ok->text();
    const int leastWidth =
        style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), m_ok).width();
    for (QPushButton *button : {m_ok, m_abort}) {
        button->setMinimumWidth(qRound(leastWidth * scale()));
    }
}

void TErrorDialog::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    fitToScreen();
    // Placed on its parent as the message box places itself, now that its size is known: centred
    // where the window system lets a program place its windows (X11, Windows). On Wayland where it
    // opens is the compositor's choice, as for the message box (mutter 43 opens both below the
    // parent, not centred on it). The message box guesses the window manager's frame; where the
    // guess is short, it would stick out of the screen.
    adjustPosition(parentWidget());
    keepOnScreen(roomOnScreen());
    setAttribute(Qt::WA_Moved, false);
    // Later: the title bar that asks to minimise is still handling its click.
    connect(windowHandle(), &QWindow::windowStateChanged, this,
            &TErrorDialog::showAgainWhereHiddenOrMoved,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void TErrorDialog::showAgainWhereHiddenOrMoved(Qt::WindowState state)
{
    if (isHidden()) {
        return;
    }
    // Where the toolkit draws the title bar itself (Wayland without the compositor's
    // decorations), that bar has a minimise button whatever the window's flags say, and the
    // compositor hides the box on request (mutter 43, weston 10). The protocol has no request to
    // show it again, and nothing would show the blocked main window's user the box. A box
    // minimised with its main window stays so: the window manager shows both again.
    const QWidget *parent = parentWidget();
    const bool minimisedAlone =
        state == Qt::WindowMinimized && !(parent && parent->window()->isMinimized());
    // Restored from maximised, the box may stand where the maximised box stood: mutter 43 takes
    // the restore request up before the frame that acknowledges the maximised state, and now and
    // again left the box in the screen's corner, away from the window it belongs to. The protocol
    // tells the client no position. Shown anew, the box is placed anew, as when it opened.
    const bool restored = state == Qt::WindowNoState && m_restoredFromMaximised;
    if (minimisedAlone || restored) {
        m_restoredFromMaximised = false;
        showAnew();
    }
}

void TErrorDialog::showAnew()
{
    // The window, not the box: hiding the box would end its exec().
    QWindow *window = windowHandle();
    window->hide();
    // Shown as minimised, the window would ask the compositor to minimise it again.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
}

void TErrorDialog::answerKeysOfBlockedWindows()
{
    // A compositor that does not know the box as modal (mutter 43 on Wayland) gives the keyboard
    // to the main window when it is clicked, and the toolkit drops the keys of a window the box
    // blocks: Escape and Return, which answer OK in the box, answer it from there too. While the
    // box has the keyboard itself, its buttons take these keys as they always do (event()). The
    // shortcut is always on: the toolkit learns that the main window is active only a round trip
    // to the compositor after the keyboard's entry, and keys typed before were lost.
    m_blockedWindowKeys = new QShortcut(this);
    m_blockedWindowKeys->setKeys(
        {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_blockedWindowKeys->setContext(Qt::ApplicationShortcut);
    connect(m_blockedWindowKeys, &QShortcut::activated, m_ok, &QPushButton::click);
}

void TErrorDialog::changeEvent(QEvent *event)
{
    QMessageBox::changeEvent(event);
    // The box has one size. Where the toolkit draws the title bar itself (Wayland without the
    // compositor's decorations), that bar has a maximise button whatever the window's flags say,
    // and the compositor maximises on request: the box asks to be restored at once. Later, the
    // restored box is shown anew. At once: weston 10 ends a client that commits a frame of another
    // size than the maximised one it acknowledged, and the toolkit commits the box's own size.
    constexpr Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & sized)) {
        m_restoredFromMaximised = true;
        setWindowState(windowState() & ~sized);
    }
}

bool TErrorDialog::event(QEvent *event)
{
    // The keys of the shortcut, typed into the box itself, are its buttons' own.
    if (event->type() == QEvent::ShortcutOverride &&
        m_blockedWindowKeys->keys().contains(
            QKeySequence(static_cast<QKeyEvent *>(event)->keyCombination()))) {
        event->accept();
        return true;
    }
    // The message box sizes itself on every layout request, by limits in pixels that do not
    // grow with the resolution and for a text label that may no longer be in its grid: the
    // dialog sizes itself instead. Once the window manager has framed it, the room it has is
    // known exactly and it may grow into it: it stays on the screen as it grows.
    if (event->type() == QEvent::LayoutRequest) {
        const bool handled = QDialog::event(event);
        if (isVisible()) {
            fitToScreen();
            keepOnScreen(roomOnScreen());
        }
        return handled;
    }
    return QMessageBox::event(event);
}

TErrorDialog::Width TErrorDialog::widthAsMessageBox()
{
    const auto scaled = [this](int pixels) { return qRound(pixels * scale()); };
    const int screenWidth = screen()->availableGeometry().width();
    const int hardLimit =
        screenWidth <= scaled(SmallScreenWidth)
            ? screenWidth
            : std::min(screenWidth - scaled(HardLimitScreenMargin), scaled(HardWidthLimit));
    const int softLimit = std::min(screenWidth / 2, scaled(SoftWidthLimit));
    QLabel *label = messageLabel();
    QLayout *grid = layout();
    label->setWordWrap(false);
    grid->activate();
    Width chosen{grid->totalMinimumSize().width(), true};
    if (chosen.pixels > softLimit) {
        label->setWordWrap(true);
        grid->activate();
        chosen.pixels = std::max(softLimit, grid->totalMinimumSize().width());
        if (chosen.pixels > hardLimit) {
            chosen = {hardLimit, false};
        }
    }
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int titleWidth =
        std::min(titleMetrics.horizontalAdvance(windowTitle()) + scaled(TitleBarExtra), hardLimit);
    chosen.pixels = std::max(chosen.pixels, titleWidth);
    return chosen;
}

bool TErrorDialog::moveTextIntoScrollArea()
{
    QLabel *label = messageLabel();
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const int index = label && grid ? grid->indexOf(label) : -1;
    if (index < 0) {
        return false;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    m_textArea = new WrapAnywhereTextArea(label, this);
    grid->addWidget(m_textArea, row, column, rowSpan, columnSpan);
    m_textArea->show();
    return true;
}

QSize TErrorDialog::roomOnScreen() const
{
    const QRect area = screen()->availableGeometry();
    // Before the window manager has framed the box its frame is not known: a title bar and a
    // border as the style would draw them stand in for it.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        frame = QSize(2 * border, titleBar + 2 * border);
    }
    return area.size() - frame;
}

void TErrorDialog::fitToScreen()
{
    const QSize room = roomOnScreen();
    QLayout *grid = layout();
    if (!m_textArea) {
        const Width chosen = widthAsMessageBox();
        const QSize size(chosen.pixels, heightAt(chosen.pixels));
        const bool fits =
            chosen.wordsFit && size.width() <= room.width() && size.height() <= room.height();
        m_chosenWidth = chosen.pixels;
        if (fits || !moveTextIntoScrollArea()) {
            setFixedSize(size);
            forgetLayoutRequests();
            return;
        }
    }
    grid->activate();
    // As wide as the message box chose, as far as the screen allows; as wide as the screen where
    // the text would not fit in height.
    int width = std::min(m_chosenWidth, room.width());
    if (heightAt(width) > room.height()) {
        width = room.width();
    }
    const int height = std::min(heightAt(width), room.height());
    setFixedSize(width, height);
    grid->activate();
    m_textArea->showScrollBarWhereNeeded();
    forgetLayoutRequests();
}

int TErrorDialog::heightAt(int width) const
{
    // A text on one line has one height at every width.
    QLayout *grid = layout();
    return grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                     : grid->totalMinimumSize().height();
}

void TErrorDialog::forgetLayoutRequests()
{
    // Sizing asks for a new layout of the box it has just laid out; answered, it would size the
    // box again, and again.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

void TErrorDialog::keepOnScreen(const QSize &room)
{
    // A window's position is that of its frame.
    const QRect area = screen()->availableGeometry();
    const QSize framed = size() + (area.size() - room);
    const QPoint highest =
        area.bottomRight() + QPoint(1, 1) - QPoint(framed.width(), framed.height());
    move(std::clamp(x(), area.left(), std::max(area.left(), highest.x())),
         std::clamp(y(), area.top(), std::max(area.top(), highest.y())));
}

QString TErrorDialog::textFor(const QString &message)
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text + lineBreak + lineBreak +
           QStringLiteral("Press OK to ignore and risk data corruption.") + lineBreak +
           QStringLiteral("Press Abort to kill the program.");
}

QString TErrorDialog::shownMessage(const QString &message)
{
    if (message.size() <= MaxShownLength) {
        return message;
    }
    // Laid out in full, a megabyte on one line takes seconds and makes the box taller
    // than any screen, its buttons out of reach. Only the ends are read: finding the
    // characters of fifty megabytes would take a second of its own.
    const QStringView head = QStringView(message).first(HeadUnits);
    QTextBoundaryFinder headCharacters(QTextBoundaryFinder::Grapheme, head.data(), head.size());
    const qsizetype headEnd = walk(headCharacters, &QTextBoundaryFinder::toNextBoundary);
    const QStringView tail = QStringView(message).last(std::min(message.size(), TailUnits));
    QTextBoundaryFinder tailCharacters(QTextBoundaryFinder::Grapheme, tail.data(), tail.size());
    tailCharacters.toEnd();
    const qsizetype tailStart = message.size() - tail.size() +
                                walk(tailCharacters, &QTextBoundaryFinder::toPreviousBoundary);
    return message.first(headEnd) + u'\u2026' + QStringLiteral("\r\n") + message.sliced(tailStart);
}

QString TErrorDialog::withQuotationIsolated(const QString &message)
{
    const qsizetype start = message.indexOf(u'"') + 1;
    const qsizetype end = message.lastIndexOf(u'"');
    if (start <= 0 || end < start) {
        return message;
    }
    const QList<uint> quoted = QStringView(message).sliced(start, end - start).toUcs4();
    if (std::none_of(quoted.begin(), quoted.end(), turnsDirection)) {
        return message;
    }
    // Each line of the quotation on its own: a line break ends every run of a direction. The
    // sentence is English, and says so in front: a label (Qt 6.4) takes the direction it aligns
    // its text by from the text's first strong letter, even one inside an isolate.
    QString result = LeftToRightMark + message.first(start);
    qsizetype pieceStart = start;
    for (qsizetype i = start; i <= end; ++i) {
        if (i == end || message.at(i).direction() == QChar::DirB) {
            if (i > pieceStart) {
                result += isolated(QStringView(message).sliced(pieceStart, i - pieceStart));
            }
            result += message.at(i);
            pieceStart = i + 1;
        }
    }
    return result + message.sliced(end + 1);
}

QString TErrorDialog::messageFromUtf8(std::string_view utf8)
{
    // Read whole, a message of fifty megabytes took a hundred megabytes more and over half a
    // second. A message longer than both ends holds more than MaxShownLength units, so it is
    // shortened, and the shortening reads no further into it than these ends reach.
    const std::size_t headBytes = bytesHolding(HeadUnits);
    const std::size_t tailBytes = bytesHolding(TailUnits);
    if (utf8.size() <= headBytes + tailBytes) {
        return fromUtf8(utf8);
    }
    return fromUtf8(utf8.substr(0, headBytes)) + fromUtf8(utf8.substr(utf8.size() - tailBytes));
}

bool TErrorDialog::abortChosen() const
{
    return clickedButton() == m_abort;
}
