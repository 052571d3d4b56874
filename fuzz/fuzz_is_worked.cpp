// The duplicate test on arbitrary log text, call and band, against a plain
// model of it: split the text into lines, look for the call as a whole word
// after the first 100 characters, then line by line from the 15th.
//
// Input: one byte choosing the band, the call, a zero byte, the log text
// (Windows-1252, as a log file holds it). The texts are copied into buffers
// of exactly their size, so a read past either end is caught.
#include "core/log_file.h"
#include "entry/is_worked.h"
#include "exact_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using kvist::Text;
using kvist::TextView;

using Exact = kvist::fuzzing::ExactText;

// Capital of a letter of Windows-1252; other characters as they are.
char16_t upper(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 32);
    if (c == 0xFF)
        return 0x178;
    if (c == 0x153 || c == 0x161 || c == 0x17E)
        return static_cast<char16_t>(c - 1);
    return c;
}

bool letterOrDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'/' || (c >= u'A' && c <= u'Z') ||
           (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) ||
           (c >= 0x100 && c <= 0x24F);
}

bool modelWord(TextView text, TextView call, std::size_t from) {
    if (call.empty())
        return false;
    for (std::size_t i = from; i < text.size() && call.size() <= text.size() - i; ++i) {
        bool same = true;
        for (std::size_t k = 0; k < call.size() && same; ++k)
            same = upper(text[i + k]) == upper(call[k]);
        if (!same)
            continue;
        if (i > 0 && letterOrDigit(text[i - 1]))
            continue;
        if (i + call.size() < text.size() && letterOrDigit(text[i + call.size()]))
            continue;
        return true;
    }
    return false;
}

Text trimmed(TextView t) {
    std::size_t b = 0, e = t.size();
    while (b < e && t[b] <= 32)
        ++b;
    while (e > b && t[e - 1] <= 32)
        --e;
    return Text(t.substr(b, e - b));
}

bool model(TextView call, TextView text, TextView band) {
    if (call.empty() || band.empty() || !modelWord(text, call, 100))
        return false;
    std::vector<TextView> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    for (std::size_t n = 14; n < lines.size(); ++n) {
        const TextView line = lines[n];
        if (line.substr(0, 4) != u"QSO:" || line.find(call) == TextView::npos)
            continue;
        const TextView freq = line.size() > 4 ? line.substr(4, 6) : TextView();
        if (trimmed(freq) == band)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const TextView bands[] = {u"3500", u"7000", u"", u"350"};
    const TextView band = bands[static_cast<std::uint8_t>(bytes[0]) % 4];
    const std::size_t zero = bytes.find('\0', 1);
    const std::string_view callBytes =
        bytes.substr(1, zero == std::string_view::npos ? std::string_view::npos : zero - 1);
    const std::string_view logBytes =
        zero == std::string_view::npos ? std::string_view() : bytes.substr(zero + 1);

    const Exact call(kvist::decodeLogFile(callBytes));
    const Exact text(kvist::decodeLogFile(logBytes));
    const bool worked = kvist::isWorked(call.view(), text.view(), band);
    if (worked != model(call.view(), text.view(), band))
        std::abort();
    // The word test on its own, from every kind of start.
    for (const std::size_t from :
         {std::size_t{0}, std::size_t{1}, text.size / 2, text.size, text.size + 1}) {
        if (kvist::containsWord(text.view(), call.view(), from) !=
            modelWord(text.view(), call.view(), from))
            std::abort();
    }
    return 0;
}
