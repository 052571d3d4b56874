// The errors a command does not handle itself. Each carries the text that the
// program's default error handler shows in its message box.
#pragma once

#include "core/text.h"

#include <exception>
#include <string>

namespace kvist {

class Error : public std::exception {
  public:
    explicit Error(Text message);
    const Text& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    Text message_;
    std::string utf8_;
};

// "'%s' is not a valid integer value"
class ConvertError : public Error {
  public:
    explicit ConvertError(TextView value);
};

// "Cannot open file "%s". %s"
class FileOpenError : public Error {
  public:
    FileOpenError(TextView fileName, TextView reason);
};

// "Cannot create file "%s". %s"
class FileCreateError : public Error {
  public:
    FileCreateError(TextView fileName, TextView reason);
};

// Any other input/output failure: the reason alone.
class FileIoError : public Error {
  public:
    using Error::Error;
};

} // namespace kvist
