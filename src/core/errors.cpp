/*
 * Each constructor fills its message pattern and hands the finished text to Error.
 */
#include "core/errors.h"

namespace kvist {

// utf8_ is made from the member, since the parameter is already moved from; message_ must
// therefore stay declared first.
Error::Error(Text message) : message_(std::move(message)), utf8_(toUtf8(message_)) {}

ConvertError::ConvertError(TextView value)
    : Error(format(u"'%s' is not a valid integer value", {value})) {}

FileOpenError::FileOpenError(TextView fileName, TextView reason)
    : Error(format(u"Cannot open file \"%s\". %s", {fileName, reason})) {}

FileCreateError::FileCreateError(TextView fileName, TextView reason)
    : Error(format(u"Cannot create file \"%s\". %s", {fileName, reason})) {}

} // namespace kvist
