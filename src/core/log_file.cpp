#include "core/log_file.h"

namespace kvist {

Text decodeLogFile(std::string_view bytes) {
    Text raw = decodeCp1252(bytes);
    Text out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char16_t c = raw[i];
        if (c == u'\r') {
            out.push_back(u'\n');
            if (i + 1 < raw.size() && raw[i + 1] == u'\n')
                ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string encodeLogFile(TextView text) {
    // Sized once and filled by index: this runs for the whole log at every
    // logged QSO (the backup copy).
    std::size_t breaks = 0;
    for (char16_t c : text)
        breaks += c == u'\n' ? 1 : 0;
    std::string out(text.size() + breaks, '\0');
    std::size_t j = 0;
    for (char16_t c : text) {
        if (c == u'\n') {
            out[j++] = '\r';
            out[j++] = '\n';
        } else {
            out[j++] = c < 0x80 ? static_cast<char>(c) : encodeCp1252Char(c);
        }
    }
    return out;
}

} // namespace kvist
