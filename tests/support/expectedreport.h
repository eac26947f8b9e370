// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The message the search box's parser gives for a text that is no integer.
QString invalidIntegerMessage(const QString &text);
// The pattern repeated to at least a mebibyte.
QByteArray mebibyteOf(const QByteArray &pattern);
// The error dialog's text for a message, written out from the rules apart from the dialog: a
// message over 300 UTF-16 units shows its first and last 40 characters as the user sees them (a
// letter with its marks, an emoji sequence), each end no longer than 160 units, around an
// ellipsis and a line break.
QString expectedReportText(const QString &message);
