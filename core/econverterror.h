// SPDX-License-Identifier: MIT
#pragma once

#include "core/exception.h"

#include <cstddef>
#include <string>
#include <string_view>

// The text could not be read as a search value.
class EConvertError : public Exception
{
  public:
    static EConvertError invalidInteger(std::string_view text);
    // The same error for a text that the caller writes into the message itself, appending its
    // bytes to the string it is given (about textSize of them): a huge text is then held once.
    template <typename WriteText>
    static EConvertError invalidInteger(std::size_t textSize, WriteText writeText)
    {
        std::string message;
        message.reserve(textSize + Before.size() + After.size());
        message += Before;
        writeText(message);
        message += After;
        return EConvertError(std::move(message));
    }

  private:
    static constexpr std::string_view Before = "\"";
    static constexpr std::string_view After = "\" is an invalid integer";

    using Exception::Exception;
};
