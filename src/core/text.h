// Text helpers shared by the whole core.
//
// The core keeps text as std::u16string: one UTF-16 unit per character, the
// same units the log view holds, so a position in a core text is a position
// in the editor. Files and profile records are Windows-1252; the codec below
// converts at the edge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvist {

using Text = std::u16string;
using TextView = std::u16string_view;

// ASCII or UTF-8 source text (messages, literals) as Text.
Text fromUtf8(std::string_view utf8);
// Text as UTF-8, for diagnostics and exception what().
std::string toUtf8(TextView text);

// Windows-1252 bytes to text and back. Every byte maps to one character
// (the five unassigned bytes to the C1 controls of the same value, as the
// Windows conversion does), so any file reads and writes back unchanged.
// Characters the code page cannot hold are written as '?'.
Text decodeCp1252(std::string_view bytes);
std::string encodeCp1252(TextView text);
char encodeCp1252Char(char16_t c);
// Whether the code page holds the character (it is written as itself).
bool fitsCp1252(char16_t c);

// Decimal digits of a number.
Text toText(long long value);

// The number a text holds, as the program's conversions read it: leading
// blanks skipped, an optional sign, decimal digits to the end, within the
// range of a 32-bit integer. Anything else throws ConvertError naming the text.
int strToInt(TextView text);

// Characters with codes 0 to 32 removed at both ends. The view refers into
// `text`.
inline TextView trimView(TextView text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] <= 32)
        ++b;
    while (e > b && text[e - 1] <= 32)
        --e;
    return text.substr(b, e - b);
}
Text trim(TextView text);
// Only the blank (code 32) removed at both ends; tabs and other control
// characters stay. The view refers into `text`.
inline TextView trimSpacesView(TextView text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.substr(b, e - b);
}
Text trimSpaces(TextView text);

// The characters from 1-based column `pos` for `len` characters; what lies
// beyond the end of the text is simply absent.
Text columns(TextView text, int pos, int len);
// From 1-based column `pos` to the end.
Text columnsFrom(TextView text, int pos);

// Left-justified in `width` columns: blank-filled, cut after `width`.
Text padRight(TextView text, std::size_t width);
// Right-justified: filled on the left with `fill` to `width`; never cut.
Text padLeft(TextView text, std::size_t width, char16_t fill = u' ');

// a-z to A-Z; every other character unchanged.
Text upperAscii(TextView text);
// The letters of Windows-1252 to capitals: a-z, à-þ but ÷, and š, œ, ž, ÿ;
// every other character unchanged.
char16_t upperCp1252(char16_t c);
Text upperCp1252(TextView text);
// Inline: the log check runs them on every field of every QSO line.
inline bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline bool isAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
inline bool isAsciiLower(char16_t c) {
    return c >= u'a' && c <= u'z';
}
// True when every character is 0-9; true for an empty text.
inline bool allDigits(TextView text) {
    for (char16_t c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// FNV-1a over the text's units, from `basis`: names are a few characters
// long, so a short loop beats a general-purpose hash.
inline constexpr std::uint32_t kHashBasis = 2166136261u;
inline std::uint32_t hashText(TextView text, std::uint32_t basis = kHashBasis) {
    std::uint32_t h = basis;
    for (char16_t c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Lines of a text separated by '\n'. A final '\n' ends the last line and
// starts no further one; an empty text has no lines.
std::vector<Text> splitLines(TextView text);
// Lines joined by '\n', without a final line break.
Text joinLines(const std::vector<Text>& lines);

// The text with every "%s" replaced, in order, by the arguments.
Text format(TextView pattern, std::initializer_list<TextView> args);

} // namespace kvist
