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
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char16_t c : text) {
        if (c == u'\n') {
            out.push_back('\r');
            out.push_back('\n');
        } else {
            out.push_back(encodeCp1252Char(c));
        }
    }
    return out;
}

} // namespace kvist
