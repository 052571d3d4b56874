#include "generated_logs.h"

#include "core/log_file.h"
#include "core/log_format.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace kvist::committee::generated {

namespace {

constexpr int kRoundMinutes = 7; // more than the tolerance, so rounds never meet
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kCallChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Levenshtein distance, cut off above `limit`.
int distanceUpTo(const std::string& a, const std::string& b, int limit) {
    if (std::abs(static_cast<int>(a.size()) - static_cast<int>(b.size())) > limit)
        return limit + 1;
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = std::min(
                {prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(prev, cur);
    }
    return std::min(prev[b.size()], limit + 1);
}

class Generator {
  public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    unsigned next(unsigned below) { return static_cast<unsigned>(rng_() % below); }
    char letter() { return kLetters[next(26)]; }

    // Calls like "SA1BCD", three or more edits from each other: a call
    // written one edit wrong is then one edit from its station only.
    std::vector<std::string> stationCalls(int count) {
        std::vector<std::string> calls;
        while (static_cast<int>(calls.size()) < count) {
            std::string c{letter(), letter(), static_cast<char>('0' + next(10)),
                          letter(), letter(), letter()};
            if (std::all_of(calls.begin(), calls.end(),
                            [&](const std::string& o) { return distanceUpTo(c, o, 2) > 2; }))
                calls.push_back(c);
        }
        return calls;
    }

    // A call of a station that sent no log: eight characters, so at least two
    // edits from every six-character station call; a new one each time.
    std::string absentCall() {
        unsigned n = absent_++;
        std::string c = "XN";
        for (int i = 0; i < 6; ++i) {
            c += kCallChars[n % 36];
            n /= 36;
        }
        return c;
    }

    // The call written one edit wrong: a character changed, added or removed.
    std::string miscopied(const std::string& call) {
        std::string c = call;
        const std::size_t at = 1 + next(static_cast<unsigned>(call.size() - 1));
        switch (next(3)) {
        case 0: {
            char other;
            do
                other = kCallChars[next(36)];
            while (other == c[at]);
            c[at] = other;
            break;
        }
        case 1:
            c.insert(c.begin() + static_cast<std::ptrdiff_t>(at), kCallChars[next(36)]);
            break;
        default:
            c.erase(at, 1);
        }
        return c;
    }

    std::string locator() {
        return {kLetters[next(18)],
                kLetters[next(18)],
                static_cast<char>('0' + next(10)),
                static_cast<char>('0' + next(10)),
                kLetters[next(24)],
                kLetters[next(24)]};
    }

  private:
    std::mt19937 rng_;
    unsigned absent_ = 0;
};

struct Line {
    std::string call; // empty: the line names no worked call
    std::string receivedNumber;
    std::string receivedLocator;
    int minute = 0;
    Outcome planted = Outcome::Confirmed;
};

Text text(const std::string& s) {
    return Text(s.begin(), s.end());
}

std::string timeText(int minuteOfDay) {
    const int hh = minuteOfDay / 60, mm = minuteOfDay % 60;
    return {static_cast<char>('0' + hh / 10), static_cast<char>('0' + hh % 10),
            static_cast<char>('0' + mm / 10), static_cast<char>('0' + mm % 10)};
}

} // namespace

std::vector<GeneratedLog> GenerateTest(int stations, int qsosPerStation, std::uint32_t seed) {
    // Rounds by the circle method: with an even number of places every pair
    // meets once in places - 1 rounds; an odd count gets an empty place.
    const int places = stations + stations % 2;
    if (qsosPerStation > places - 1)
        throw std::invalid_argument("more QSOs per station than rounds");
    Generator g(seed);
    const std::vector<std::string> calls = g.stationCalls(stations);
    std::vector<std::string> locators;
    for (int s = 0; s < stations; ++s)
        locators.push_back(g.locator());
    std::vector<std::vector<Line>> lines(static_cast<std::size_t>(stations));

    auto placeAt = [&](int i, int round) {
        return i == 0 ? 0 : (i - 1 + round) % (places - 1) + 1;
    };
    for (int round = 0; round < qsosPerStation; ++round) {
        const int minute = round * kRoundMinutes;
        const std::string number = std::to_string(round + 1);
        for (int i = 0; i < places / 2; ++i) {
            int a = placeAt(i, round), b = placeAt(places - 1 - i, round);
            if (g.next(2) == 1)
                std::swap(a, b);
            if (a >= stations || b >= stations) { // the empty place: a QSO nobody else has
                lines[static_cast<std::size_t>(a >= stations ? b : a)].push_back(
                    {g.absentCall(), number, g.locator(), minute, Outcome::Unique});
                continue;
            }
            auto& la = lines[static_cast<std::size_t>(a)];
            auto& lb = lines[static_cast<std::size_t>(b)];
            // What each side writes when all goes well.
            const auto& locA = locators[static_cast<std::size_t>(a)];
            const auto& locB = locators[static_cast<std::size_t>(b)];
            auto written = [&](const std::string& loc) {
                return g.next(50) == 0 ? loc.substr(0, 4) : loc; // now and then four characters
            };
            Line sa{calls[static_cast<std::size_t>(b)], number, written(locB), minute,
                    Outcome::Confirmed};
            Line sb{calls[static_cast<std::size_t>(a)], number, written(locA),
                    minute + static_cast<int>(g.next(2)), Outcome::Confirmed};
            auto earlierCall = [&](const std::vector<Line>& own) -> const std::string* {
                // The call two rounds back, on the same band.
                if (round < 2 || own[static_cast<std::size_t>(round - 2)].call.empty())
                    return nullptr;
                return &own[static_cast<std::size_t>(round - 2)].call;
            };
            const unsigned kind = g.next(1000);
            if (kind < 30) {
                sa.planted = Outcome::BustedExchange;
                if (g.next(2) == 0)
                    sa.receivedNumber = std::to_string(round + 2);
                else
                    sa.receivedLocator[1] = sa.receivedLocator[1] == 'A' ? 'B' : 'A';
            } else if (kind < 60) {
                sa.call = g.miscopied(sa.call);
                sa.planted = Outcome::BustedCall;
            } else if (kind < 90) {
                sa.planted = Outcome::NotInLog;
                sb = {g.absentCall(), number, g.locator(), minute, Outcome::Unique};
            } else if (kind < 120) {
                const std::string absent = g.absentCall();
                sa = {absent, number, g.locator(), minute, Outcome::Unverified};
                sb = {absent, number, sa.receivedLocator, minute, Outcome::Unverified};
            } else if (kind < 150) {
                if (earlierCall(la) && earlierCall(lb)) {
                    sa = {*earlierCall(la), number, g.locator(), minute, Outcome::Duplicate};
                    sb = {*earlierCall(lb), number, g.locator(), minute, Outcome::Duplicate};
                }
            } else if (kind < 160) {
                sa.call.clear();
                sa.planted = Outcome::Unreadable;
                sb.planted = Outcome::NotInLog;
            } else if (kind < 170) {
                sa = {g.absentCall(), number, g.locator(), minute, Outcome::Unique};
                sb = {g.absentCall(), number, g.locator(), minute, Outcome::Unique};
            }
            la.push_back(sa);
            lb.push_back(sb);
        }
    }

    std::vector<GeneratedLog> logs;
    for (int s = 0; s < stations; ++s) {
        const std::string& call = calls[static_cast<std::size_t>(s)];
        const char* category = s % 10 == 9  ? "CHECKLOG"
                               : s % 4 == 1 ? "SINGLE-OP QRP"
                                            : "SINGLE-OP";
        const std::string club = s % 5 == 4 ? "Ingen  - Ej angett någon klubb"
                                            : "SK" + std::to_string(s % 7) + "K" +
                                                  std::string(1, kLetters[s % 20]) + " - Klubb " +
                                                  std::to_string(s % 20);
        std::vector<Text> text_lines = {
            u"START-OF-LOG: 2.0",
            u"CALLSIGN: " + text(call),
            u"CATEGORY: " + text(category),
            s % 7 == 0 ? Text(u"CATEGORY-OVERLAY: ROOKIE") : Text(u"CATEGORY-OVERLAY: "),
            u"CLAIMED-SCORE: ",
            u"CLUB: " + fromUtf8(club),
            u"CONTEST: ZRF-MT-CW",
            kCreatedBy,
            u"NAME: Operatör " + text(std::to_string(s)),
            u"ADDRESS: Storgatan 1",
            u"ADDRESS: 123 45 Byn",
            u"OPERATORS: " + text(call),
            u"SOAPBOX: ",
            u"SOAPBOX: ",
        };
        GeneratedLog log;
        log.call = call;
        std::string file = call;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        log.fileName = file + ".log";
        int sent = 0;
        for (const Line& l : lines[static_cast<std::size_t>(s)]) {
            QsoFields f;
            f.band = (l.minute / kRoundMinutes) % 2 == 0 ? kBand40 : kBand80;
            f.mode = u"CW";
            f.date = u"2007-03-" + text(std::to_string(18 + l.minute / (24 * 60)));
            f.time = text(timeText(l.minute % (24 * 60)));
            f.myCall = text(call);
            f.myRst = u"599";
            f.sentNr = serialText(toText(++sent));
            f.myLocator = text(locators[static_cast<std::size_t>(s)]);
            f.call = text(l.call);
            f.rst = u"599";
            f.recNr = serialText(text(l.receivedNumber));
            f.locator = text(l.receivedLocator);
            text_lines.push_back(composeQsoLine(f, 2));
            log.planted.push_back(l.planted);
        }
        text_lines.push_back(kEndOfLog);
        log.bytes = encodeLogFile(joinLines(text_lines) + u"\n");
        logs.push_back(std::move(log));
    }
    return logs;
}

} // namespace kvist::committee::generated
