// SPDX-License-Identifier: MIT
#include "expectedreport.h"

QString expectedReportText(const QString &message)
{
    QString shown = message;
    if (shown.size() > 300) {
        shown = message.first(40) + QChar(0x2026) + QStringLiteral("\r\n") + message.last(40);
    }
    if (!shown.isEmpty() && !shown.endsWith(u'.')) {
        shown += u'.';
    }
    return shown + QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                                  "Press Abort to kill the program.");
}
