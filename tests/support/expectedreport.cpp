// SPDX-License-Identifier: MIT
#include "expectedreport.h"

// Builds the texts and bulk input that tests compare with or feed to the program.
QString invalidIntegerMessage(const QString &text)
{
    return u'"' + text + QStringLiteral("\" is an invalid integer");
}

QString isolatedInvalidIntegerMessage(const QString &text)
{
    return QStringLiteral("\u200E\"\u2068") + text +
           QStringLiteral("\u2069\" is an invalid integer");
}

QByteArray mebibyteOf(const QByteArray &pattern)
{
    // The division rounds down, hence the extra repeat: 3 bytes give 349526 repeats, 1048578
    // bytes. The pattern must not be empty.
    return pattern.repeated((1 << 20) / pattern.size() + 1);
}

QString expectedReportText(const QString &shownMessage)
{
    // An empty message gets no full stop.
    const bool needsFullStop = !shownMessage.isEmpty() && !shownMessage.endsWith(u'.');
    return shownMessage + (needsFullStop ? QStringLiteral(".") : QString()) +
           QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                          "Press Abort to kill the program.");
}
