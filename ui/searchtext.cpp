// SPDX-License-Identifier: MIT
#include "ui/searchtext.h"

#include "core/econverterror.h"
#include "core/numbertext.h"

#include <QByteArray>

#include <algorithm>
#include <string>

namespace {

// Converted a stretch at a time, each ending before a surrogate pair it would split.
constexpr qsizetype Utf8Stretch = qsizetype(1) << 16;

std::size_t utf8Size(QStringView text)
{
    std::size_t size = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (unit < 0x80) {
            size += 1;
        } else if (unit < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(unit) && at + 1 < text.size() &&
                   text[at + 1].isLowSurrogate()) {
            size += 4;
            ++at;
        } else {
            size += 3;
        }
    }
    return size;
}

void appendUtf8(std::string &bytes, QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(Utf8Stretch, text.size() - at);
        if (at + length < text.size() && text[at + length - 1].isHighSurrogate()) {
            --length;
        }
        const QByteArray stretch = text.mid(at, length).toUtf8();
        bytes.append(stretch.constData(), std::size_t(stretch.size()));
        at += length;
    }
}

} // namespace

// A text longer than any search value can be is refused before it is converted: its bytes go
// straight into the error's message, the only copy of it. Every UTF-16 unit takes at least one
// byte of UTF-8.
std::int64_t SearchText::valueOf(const QString &text)
{
    if (std::size_t(text.size()) <= LongestSearchText) {
        return ParseSearchValue(text.toStdString());
    }
    throw EConvertError::invalidInteger(
        utf8Size(text), [&text](std::string &message) { appendUtf8(message, text); });
}
