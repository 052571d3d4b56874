/*
 * Builds the keyer's command bytes, filters text down to what may be keyed and sorts each received
 * byte by its top bits. Nothing is kept between calls, so the caller must itself tell the version
 * byte from an echo.
 */
#include "keying/winkeyer_protocol.h"

#include <algorithm>
#include <cctype>

namespace kvist::winkeyer {

std::string hostOpen() {
    // The braces give a string of two characters; the zero in kAdmin does not end it.
    return {kAdmin, kHostOpen};
}

std::string hostClose() {
    return {kAdmin, kHostClose};
}

std::string setSpeed(int wpm) {
    return {kSetSpeed, static_cast<char>(std::clamp(wpm, kMinWpm, kMaxWpm))};
}

std::string keyableText(std::string_view text) {
    static constexpr std::string_view kSigns = "/?.,=+-()':\"@!&;";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        char k = ' ';
        if (std::isalnum(u) && u < 0x80)
            k = static_cast<char>(std::toupper(u));
        else if (kSigns.find(c) != std::string_view::npos)
            k = c;
        // Leading spaces vanish but one trailing space stays: " cq  sm5 " becomes "CQ SM5 ".
        if (k == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(k);
    }
    return out;
}

Report readReport(std::uint8_t byte) {
    Report r;
    r.value = byte;
    if ((byte & 0xC0) == 0xC0) {
        if (byte & 0x08) {
            r.kind = Report::Kind::Pushbutton;
            return r;
        }
        // 0xC5, for example, sets xoff and busy but not breakIn.
        r.kind = Report::Kind::Status;
        r.xoff = byte & 0x01;
        r.breakIn = byte & 0x02;
        r.busy = byte & 0x04;
        return r;
    }
    if ((byte & 0xC0) == 0x80) {
        r.kind = Report::Kind::SpeedPot;
        r.value = byte & 0x3F;
        return r;
    }
    r.kind = Report::Kind::Echo;
    return r;
}

} // namespace kvist::winkeyer
