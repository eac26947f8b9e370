// SPDX-License-Identifier: MIT
#include "app/terrordialog.h"

#include "app/heightforwidthscrollarea.h"
#include "app/wrapanywherelabel.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>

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

} // namespace

TErrorDialog::TErrorDialog(const QString &title, const QString &message, QWidget *parent)
    : QMessageBox(parent)
{
    setWindowTitle(title);
    setIcon(QMessageBox::Critical);
    // The message quotes what the user typed: it must never be read as markup.
    setTextFormat(Qt::PlainText);
    const QString shown = shownMessage(message);
    setText(textFor(shown));
    // The whole message stays with the box. Not as its detailed text: showing a
    // megabyte in that text box takes the better part of a minute.
    if (shown != message) {
        setAccessibleDescription(message);
    }
    // One role for both: the desktop's rule for ordering buttons by role (Abort first on
    // GNOME and macOS) must not swap them. The order is OK, then Abort, everywhere.
    m_ok = addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    m_abort = addButton(QStringLiteral("Abort"), QMessageBox::ActionRole);
    setDefaultButton(m_ok);
    setEscapeButton(m_ok);
    showTextWrappedAnywhere();
}

void TErrorDialog::showTextWrappedAnywhere()
{
    // The box's own label stays, hidden, as the holder of the text; a label that can break
    // an unbreakable word takes its place in the layout.
    auto *own = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const int index = own && grid ? grid->indexOf(own) : -1;
    if (index < 0) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto *shown = new WrapAnywhereLabel(own->text());
    shown->setObjectName(QStringLiteral("textLabel"));
    shown->setContentsMargins(own->contentsMargins());
    own->hide();
    grid->removeWidget(own);
    // On a screen too small for all of it the text scrolls, and the buttons stay in reach.
    m_textArea = new HeightForWidthScrollArea(shown, this);
    grid->addWidget(m_textArea, row, column, rowSpan, columnSpan);
}

void TErrorDialog::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    fitToScreen();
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

int TErrorDialog::titleWidth() const
{
    // The title bar's buttons: close, maximise and minimise, each about as wide as the bar is
    // high, and as much again for the icon and the margins.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return fontMetrics().horizontalAdvance(windowTitle()) + 4 * titleBar;
}

void TErrorDialog::fitToScreen()
{
    const QSize room = roomOnScreen();
    QLayout *grid = layout();
    grid->activate();
    // As wide as the title and the text's longest line want, up to half the screen as message
    // boxes are; as wide as the screen allows where the text would not fit in height.
    const int natural = std::max(grid->totalSizeHint().width(), titleWidth());
    const int comfortable = std::max(room.width() / 2, titleWidth());
    int width = std::clamp(natural, std::min(grid->totalMinimumSize().width(), room.width()),
                           std::min(comfortable, room.width()));
    if (grid->totalHeightForWidth(width) > room.height()) {
        width = room.width();
    }
    const int height = std::min(grid->totalHeightForWidth(width), room.height());
    setFixedSize(width, height);
    grid->activate();
    if (m_textArea) {
        m_textArea->showScrollBarWhereNeeded();
    }
    keepOnScreen(room);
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
    const QStringView head = QStringView(message).first(MaxEndUnits + 1);
    QTextBoundaryFinder headCharacters(QTextBoundaryFinder::Grapheme, head.data(), head.size());
    const qsizetype headEnd = walk(headCharacters, &QTextBoundaryFinder::toNextBoundary);
    const QStringView tail =
        QStringView(message).last(std::min(message.size(), MaxEndUnits + TailContextUnits));
    QTextBoundaryFinder tailCharacters(QTextBoundaryFinder::Grapheme, tail.data(), tail.size());
    tailCharacters.toEnd();
    const qsizetype tailStart = message.size() - tail.size() +
                                walk(tailCharacters, &QTextBoundaryFinder::toPreviousBoundary);
    return message.first(headEnd) + u'\u2026' + QStringLiteral("\r\n") + message.sliced(tailStart);
}

bool TErrorDialog::abortChosen() const
{
    return clickedButton() == m_abort;
}
