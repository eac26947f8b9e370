// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The error dialog's text for a message of ASCII or other one-unit characters, written out
// from the rules apart from the dialog: a message over 300 characters shows its first
// and last 40 around an ellipsis and a line break.
QString expectedReportText(const QString &message);
