/*
 * Prepares text for the places where results are written: plain UTF-8, HTML, CSV and names of
 * report files. Control characters become U+FFFD in the first three, so a line break inside a call
 * or name cannot split a row. The append functions write at the end of the caller's string and
 * copy runs of printable ASCII directly; the rest goes through toUtf8 or is checked byte by byte.
 * File names are built the other way round, from a short list of characters that are let through.
 */
#include "committee/output_text.h"

#include <cstdint>
#include <cstring>
#include <set>

namespace kvist::committee {

namespace {

constexpr std::size_t kMaxStem = 32;

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// How many of the bytes from `at` on are printable ASCII (0x20 to 0x7E),
// eight at a time while they are.
std::size_t printableAsciiRun(std::string_view bytes, std::size_t at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    std::size_t end = at;
    for (; end + 8 <= bytes.size(); end += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + end, 8);
        // With the high bits cleared, neither sum below can carry into the next byte, as 0x7F +
        // 0x60 is 0xDF. Byte 0x1F gives 0x7F, high bit clear, and is caught; 0x20 gives 0x80 and
        // passes.
        const std::uint64_t low = w & ~kHigh;
        // A byte at or above 0x80, at 0x7F (one more sets its high bit), or
        // below 0x20 (0x60 more leaves its high bit clear).
        if (((w | (low + kOnes) | ~(low + 0x60 * kOnes)) & kHigh) != 0)
            break;
    }
    // Finds the exact end within the eight bytes that stopped the loop, and takes the last bytes
    // when fewer than eight are left.
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
           static_cast<unsigned char>(bytes[end]) < 0x7F)
        ++end;
    return end - at;
}

} // namespace

Text printable(TextView text) {
    Text out(text);
    for (char16_t& c : out)
        if (isControl(c))
            c = u'\uFFFD';
    return out;
}

void appendPrintable(std::string& out, TextView text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run of printable ASCII, as it stands.
        std::size_t run = i;
        while (run < text.size() && text[run] >= 0x20 && text[run] < 0x7F)
            ++run;
        if (run > i) {
            const std::size_t at = out.size();
            out.resize(at + (run - i));
            for (std::size_t k = i; k < run; ++k)
                out[at + (k - i)] = static_cast<char>(text[k]);
            // The loop's own ++i then lands on the first unit after the run.
            i = run - 1;
            continue;
        }
        const char16_t c = text[i];
        if (c < 0x80 && !isControl(c)) {
            out += static_cast<char>(c);
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            out += toUtf8(text.substr(i++, 2)); // a character beyond the first 65,536
        } else {
            out += toUtf8(printable(text.substr(i, 1)));
        }
    }
}

void appendPrintableUtf8(std::string& out, std::string_view utf8) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A run of printable ASCII, as it stands.
        const std::size_t run = i + printableAsciiRun(utf8, i);
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            i = run - 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(utf8[i]);
        // ASCII controls are one byte. The C1 controls, U+0080 to U+009F, are 0xC2 and a second
        // byte from 0x80 to 0x9F in UTF-8, so both bytes give way to one replacement.
        if (c < 0x20 || c == 0x7F) {
            out += kReplacement;
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            out += kReplacement; // a C1 control
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
}

// Escapes in one pass over the input, so the "&" of an entity just written is not escaped again.
// Both kinds of quote are replaced, which lets the result stand in an attribute too.
std::string html(TextView text) {
    Text out;
    out.reserve(text.size());
    for (char16_t c : printable(text)) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&#39;";
            break;
        default:
            out += c;
        }
    }
    return toUtf8(out);
}

void appendCsvText(std::string& out, TextView text) {
    // A spreadsheet takes a cell that begins with =, +, - or @ as a formula; an apostrophe in
    // front makes it text, so =1+1 is written "'=1+1". Quotes inside the field are doubled.
    out += '"';
    if (!text.empty() && (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@'))
        out += '\'';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80 && !isControl(c)) {
            if (c == u'"')
                out += '"';
            out += static_cast<char>(c);
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            out += toUtf8(text.substr(i++, 2)); // a character beyond the first 65,536
        } else {
            out += toUtf8(printable(text.substr(i, 1)));
        }
    }
    out += '"';
}

std::string csvText(TextView text) {
    std::string out;
    appendCsvText(out, text);
    return out;
}

// Leaves only capitals, digits and hyphens: "x/y" becomes "X-Y", and other characters are dropped.
Text reportFileStem(TextView call) {
    Text stem;
    for (char16_t c : call) {
        if (isAsciiLower(c))
            c = static_cast<char16_t>(c - u'a' + u'A');
        else if (c == u'/')
            c = u'-';
        if (isAsciiUpper(c) || isAsciiDigit(c) || c == u'-')
            stem += c;
    }
    const std::size_t first = stem.find_first_not_of(u'-');
    if (first == Text::npos)
        return u"STATION";
    stem = stem.substr(first, kMaxStem);
    // The cut may have left a hyphen at the end. The stem cannot become empty, as its first
    // character is not a hyphen.
    stem.erase(stem.find_last_not_of(u'-') + 1);
    return stem;
}

std::vector<Text> reportFileNames(const std::vector<Text>& calls,
                                  const std::vector<Text>& fileNames) {
    std::vector<Text> out;
    std::set<Text> taken;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        TextView from = calls[i];
        // Declared outside the branch because `from` may point into it until the stem is made.
        Text file;
        if (from.empty() && i < fileNames.size()) {
            file = fileNames[i];
            const std::size_t dot = file.rfind(u'.');
            // Only the last ending goes, and a dot in first place is kept as part of the name, so
            // ".log" does not become empty.
            if (dot != Text::npos && dot > 0)
                file.erase(dot);
            from = file;
        }
        const Text stem = reportFileStem(from);
        Text name = stem;
        // Tries X, X-2, X-3 until one is free. Stems are all capitals, so the names differ even
        // where the file system ignores case.
        for (int n = 2; !taken.insert(name).second; ++n)
            name = stem + u'-' + toText(n);
        out.push_back(name + u".txt");
    }
    return out;
}

} // namespace kvist::committee
