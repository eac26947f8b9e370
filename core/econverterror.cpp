// SPDX-License-Identifier: MIT
#include "core/econverterror.h"

// Hands a text already in memory to the template overload as a writer.
EConvertError EConvertError::invalidInteger(std::string_view text)
{
    return invalidInteger(text.size(), [text](std::string &message) { message += text; });
}
