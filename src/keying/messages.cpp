/*
 * Turns a message pattern into the text to send: messageValues() takes trimmed values from a QSO,
 * and fillMessage() puts them in place of the fields and then tidies the whole.
 */
#include "keying/messages.h"

#include "core/errors.h"

namespace kvist {

namespace {

struct Field {
    TextView name;
    Text MessageValues::*value;
};

// Names must stand in capitals here, as fieldAt() raises the typed name before comparing.
constexpr Field kFields[] = {
    {u"MYCALL", &MessageValues::ownCall}, {u"CALL", &MessageValues::call},
    {u"RST", &MessageValues::sentReport}, {u"NR", &MessageValues::sentNumber},
    {u"LOC", &MessageValues::ownLocator},
};

// The field named between braces at `open`, or null.
const Field* fieldAt(TextView pattern, std::size_t open, std::size_t& end) {
    // In "{{CALL}" the first brace yields the name "{CALL", which matches nothing and is kept as
    // typed; the second yields CALL. `end` is set only on a match.
    const std::size_t close = pattern.find(u'}', open + 1);
    if (close == TextView::npos)
        return nullptr;
    const Text name = upperAscii(pattern.substr(open + 1, close - open - 1));
    for (const Field& f : kFields)
        if (name == f.name) {
            end = close + 1;
            return &f;
        }
    return nullptr;
}

} // namespace

MessageValues messageValues(const Qso& row) {
    MessageValues v;
    v.ownCall = trim(row.ownCall);
    v.call = trim(row.call);
    v.sentReport = trim(row.sentReport);
    try {
        v.sentNumber = trim(serialText(row.sentNumber));
    } catch (const ConvertError&) {
        v.sentNumber = trim(row.sentNumber);
    }
    v.ownLocator = trim(row.ownLocator);
    return v;
}

Text fillMessage(TextView pattern, const MessageValues& values) {
    Text filled;
    filled.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == u'{') {
            std::size_t end = 0;
            if (const Field* f = fieldAt(pattern, i, end)) {
                filled += values.*(f->value);
                // Jumps past the closing brace, so braces inside a filled-in value are not read as
                // fields.
                i = end;
                continue;
            }
        }
        filled += pattern[i];
        ++i;
    }
    // Capitals, one blank between words, no control characters.
    Text text;
    text.reserve(filled.size());
    // Tidied after filling, as an empty value leaves blanks behind: "NR {NR} {NR}" without a
    // number becomes "NR" and two blanks, then "NR".
    for (char16_t c : upperCp1252(filled)) {
        if (c < u' ' || c == 0x7F)
            continue;
        if (c == u' ' && (text.empty() || text.back() == u' '))
            continue;
        text += c;
    }
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

std::array<Text, kMessageCount> defaultCwMessages() {
    // The position is the message index, so kExchangeMessage and kThanksMessage depend on this
    // order.
    return {
        u"CQ TEST {MYCALL} {MYCALL} TEST", // F3
        u"{MYCALL}",                       // F4
        u"{CALL} {RST} {NR} {LOC}",        // F5: the exchange
        u"TU {MYCALL}",                    // F6: thanks, and the next one may call
        u"NR {NR} {NR}",                   // F7
        u"LOC {LOC} {LOC}",                // F8
        u"?",                              // F9
        u"{CALL}",                         // F10
        u"AGN",                            // F11
        u"",                               // F12
    };
}

} // namespace kvist
