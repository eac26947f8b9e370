// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The message the search box's parser gives for a text that is no integer.
QString invalidIntegerMessage(const QString &text);
// That message as the error dialog shows it for a text that could turn the direction of the
// sentence around it (a right-to-left letter or mark, an override): the sentence marked as left to
// right, the quoted text an isolate of its own.
QString isolatedInvalidIntegerMessage(const QString &text);
// The pattern repeated to at least a mebibyte.
QByteArray mebibyteOf(const QByteArray &pattern);
// The error dialog's text around a message short enough to be shown whole, or around the
// shortened form that the test wrote out.
QString expectedReportText(const QString &shownMessage);
