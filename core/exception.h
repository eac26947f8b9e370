// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>

// Base of the errors that reach the user: the message is kept as bytes, so a text
// with an embedded NUL survives up to the error report.
class Exception : public std::exception
{
  public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    const std::string &message() const { return m_message; }
    const char *what() const noexcept override { return m_message.c_str(); }

  private:
    std::string m_message;
};
