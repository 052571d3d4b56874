#include "keying/messages.h"

#include "core/errors.h"

namespace kvist {

namespace {

struct Field {
    TextView name;
    Text MessageValues::*value;
};

constexpr Field kFields[] = {
    {u"MYCALL", &MessageValues::ownCall}, {u"CALL", &MessageValues::call},
    {u"RST", &MessageValues::sentReport}, {u"NR", &MessageValues::sentNumber},
    {u"LOC", &MessageValues::ownLocator},
};

// The field named between braces at `open`, or null.
const Field* fieldAt(TextView pattern, std::size_t open, std::size_t& end) {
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

// Morse elements of the characters a keyer sends; '.' a dot, '-' a dash.
const char* morseOf(char16_t c) {
    static const char* const letters[] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",
                                          "....", "..",   ".---", "-.-",  ".-..", "--",   "-.",
                                          "---",  ".--.", "--.-", ".-.",  "...",  "-",    "..-",
                                          "...-", ".--",  "-..-", "-.--", "--.."};
    static const char* const digits[] = {"-----", ".----", "..---", "...--", "....-",
                                         ".....", "-....", "--...", "---..", "----."};
    if (c >= u'A' && c <= u'Z')
        return letters[c - u'A'];
    if (c >= u'a' && c <= u'z')
        return letters[c - u'a'];
    if (isAsciiDigit(c))
        return digits[c - u'0'];
    switch (c) {
    case u'?':
        return "..--..";
    case u'/':
        return "-..-.";
    case u'=':
        return "-...-";
    case u'.':
        return ".-.-.-";
    case u',':
        return "--..--";
    case u'+':
        return ".-.-.";
    case u'-':
        return "-....-";
    default:
        return nullptr;
    }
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

int morseMillis(TextView text, int wpm) {
    // Units: a dot 1, a dash 3, 1 between the elements of a character, 3
    // between characters, 7 between words.
    long long units = 0;
    bool afterCharacter = false;
    for (char16_t c : text) {
        if (c == u' ') {
            units += afterCharacter ? 4 : 7; // 3 of the 7 came with the character
            afterCharacter = false;
            continue;
        }
        const char* m = morseOf(c);
        if (!m)
            continue;
        for (const char* e = m; *e; ++e)
            units += (*e == '.' ? 1 : 3) + 1;
        units += 2; // with the element gap above, 3 after the character
        afterCharacter = true;
    }
    return static_cast<int>(units * 1200 / clampWpm(wpm));
}

} // namespace kvist
