// SPDX-License-Identifier: MIT
#include "core/econverterror.h"

EConvertError EConvertError::invalidInteger(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 24);
    message += '"';
    message += text;
    message += "\" is an invalid integer";
    return EConvertError(std::move(message));
}
