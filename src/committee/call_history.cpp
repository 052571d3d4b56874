#include "committee/call_history.h"

#include <algorithm>

namespace kvist::committee {

namespace {

// A field of the file at the end of `out`: no comma, no control character.
void appendField(std::string& out, TextView t) {
    t = trimView(t);
    const std::size_t start = out.size();
    for (const char16_t c : t) {
        if (c >= 0x80) {
            // Beyond ASCII: the whole field through the text's own UTF-8.
            out.resize(start);
            Text field(t);
            for (char16_t& f : field)
                if (f == u',' || f < u' ' || (f >= 0x7F && f <= 0x9F))
                    f = u' ';
            out += toUtf8(field);
            return;
        }
        out += c == u',' || c < u' ' || c == 0x7F ? ' ' : static_cast<char>(c);
    }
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
    std::string out = "!!Order!!,Call,Loc1,Name\r\n";
    const auto shared = std::find_if(r.logs.begin(), r.logs.end(),
                                     [](const StationLog& log) { return log.names != nullptr; });
    if (shared == r.logs.end())
        return out;
    Names& names = *shared->names;
    // Each call heard, by its number: the station's own locator and name, or
    // for a call that sent no log the locator most logs copied.
    struct Entry {
        NameId call = kEmptyName;
        Text locator;
        Text name;
    };
    std::vector<Entry> entries;
    std::vector<std::int32_t> entryOf;
    auto entry = [&](NameId call) -> Entry& {
        if (entryOf.size() <= call)
            entryOf.resize(std::max<std::size_t>(names.size(), call + 1), -1);
        std::int32_t& at = entryOf[call];
        if (at < 0) {
            at = static_cast<std::int32_t>(entries.size());
            entries.push_back({call, {}, {}});
        }
        return entries[static_cast<std::size_t>(at)];
    };
    for (const StationLog& log : r.logs) {
        if (log.call.empty())
            continue;
        // The header's call by its number (given one when no line has it).
        Entry& e = entry(names.add(TextView(log.call)));
        e.name = log.name;
        for (const QsoRecord& q : log.qsos)
            if (q.scored) {
                e.locator = log.locatorOf(q.ownLocator);
                break;
            }
    }
    // The locators copied of each call that sent no log, call by call.
    std::vector<std::uint64_t> copied;
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        for (std::size_t q = 0; q < r.verdicts[l].size(); ++q) {
            if (r.verdicts[l][q].outcome != Outcome::Unverified)
                continue;
            const QsoRecord& line = r.logs[l].qsos[q];
            if (line.receivedLocator != kNoLocator)
                copied.push_back((static_cast<std::uint64_t>(line.call) << 32) |
                                 static_cast<std::uint32_t>(line.receivedLocator));
        }
    }
    std::sort(copied.begin(), copied.end());
    for (std::size_t i = 0; i < copied.size();) {
        const auto call = static_cast<NameId>(copied[i] >> 32);
        // The most copied; of as many, the first by its text.
        Text most;
        std::size_t mostCount = 0;
        std::size_t j = i;
        for (; j < copied.size() && (copied[j] >> 32) == call;) {
            std::size_t k = j + 1;
            while (k < copied.size() && copied[k] == copied[j])
                ++k;
            const Text locator = names.locatorText(static_cast<LocatorId>(copied[j] & 0xFFFFFFFFu));
            if (k - j > mostCount || (k - j == mostCount && locator < most)) {
                mostCount = k - j;
                most = locator;
            }
            j = k;
        }
        Entry& e = entry(call);
        if (e.locator.empty())
            e.locator = most;
        i = j;
    }
    // By call (each one ASCII, as callLike lets through): first by the first
    // eight characters in one number, the texts themselves only where those
    // are the same.
    std::vector<std::pair<std::uint64_t, const Entry*>> byCall;
    byCall.reserve(entries.size());
    for (const Entry& e : entries) {
        const TextView call = names.text(e.call);
        if (!callLike(call))
            continue;
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < 8; ++i)
            key = (key << 8) | (i < call.size() ? std::min<char16_t>(call[i], 0xFF) : 0);
        byCall.push_back({key, &e});
    }
    std::sort(byCall.begin(), byCall.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return names.text(a.second->call) < names.text(b.second->call);
    });
    for (const auto& [key, e] : byCall) {
        appendField(out, names.text(e->call));
        out += ',';
        appendField(out, e->locator);
        out += ',';
        appendField(out, e->name);
        out += "\r\n";
    }
    return out;
}

} // namespace kvist::committee
