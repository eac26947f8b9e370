// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The message the search box's parser gives for a text that is no integer.
QString invalidIntegerMessage(const QString &text);
// The pattern repeated to at least a mebibyte.
QByteArray mebibyteOf(const QByteArray &pattern);
// The error dialog's text around a message short enough to be shown whole, or around the
// shortened form that the test wrote out.
QString expectedReportText(const QString &shownMessage);
