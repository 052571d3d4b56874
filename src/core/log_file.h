// The file form of a log: Windows-1252, one byte per character, lines
// separated by CR LF, no byte-order mark.
#pragma once

#include "core/text.h"

#include <string>
#include <string_view>

namespace kvist {

// File bytes to log text. CR LF, a lone LF and a lone CR each end a line and
// become '\n'. A final line break is kept in the text (the log view shows it
// as nothing), so a file written back is the same, byte for byte.
Text decodeLogFile(std::string_view bytes);

// Log text to file bytes: every '\n' becomes CR LF, characters Windows-1252.
// The paragraph separator U+2029, which ends a line in the log view's own
// text, is a line break too.
std::string encodeLogFile(TextView text);

} // namespace kvist
