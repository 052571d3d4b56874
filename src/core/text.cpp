/*
 * Converts between UTF-16 text, UTF-8 and Windows-1252, and supplies the number, column, padding,
 * case and line helpers that the log code is built on. The conversions do not throw on bad input
 * but put a replacement character in its place; strToInt is the strict one and throws
 * ConvertError. Column positions are 1-based. splitLines and joinLines are inverses except for a
 * final line break, which the caller has to remember.
 */
#include "core/text.h"

#include "core/errors.h"

#include <climits>

namespace kvist {

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves
// unassigned map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

Text fromUtf8(std::string_view s) {
    Text out;
    // Enough for any input: a sequence gives at most one unit per byte, and four bytes give two
    // units.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or an impossible lead byte costs one replacement
            // character, and decoding resumes at the next byte.
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
            // sign.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\uFFFD');
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still read. A text ending in E2 82 gives two replacement characters, one for each
            // byte.
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            // Above 0xFFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper bits
            // give D83D and lower ten bits DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(TextView text) {
    std::string out;
    // Only a starting size; characters beyond ASCII take more bytes and let the string grow.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // The reverse of the split in fromUtf8: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i consumes the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

Text decodeCp1252(std::string_view bytes) {
    Text out;
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        // Outside 0x80 to 0x9F a byte equals its Unicode value, so only that range goes through
        // the table. One byte always gives one character, which lets the output be sized
        // beforehand.
        out[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

char encodeCp1252Char(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The table is searched backwards, from character to byte: 0x20AC is at index 0 and gives
    // 0x80. The unassigned bytes map to themselves there, so every decoded byte encodes to itself
    // again.
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c)
            return static_cast<char>(0x80 + k);
    return '?';
}

bool fitsCp1252(char16_t c) {
    // '?' is also the sign of failure, so a real question mark has to be let through first.
    return c == u'?' || encodeCp1252Char(c) != '?';
}

// The result has one byte per UTF-16 unit, so a surrogate pair becomes two question marks.
std::string encodeCp1252(TextView text) {
    std::string out;
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = encodeCp1252Char(text[i]);
    return out;
}

Text toText(long long value) {
    std::string s = std::to_string(value);
    // to_string yields only ASCII digits and a minus sign, so widening each char is a correct
    // conversion.
    return Text(s.begin(), s.end());
}

// Accepts leading blanks, one sign and then digits to the very end. An empty text, a lone sign or
// a trailing blank throws, with the whole text in the error.
int strToInt(TextView text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        throw ConvertError(text);
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            throw ConvertError(text);
        value = value * 10 + (text[i] - u'0');
        // Checked at each digit, so value cannot overflow however long the text is. The limit is
        // one above INT_MAX because -2147483648 is valid; without its minus sign that number is
        // caught by the range check after the loop.
        if (value > static_cast<long long>(INT_MAX) + 1)
            throw ConvertError(text);
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        throw ConvertError(text);
    return static_cast<int>(value);
}

Text trim(TextView text) {
    return Text(trimView(text));
}

Text trimSpaces(TextView text) {
    return Text(trimSpacesView(text));
}

// Position 1 is the first character. A length that runs past the end is cut short: columns 4 on,
// nine long, of "ABCDE" give "DE".
Text columns(TextView text, int pos, int len) {
    if (pos < 1 || len <= 0)
        return {};
    std::size_t start = static_cast<std::size_t>(pos - 1);
    if (start >= text.size())
        return {};
    return Text(text.substr(start, static_cast<std::size_t>(len)));
}

// Unlike columns, a position below 1 is taken as 1 and does not give an empty text.
Text columnsFrom(TextView text, int pos) {
    if (pos < 1)
        pos = 1;
    std::size_t start = static_cast<std::size_t>(pos - 1);
    if (start >= text.size())
        return {};
    return Text(text.substr(start));
}

// Also cuts: the result has exactly width characters, which keeps the later columns of a QSO line
// in place.
Text padRight(TextView text, std::size_t width) {
    Text out(text.substr(0, width));
    out.resize(width, u' ');
    return out;
}

// Never cuts, so a number wider than its column keeps all its digits.
Text padLeft(TextView text, std::size_t width, char16_t fill) {
    if (text.size() >= width)
        return Text(text);
    return Text(width - text.size(), fill) + Text(text);
}

Text upperAscii(TextView text) {
    Text out(text);
    for (auto& c : out)
        if (isAsciiLower(c))
            c = static_cast<char16_t>(c - u'a' + u'A');
    return out;
}

char16_t upperCp1252(char16_t c) {
    // In this range capitals stand 0x20 below their small letters. 0xF7 is the division sign,
    // which would otherwise turn into the multiplication sign.
    if (isAsciiLower(c) || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    // These four have their capitals outside that pattern.
    switch (c) {
    case 0xFF:
        return 0x178; // ÿ
    case 0x153:
        return 0x152; // œ
    case 0x161:
        return 0x160; // š
    case 0x17E:
        return 0x17D; // ž
    default:
        return c;
    }
}

Text upperCp1252(TextView text) {
    Text out(text);
    for (char16_t& c : out)
        c = upperCp1252(c);
    return out;
}

// A break ends a line and does not start another: "a\n\nb\n" gives "a", "" and "b", and an empty
// text gives no lines.
std::vector<Text> splitLines(TextView text) {
    std::vector<Text> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find(u'\n', start);
        if (nl == TextView::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

Text joinLines(const std::vector<Text>& lines) {
    Text out;
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 1;
    out.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out.push_back(u'\n');
        out += lines[i];
    }
    return out;
}

// Fills each "%s" with the next argument, in order. With too few arguments the remaining "%s" stay
// as they are; surplus arguments are ignored.
Text format(TextView pattern, std::initializer_list<TextView> args) {
    Text out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's' &&
            arg != args.end()) {
            // Only the pattern is scanned, so a "%s" inside an argument, such as a file name, is
            // copied literally.
            out.append(*arg++);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

} // namespace kvist
