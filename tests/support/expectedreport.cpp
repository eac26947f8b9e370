// SPDX-License-Identifier: MIT
#include "expectedreport.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype LongestShownWhole = 300;
constexpr int CharactersAnEnd = 40;
constexpr qsizetype MostUnitsAnEnd = 160;

// Where each character of the text begins, and where the text ends.
QList<qsizetype> characterBounds(const QString &text)
{
    QList<qsizetype> bounds{0};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype bound = characters.toNextBoundary(); bound != -1;
         bound = characters.toNextBoundary()) {
        bounds << bound;
    }
    return bounds;
}

QString shortened(const QString &message)
{
    const QList<qsizetype> bounds = characterBounds(message);
    const qsizetype last = bounds.size() - 1;
    qsizetype headEnd = 0;
    for (qsizetype i = 1; i <= std::min<qsizetype>(CharactersAnEnd, last); ++i) {
        if (bounds.at(i) > MostUnitsAnEnd) {
            break;
        }
        headEnd = bounds.at(i);
    }
    qsizetype tailStart = message.size();
    for (qsizetype i = last - 1; i >= std::max<qsizetype>(last - CharactersAnEnd, 0); --i) {
        if (message.size() - bounds.at(i) > MostUnitsAnEnd) {
            break;
        }
        tailStart = bounds.at(i);
    }
    return message.first(headEnd) + QChar(0x2026) + QStringLiteral("\r\n") +
           message.sliced(tailStart);
}

} // namespace

QString invalidIntegerMessage(const QString &text)
{
    return u'"' + text + QStringLiteral("\" is an invalid integer");
}

QByteArray mebibyteOf(const QByteArray &pattern)
{
    return pattern.repeated((1 << 20) / pattern.size() + 1);
}

QString expectedReportText(const QString &message)
{
    QString shown = message.size() > LongestShownWhole ? shortened(message) : message;
    if (!shown.isEmpty() && !shown.endsWith(u'.')) {
        shown += u'.';
    }
    return shown + QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                                  "Press Abort to kill the program.");
}
