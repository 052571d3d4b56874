#include "core/log_file.h"

namespace kvist {

Text decodeLogFile(std::string_view bytes) {
    // Line ends are folded in place, in the one buffer the decoding made: a
    // file opened may be tens of megabytes, and the window waits for this.
    Text out = decodeCp1252(bytes);
    const std::size_t n = out.size();
    std::size_t j = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = out[i];
        if (c == u'\r') {
            out[j++] = u'\n';
            if (i + 1 < n && out[i + 1] == u'\n')
                ++i;
        } else {
            out[j++] = c;
        }
    }
    out.resize(j);
    return out;
}

std::string encodeLogFile(TextView text) {
    // Sized once and filled by index: this runs for the whole log whenever
    // the backup copy is written whole.
    const auto isBreak = [](char16_t c) { return c == u'\n' || c == u'\u2029'; };
    std::size_t breaks = 0;
    for (char16_t c : text)
        breaks += isBreak(c) ? 1 : 0;
    std::string out(text.size() + breaks, '\0');
    std::size_t j = 0;
    for (char16_t c : text) {
        if (isBreak(c)) {
            out[j++] = '\r';
            out[j++] = '\n';
        } else {
            out[j++] = c < 0x80 ? static_cast<char>(c) : encodeCp1252Char(c);
        }
    }
    return out;
}

} // namespace kvist
