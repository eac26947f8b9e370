// SPDX-License-Identifier: MIT
#pragma once

#include "core/exception.h"

#include <string_view>

// The text could not be read as a search value.
class EConvertError : public Exception
{
  public:
    static EConvertError invalidInteger(std::string_view text);

  private:
    using Exception::Exception;
};
