#include "committee/log_text.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvist::committee {

namespace {

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    Text units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return toUtf8(units);
}

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

bool beginsLogLine(std::string_view line) {
    return startsWith(line, "START-OF-LOG:") || startsWith(line, "QSO:");
}

} // namespace

namespace {

// Eight bytes at a time: whether any is 0x80 or above, or any below 0x20.
// (The second test may also fire for a byte of 0xA0 and above, which only
// sends those eight bytes the slow way.)
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
inline std::uint64_t wordAt(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
inline bool anyHigh(std::uint64_t w) {
    return (w & kHigh) != 0;
}
inline bool anyBelow32(std::uint64_t w) {
    return ((w - 0x2020202020202020ull) & ~w & kHigh) != 0;
}

} // namespace

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (i + 8 <= s.size() && !anyHigh(wordAt(s.data() + i))) {
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const int extra = (c & 0xE0) == 0xC0   ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

namespace {

// Takes a byte-order mark away (UTF-16 becomes UTF-8); true when the text
// is then UTF-8 for certain.
bool takeByteOrderMark(std::string& bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
        return true;
    }
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        const bool bigEndian = bytes[0] == '\xFE';
        bytes = utf16ToUtf8(std::string_view(bytes).substr(2), bigEndian);
        return true;
    }
    return false;
}

} // namespace

// The place of the next CR or LF at or after `from`, or `n`.
inline std::size_t nextLineEnd(const char* b, std::size_t from, std::size_t n) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; from + 16 <= n; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + from));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (m != 0)
            return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(m)));
    }
#endif
    while (from < n && b[from] != '\n' && b[from] != '\r')
        ++from;
    return from;
}

LogText::LogText(std::string bytes, bool utf8, std::size_t lines) : bytes_(std::move(bytes)) {
    empty_ = bytes_.empty();
    takeByteOrderMark(bytes_);
    utf8_ = utf8;
    allAscii_ = false;
    const char* b = bytes_.data();
    const std::size_t n = bytes_.size();
    starts_.reserve(lines);
    ends_.reserve(lines);
    std::size_t start = 0;
    while (start < n && starts_.size() < lines) {
        const std::size_t end = nextLineEnd(b, start, n);
        starts_.push_back(static_cast<std::uint32_t>(start));
        ends_.push_back(static_cast<std::uint32_t>(end) | kNotAscii);
        start = end + (end + 1 < n && b[end] == '\r' && b[end + 1] == '\n' ? 2 : 1);
    }
}

LogText::LogText(std::string bytes) : bytes_(std::move(bytes)) {
    empty_ = bytes_.empty();
    utf8_ = takeByteOrderMark(bytes_);

    // One pass over the bytes: what kind of text it is, and where its
    // lines are.
    const std::size_t n = bytes_.size();
    const char* b = bytes_.data();
    std::size_t trailingNul = n;
    while (trailingNul > 0 && b[trailingNul - 1] == '\0')
        --trailingNul;
    std::size_t continuation = 0; // UTF-8 continuation bytes
    std::size_t pairs = 0;        // CR LF line ends
    std::size_t start = 0;
    std::uint32_t lineHigh = 0; // kNotAscii once the line has a byte of 128 or more
    for (std::size_t i = 0; i < n; ++i) {
        // Printable ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            const std::uint64_t w = wordAt(b + i);
            if (anyHigh(w) || anyBelow32(w))
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const auto c = static_cast<unsigned char>(b[i]);
        if (c >= 0x20) {
            if (c >= 0x80) {
                allAscii_ = false;
                lineHigh = kNotAscii;
                continuation += (c & 0xC0) == 0x80 ? 1 : 0;
            }
            continue;
        }
        if (c == '\n' || c == '\r') {
            starts_.push_back(static_cast<std::uint32_t>(start));
            ends_.push_back(static_cast<std::uint32_t>(i) | lineHigh);
            lineHigh = 0;
            if (c == '\r' && i + 1 < n && b[i + 1] == '\n') {
                ++i;
                ++pairs;
            }
            start = i + 1;
            continue;
        }
        if (c == 0 && i < trailingNul)
            innerNul_ = true;
        if (c != '\t' && c != '\f' && c != 0x1A && i < trailingNul)
            ++controls_;
    }
    if (start < n) {
        starts_.push_back(static_cast<std::uint32_t>(start));
        ends_.push_back(static_cast<std::uint32_t>(n) | lineHigh);
    }
    finalBreak_ = n > 0 && start == n;
    if (!utf8_ && !allAscii_ && validUtf8(bytes_))
        utf8_ = true;
    // The characters as decoded: a UTF-8 sequence is one (its continuation
    // bytes are not), a Windows-1252 byte one, a CR LF one line end.
    characters_ = trailingNul - pairs - (utf8_ ? continuation : 0);
}

bool LogText::ascii(std::size_t line) const {
    return (ends_[line] & kNotAscii) == 0;
}

Text LogText::line(std::size_t line) const {
    const std::string_view bytes = bytesOf(line);
    if (ascii(line)) {
        // The same characters in either encoding.
        Text out(bytes.size(), u'\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
        return out;
    }
    return utf8_ ? fromUtf8(bytes) : decodeCp1252(bytes);
}

Text LogText::text() const {
    Text out;
    for (std::size_t i = 0; i < lineCount(); ++i) {
        if (i > 0)
            out += u'\n';
        out += line(i);
    }
    if (finalBreak_)
        out += u'\n';
    return out;
}

std::optional<Text> LogText::notALog() const {
    if (empty_)
        return Text(u"tom fil");
    // Text has no NUL characters and few control characters; tab, line
    // ends, form feed and a DOS end-of-file mark are fine.
    if (innerNul_ || controls_ * 20 > characters_)
        return Text(u"binär fil, inte en logg");
    for (std::size_t i = 0; i < lineCount(); ++i)
        if (beginsLogLine(bytesOf(i)))
            return std::nullopt;
    return Text(u"inte en logg: ingen rad börjar med START-OF-LOG: eller QSO:");
}

} // namespace kvist::committee
