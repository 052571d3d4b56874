#include "committee/call_history.h"

#include <map>

namespace kvist::committee {

namespace {

struct Entry {
    Text locator;
    Text name;
    std::map<Text, int> copied; // locators others copied, how often
};

// A field of the file: no comma, no control character.
Text field(TextView t) {
    Text out = trim(t);
    for (char16_t& c : out)
        if (c == u',' || c < u' ' || (c >= 0x7F && c <= 0x9F))
            c = u' ';
    return out;
}

// Only what looks like a call goes to another program: capitals, digits and
// "/", with a letter and a digit.
bool callLike(TextView call) {
    bool letter = false, digit = false;
    for (char16_t c : call) {
        letter = letter || isAsciiUpper(c);
        digit = digit || isAsciiDigit(c);
        if (!isAsciiUpper(c) && !isAsciiDigit(c) && c != u'/')
            return false;
    }
    return letter && digit;
}

} // namespace

std::string callHistory(const Results& r) {
    std::map<Text, Entry> calls;
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        const StationLog& log = r.logs[l];
        if (log.call.empty())
            continue;
        Entry& e = calls[log.call];
        e.name = log.name;
        for (const QsoRecord& q : log.qsos)
            if (q.scored) {
                e.locator = Text(log.nameOf(q.ownLocator));
                break;
            }
    }
    for (std::size_t l = 0; l < r.logs.size(); ++l)
        for (std::size_t q = 0; q < r.logs[l].qsos.size(); ++q) {
            const QsoRecord& line = r.logs[l].qsos[q];
            if (r.verdicts[l][q].outcome == Outcome::Unverified &&
                line.receivedLocator != kEmptyName)
                ++calls[Text(r.logs[l].nameOf(line.call))]
                      .copied[Text(r.logs[l].nameOf(line.receivedLocator))];
        }

    std::string out = "!!Order!!,Call,Loc1,Name\r\n";
    for (auto& [call, e] : calls) {
        if (!callLike(call))
            continue;
        // A station's own locator, else the one most logs copied (the first
        // in order of those copied as often).
        Text locator = e.locator;
        if (locator.empty()) {
            int most = 0;
            for (const auto& [copied, n] : e.copied)
                if (n > most) {
                    most = n;
                    locator = copied;
                }
        }
        out += toUtf8(field(call)) + ',' + toUtf8(field(locator)) + ',' + toUtf8(field(e.name)) +
               "\r\n";
    }
    return out;
}

} // namespace kvist::committee
