#include "app/terrordialog.h"

#include <QPushButton>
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
qsizetype Walk(QTextBoundaryFinder &characters, qsizetype (QTextBoundaryFinder::*step)())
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
    const QString shown = ShownMessage(message);
    setText(TextFor(shown));
    // The whole message stays with the box. Not as its detailed text: showing a
    // megabyte in that text box takes the better part of a minute.
    if (shown != message) {
        setAccessibleDescription(message);
    }
    m_ok = addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    m_abort = addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    setDefaultButton(m_ok);
    setEscapeButton(m_ok);
}

QString TErrorDialog::TextFor(const QString &message)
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

QString TErrorDialog::ShownMessage(const QString &message)
{
    if (message.size() <= MaxShownLength) {
        return message;
    }
    // Laid out in full, a megabyte on one line takes seconds and makes the box taller
    // than any screen, its buttons out of reach. Only the ends are read: finding the
    // characters of fifty megabytes would take a second of its own.
    const QStringView head = QStringView(message).first(MaxEndUnits + 1);
    QTextBoundaryFinder headCharacters(QTextBoundaryFinder::Grapheme, head.data(), head.size());
    const qsizetype headEnd = Walk(headCharacters, &QTextBoundaryFinder::toNextBoundary);
    const QStringView tail =
        QStringView(message).last(std::min(message.size(), MaxEndUnits + TailContextUnits));
    QTextBoundaryFinder tailCharacters(QTextBoundaryFinder::Grapheme, tail.data(), tail.size());
    tailCharacters.toEnd();
    const qsizetype tailStart = message.size() - tail.size() +
                                Walk(tailCharacters, &QTextBoundaryFinder::toPreviousBoundary);
    return message.first(headEnd) + u'\u2026' + QStringLiteral("\r\n") + message.sliced(tailStart);
}

bool TErrorDialog::AbortChosen() const
{
    return clickedButton() == m_abort;
}
