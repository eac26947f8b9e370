// SPDX-License-Identifier: MIT
#pragma once

#include "core/exception.h"

// A window class came without the layout it was built for.
class EResNotFound : public Exception
{
  public:
    using Exception::Exception;
};
