#include "entry/is_worked.h"

#include "core/log_format.h"

namespace kvist {

namespace {

// The first characters of the text that the quick test passes over: the top
// of the header, which holds the own call.
constexpr std::size_t kSkippedChars = 100;
// Lines before the first one the line scan reads (the shortest header).
constexpr int kHeaderLines = 14;

// The small letter that folds to `c`, or `c` itself when there is none.
char16_t otherCase(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 0x20);
    switch (c) {
    case 0x178:
        return 0xFF;
    case 0x152:
        return 0x153;
    case 0x160:
        return 0x161;
    case 0x17D:
        return 0x17E;
    default:
        return c;
    }
}

// Offset of the first character of 0-based line `line`, or npos.
std::size_t lineStart(TextView text, int line) {
    std::size_t pos = 0;
    for (int i = 0; i < line; ++i) {
        pos = text.find(u'\n', pos);
        if (pos == TextView::npos)
            return pos;
        ++pos;
    }
    return pos;
}

} // namespace

bool isWordChar(char16_t c) {
    if (isAsciiDigit(c) || c == u'/')
        return true;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    // Latin-1 letters, and the Latin letters beyond it (Š, Œ, Ž, Ÿ, ƒ...).
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7;
    return c >= 0x100 && c <= 0x24F;
}

bool containsWord(TextView text, TextView call, std::size_t from) {
    const std::size_t m = call.size();
    const std::size_t n = text.size();
    if (m == 0 || from >= n || n - from < m)
        return false;
    Text folded(call);
    for (char16_t& c : folded)
        c = upperCp1252(c);
    // The first character is looked for in both cases without folding each
    // character of the text: this loop is where the time goes.
    const char16_t upper = folded[0];
    const char16_t lower = otherCase(upper);
    const std::size_t last = n - m;
    for (std::size_t i = from; i <= last; ++i) {
        const char16_t c = text[i];
        if (c != upper && c != lower)
            continue;
        std::size_t k = 1;
        while (k < m && upperCp1252(text[i + k]) == folded[k])
            ++k;
        if (k < m)
            continue;
        if (i > 0 && isWordChar(text[i - 1]))
            continue;
        if (i + m < n && isWordChar(text[i + m]))
            continue;
        return true;
    }
    return false;
}

bool isWorked(TextView call, TextView logText, TextView band) {
    if (call.empty() || band.empty())
        return false;
    if (!containsWord(logText, call, kSkippedChars))
        return false;

    std::size_t pos = lineStart(logText, kHeaderLines);
    while (pos != TextView::npos && pos < logText.size()) {
        const std::size_t hit = logText.find(call, pos);
        if (hit == TextView::npos)
            return false;
        const std::size_t before = hit == 0 ? TextView::npos : logText.rfind(u'\n', hit - 1);
        const std::size_t begin = before == TextView::npos ? 0 : before + 1;
        std::size_t end = logText.find(u'\n', hit);
        if (end == TextView::npos)
            end = logText.size();
        if (hit + call.size() > end) {
            // The call runs over a line break: no line holds it here.
            pos = hit + 1;
            continue;
        }
        const TextView line = logText.substr(begin, end - begin);
        if (isQsoLine(line) && trimView(fieldOf(line, QsoField::Band)) == band)
            return true;
        pos = end + 1; // the rest of this line cannot change its band
    }
    return false;
}

} // namespace kvist
