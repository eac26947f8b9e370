// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

namespace SearchText {

// The value a search text stands for, as ParseSearchValue reads its UTF-8; EConvertError for a
// text that is none.
std::int64_t valueOf(const QString &text);

} // namespace SearchText
