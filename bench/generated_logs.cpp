/*
 * Builds a made-up contest test in memory: one log per station, with mistakes planted in it and
 * the outcome each QSO line should get. The stations are paired off round by round, each pair
 * gives two matching lines, and a random draw decides whether and how those lines are spoiled.
 * Each station's lines are then turned into file bytes by one of six writers, which differ in
 * layout and line ends but not in content. The random draws come from one seeded generator, so
 * their order is part of the result: a draw added or moved changes the logs that follow from a
 * given seed.
 */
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
// Letters first, then digits; the 36 characters also serve as the digits of absentCall's base-36
// count.
constexpr char kCallChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Levenshtein distance, cut off above `limit`.
int distanceUpTo(const std::string& a, const std::string& b, int limit) {
    // The distance is at least the difference in length, so "ABC" against "ABCDEF" with limit 2
    // returns 3 without filling the table.
    if (std::abs(static_cast<int>(a.size()) - static_cast<int>(b.size())) > limit)
        return limit + 1;
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        prev[j] = static_cast<int>(j);
    // Two rows of the table are enough, as a row needs only the one before it. After the swap,
    // prev holds the row just finished, which is why the result is read from prev, also when `a`
    // is empty.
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

    // A number from 0 to below - 1; `below` must not be 0. The plain remainder is used because the
    // sequence of std::mt19937 is fixed by the standard while that of the library's distributions
    // is not, so a seed gives the same numbers with each standard library.
    unsigned next(unsigned below) { return static_cast<unsigned>(rng_() % below); }
    char letter() { return kLetters[next(26)]; }

    // Calls like "SA1BCD", three or more edits from each other: a call
    // written one edit wrong is then one edit from its station only.
    std::vector<std::string> stationCalls(int count) {
        std::vector<std::string> calls;
        while (static_cast<int>(calls.size()) < count) {
            // The braces make the calls to letter() and next() run from left to right, which keeps
            // the result tied to the seed. In a function's argument list the order would be open.
            std::string c{letter(), letter(), static_cast<char>('0' + next(10)),
                          letter(), letter(), letter()};
            // A candidate too near an earlier call is dropped and drawn anew. Each one is compared
            // with the calls kept so far, so the work grows with the square of `count`.
            if (std::all_of(calls.begin(), calls.end(),
                            [&](const std::string& o) { return distanceUpTo(c, o, 2) > 2; }))
                calls.push_back(c);
        }
        return calls;
    }

    // A call of a station that sent no log: eight characters, so at least two
    // edits from every six-character station call; a new one each time.
    std::string absentCall() {
        // The counter is written in base 36, lowest digit first: 0 gives XNAAAAAA, 1 gives
        // XNBAAAAA and 36 gives XNABAAAA. It takes no random draw, and calls repeat only after
        // 36^6 of them.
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
        // From 1 to the last index, so the first character stays as it is and an insertion never
        // lands at either end. A six-character call gives 1 to 5.
        const std::size_t at = 1 + next(static_cast<unsigned>(call.size() - 1));
        switch (next(3)) {
        case 0: {
            char other;
            // Drawn again until it differs, since putting the same character back would leave the
            // call right while its line is planted as busted.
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

    // Two letters A to R, two digits and two letters A to X, drawn from left to right as the
    // braces demand.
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

// One QSO as one station writes it down, before any writer gives it a layout. The sent number is
// not held here: the writers count it from the line's place in the log.
struct Line {
    std::string call; // empty: the line names no worked call
    std::string receivedNumber;
    std::string receivedLocator;
    // Minutes from the start of the first day, 2007-03-18; may pass 1440, which dateOf turns into
    // later days.
    int minute = 0;
    Outcome planted = Outcome::Confirmed;
    int dayShift = 0;   // the date written this many days off
    bool phone = false; // written as a PH line in the CW test
};

// Widens byte by byte, so it is right for ASCII only; text with Swedish letters goes through
// fromUtf8 instead.
Text text(const std::string& s) {
    return Text(s.begin(), s.end());
}

// Takes a minute within one day, 0 to 1439, so callers pass the remainder of the day: 848 gives
// "1408".
std::string timeText(int minuteOfDay) {
    const int hh = minuteOfDay / 60, mm = minuteOfDay % 60;
    return {static_cast<char>('0' + hh / 10), static_cast<char>('0' + hh % 10),
            static_cast<char>('0' + mm / 10), static_cast<char>('0' + mm % 10)};
}

// Refers to strings owned by GenerateTest, whose lists of calls and locators are full before the
// first Station is made and outlive them all.
struct Station {
    const std::string& call;
    const std::string& locator;
    int index;
};

// The check for a check log comes first and wins where both fit: station 9 is a CHECKLOG although
// 9 % 4 is 1.
const char* categoryOf(int s) {
    return s % 10 == 9 ? "CHECKLOG" : s % 4 == 1 ? "SINGLE-OP QRP" : "SINGLE-OP";
}

// Each fifth station has no club. The others get one of twenty letters and numbers, so station 23
// has "SK2KD - Klubb 3".
std::string clubOf(int s) {
    return s % 5 == 4 ? "Ingen  - Ej angett någon klubb"
                      : "SK" + std::to_string(s % 7) + "K" + std::string(1, kLetters[s % 20]) +
                            " - Klubb " + std::to_string(s % 20);
}

// The band changes with each round, so lines two rounds apart share a band, which the planted
// duplicates rely on. A minute's delay on one side does not change it: minutes 7 and 8 both belong
// to round 1 and 80 m.
bool onBand40(const Line& l) {
    return (l.minute / kRoundMinutes) % 2 == 0;
}

// The day is not padded, so the sum must stay within two digits and within March. A dayShift of -1
// on the first day gives 2007-03-17.
std::string dateOf(const Line& l) {
    return "2007-03-" + std::to_string(18 + l.minute / (24 * 60) + l.dayShift);
}

const char* modeOf(const Line& l) {
    return l.phone ? "PH" : "CW";
}

GeneratedLog writtenByThisProgram(const Station& st, const std::vector<Line>& lines) {
    const int s = st.index;
    std::vector<Text> text_lines = {
        u"START-OF-LOG: 2.0",
        u"CALLSIGN: " + text(st.call),
        u"CATEGORY: " + text(categoryOf(s)),
        s % 7 == 0 ? Text(u"CATEGORY-OVERLAY: ROOKIE") : Text(u"CATEGORY-OVERLAY: "),
        u"CLAIMED-SCORE: ",
        u"CLUB: " + fromUtf8(clubOf(s)),
        u"CONTEST: ZRF-MT-CW",
        createdByLine(),
        u"NAME: Operatör " + text(std::to_string(s)),
        u"ADDRESS: Storgatan 1",
        u"ADDRESS: 123 45 Byn",
        u"OPERATORS: " + text(st.call),
        u"SOAPBOX: ",
        u"SOAPBOX: ",
    };
    // Counts every line, spoiled ones too. As a station gets exactly one line a round, the number
    // sent in round r is r + 1, the same number the other side was given as received.
    int sent = 0;
    for (const Line& l : lines) {
        Qso f;
        f.band = Text(bandText(onBand40(l) ? Band::M40 : Band::M80));
        f.mode = text(modeOf(l));
        f.date = text(dateOf(l));
        f.time = text(timeText(l.minute % (24 * 60)));
        f.ownCall = text(st.call);
        f.sentReport = u"599";
        f.sentNumber = serialText(toText(++sent));
        f.ownLocator = text(st.locator);
        f.call = text(l.call);
        f.receivedReport = u"599";
        f.receivedNumber = serialText(text(l.receivedNumber));
        f.receivedLocator = text(l.receivedLocator);
        text_lines.push_back(composeQsoLine(f, 2));
    }
    text_lines.push_back(kEndOfLog);
    GeneratedLog log;
    log.writer = "kvistlogg";
    log.bytes = encodeLogFile(joinLines(text_lines) + u"\n");
    return log;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Pads with blanks to `width`, in front when `right` is set; a longer string is kept whole, so a
// wide value pushes the columns after it aside rather than losing characters.
std::string padded(const std::string& s, std::size_t width, bool right = false) {
    if (s.size() >= width)
        return s;
    const std::string fill(width - s.size(), ' ');
    return right ? fill + s : s + fill;
}

std::string threeDigits(int n) {
    std::string t = std::to_string(n);
    return std::string(t.size() < 3 ? 3 - t.size() : 0, '0') + t;
}

// The log as another program writes it, in UTF-8: writer 1 aligned 3.0 with
// CR LF and a transmitter number, 2 single blanks and trailing ones with LF,
// 3 tabs under a 2.0 header with a stray NUL at the end, 4 aligned 3.0 after
// a byte-order mark, 5 lower case with CR line ends. A line without a worked
// call lacks that field, as such programs write it.
GeneratedLog writtenByAnother(const Station& st, const std::vector<Line>& lines, int writer) {
    const int s = st.index;
    // The 3.0 header splits the category over several lines, while 2.0 puts it on one; the
    // branches below follow this flag.
    const bool v3 = writer == 1 || writer == 2 || writer == 4;
    const bool lowerCase = writer == 5;
    const std::string call = lowerCase ? lower(st.call) : st.call;
    std::vector<std::string> out = {v3 ? "START-OF-LOG: 3.0" : "START-OF-LOG: 2.0",
                                    "CALLSIGN: " + call, "CONTEST: ZRF-MT-CW"};
    const std::string category = categoryOf(s);
    if (v3) {
        out.push_back(std::string("CATEGORY-OPERATOR: ") +
                      (category == "CHECKLOG" ? "CHECKLOG" : "SINGLE-OP"));
        out.push_back(std::string("CATEGORY-POWER: ") +
                      (category == "SINGLE-OP QRP" ? "QRP" : "LOW"));
        out.push_back("CATEGORY-BAND: ALL");
        out.push_back("CATEGORY-MODE: CW");
    } else if (category == "CHECKLOG") {
        out.push_back(lowerCase ? "CATEGORY: checklog" : "CATEGORY: CHECKLOG");
    } else {
        const std::string c =
            category == "SINGLE-OP QRP" ? "SINGLE-OP QRP CW" : "SINGLE-OP ALL LOW CW";
        out.push_back("CATEGORY: " + (lowerCase ? lower(c) : c));
    }
    if (s % 7 == 0)
        out.push_back("CATEGORY-OVERLAY: ROOKIE");
    out.push_back("CLAIMED-SCORE: 0");
    out.push_back("CLUB: " + clubOf(s));
    out.push_back("CREATED-BY: Annat loggprogram 3.1");
    out.push_back("NAME: Operatör " + std::to_string(s) + " Åström");
    out.push_back("ADDRESS: Storgatan 1");
    int sent = 0;
    // Both writers give one QSO line for each Line, in the same order, unreadable ones included.
    // The list of planted outcomes is matched to the lines by position and depends on that.
    for (const Line& l : lines) {
        // A frequency inside the band instead of the band's name, 7010 to 7189 or 3510 to 3789.
        // Minute 7 gives 3531 and minute 14 gives 7052; the other side, a minute later, may write
        // one 3 kHz higher.
        const std::string frequency =
            std::to_string(onBand40(l) ? 7010 + (l.minute * 3) % 180 : 3510 + (l.minute * 3) % 280);
        const std::string time = timeText(l.minute % (24 * 60));
        const std::string number = threeDigits(++sent);
        // receivedNumber must be decimal text, as std::stoi throws on anything else; GenerateTest
        // fills it with std::to_string.
        const std::string received = threeDigits(std::stoi(l.receivedNumber));
        const std::string theirs = lowerCase ? lower(l.call) : l.call;
        const std::string ownLocator = lowerCase ? lower(st.locator) : st.locator;
        const std::string theirLocator = lowerCase ? lower(l.receivedLocator) : l.receivedLocator;
        std::vector<std::string> fields = {frequency, modeOf(l), dateOf(l), time,
                                           call,      "599",     number,    ownLocator};
        if (!theirs.empty())
            fields.push_back(theirs);
        for (const std::string& f : {std::string("599"), received, theirLocator})
            fields.push_back(f);
        std::string line = "QSO:";
        if (writer == 1 || writer == 4) {
            // Aligned as this program aligns them (the transmitter number
            // after them aside), or with wider numbers.
            const std::size_t n = writer == 1 ? 4 : 5;
            const std::vector<std::size_t> widths = {5, 2, 10, 4, 13, 3, n, 6, 13, 3, n, 6};
            // Widths go by position, for the twelve fields of a full line; the frequency and the
            // two serial numbers are set to the right. Without a worked call there are eleven
            // fields, and those after the gap take the width of the place they moved into.
            for (std::size_t i = 0; i < fields.size(); ++i)
                line += " " + padded(fields[i], i < widths.size() ? widths[i] : 0,
                                     i == 0 || i == 6 || i == 10);
            if (writer == 1)
                line += " 0";
        } else {
            for (const std::string& f : fields)
                line += (writer == 3 ? "\t" : " ") + f;
            if (writer == 2)
                line += "   ";
        }
        out.push_back(line);
    }
    out.push_back("END-OF-LOG:");
    const char* end = writer == 1 || writer == 4 ? "\r\n" : writer == 5 ? "\r" : "\n";
    GeneratedLog log;
    // Indexed by the writer's number; the first name holds place 0, which writtenByThisProgram
    // serves.
    static const char* const names[] = {"kvistlogg", "aligned", "single", "tabs", "bom", "lower"};
    log.writer = names[writer];
    if (writer == 4)
        log.bytes = "\xEF\xBB\xBF";
    for (const std::string& line : out)
        log.bytes += line + end;
    if (writer == 3)
        log.bytes += '\0';
    return log;
}

} // namespace

// Plans all rounds first and writes the logs afterwards, since a line's outcome depends on what
// the other station of the pair wrote. The same arguments give the same QSOs and planted outcomes.
std::vector<GeneratedLog> GenerateTest(int stations, int qsosPerStation, std::uint32_t seed,
                                       Writers writers) {
    // Rounds by the circle method: with an even number of places every pair
    // meets once in places - 1 rounds; an odd count gets an empty place.
    const int places = stations + stations % 2;
    // With more rounds the pairs would meet again and their lines would be duplicates that nobody
    // planted. Four stations allow 3 rounds, five allow 5.
    if (qsosPerStation > places - 1)
        throw std::invalid_argument("more QSOs per station than rounds");
    Generator g(seed);
    const std::vector<std::string> calls = g.stationCalls(stations);
    std::vector<std::string> locators;
    for (int s = 0; s < stations; ++s)
        locators.push_back(g.locator());
    std::vector<std::vector<Line>> lines(static_cast<std::size_t>(stations));

    // Place 0 stands still while the others move one step a round, and place i meets place places
    // - 1 - i. With four places the rounds are 0-3 and 1-2, then 0-1 and 2-3, then 0-2 and 3-1.
    auto placeAt = [&](int i, int round) {
        return i == 0 ? 0 : (i - 1 + round) % (places - 1) + 1;
    };
    for (int round = 0; round < qsosPerStation; ++round) {
        const int minute = round * kRoundMinutes;
        const std::string number = std::to_string(round + 1);
        for (int i = 0; i < places / 2; ++i) {
            int a = placeAt(i, round), b = placeAt(places - 1 - i, round);
            // The mistakes below mostly fall on side a, so the sides are swapped at random;
            // otherwise station 0, which is always first in its pair, would get them each time it
            // met one.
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
            // A shortened locator is still planted as Confirmed, so the first four characters must
            // be enough for a match.
            auto written = [&](const std::string& loc) {
                return g.next(50) == 0 ? loc.substr(0, 4) : loc; // now and then four characters
            };
            Line sa{calls[static_cast<std::size_t>(b)], number, written(locB), minute,
                    Outcome::Confirmed};
            // The second side may log the QSO a minute later, as two clocks seldom agree; it stays
            // in the same round and on the same band.
            Line sb{calls[static_cast<std::size_t>(a)], number, written(locA),
                    minute + static_cast<int>(g.next(2)), Outcome::Confirmed};
            auto earlierCall = [&](const std::vector<Line>& own) -> const std::string* {
                // The call two rounds back, on the same band, of a line
                // that counts.
                if (round < 2)
                    return nullptr;
                // Works as an index because every station has one line for each round so far. The
                // pointer returned goes into this list, so it is used before the new lines are
                // pushed.
                const Line& earlier = own[static_cast<std::size_t>(round - 2)];
                if (earlier.call.empty() || earlier.planted == Outcome::OutsidePeriod ||
                    earlier.planted == Outcome::WrongMode)
                    return nullptr;
                return &earlier.call;
            };
            // Out of 1000: five kinds of mistake at 30 each and four at 10 each, which leaves 810
            // pairs without one. A side not touched in a branch keeps Confirmed.
            const unsigned kind = g.next(1000);
            if (kind < 30) {
                sa.planted = Outcome::BustedExchange;
                // Either the number is one too high, as this round's is round + 1, or the second
                // letter of the locator is changed; that letter is there in a four-character
                // locator too.
                if (g.next(2) == 0)
                    sa.receivedNumber = std::to_string(round + 2);
                else
                    sa.receivedLocator[1] = sa.receivedLocator[1] == 'A' ? 'B' : 'A';
            } else if (kind < 60) {
                sa.call = g.miscopied(sa.call);
                sa.planted = Outcome::BustedCall;
            } else if (kind < 90) {
                sa.planted = Outcome::NotInLog;
                // The other station logs an absent call in this round instead, so its log holds
                // nothing that answers side a's line.
                sb = {g.absentCall(), number, g.locator(), minute, Outcome::Unique};
            } else if (kind < 120) {
                // Both sides name the same absent call. Two logs holding it is what sets these
                // lines apart from Unique, where one log alone has the call.
                const std::string absent = g.absentCall();
                sa = {absent, number, g.locator(), minute, Outcome::Unverified};
                sb = {absent, number, sa.receivedLocator, minute, Outcome::Unverified};
            } else if (kind < 150) {
                // Both sides need an earlier call, as turning only one line into a duplicate would
                // leave the other without its answer. In the first two rounds, or after a line
                // that does not count, the pair stays good.
                if (earlierCall(la) && earlierCall(lb)) {
                    sa = {*earlierCall(la), number, g.locator(), minute, Outcome::Duplicate};
                    sb = {*earlierCall(lb), number, g.locator(), minute, Outcome::Duplicate};
                }
            } else if (kind < 160) {
                sa.call.clear();
                sa.planted = Outcome::Unreadable;
                // The line that should answer this one names no call, so side b's correct line
                // finds no partner.
                sb.planted = Outcome::NotInLog;
            } else if (kind < 170) {
                sa = {g.absentCall(), number, g.locator(), minute, Outcome::Unique};
                sb = {g.absentCall(), number, g.locator(), minute, Outcome::Unique};
            } else if (kind < 180) {
                // A date written a day early: that line does not count, the
                // other station's stands.
                sa.dayShift = -1;
                sa.planted = Outcome::OutsidePeriod;
            } else if (kind < 190) {
                sa.phone = true;
                sa.planted = Outcome::WrongMode;
            }
            la.push_back(sa);
            lb.push_back(sb);
        }
    }

    std::vector<GeneratedLog> logs;
    for (int s = 0; s < stations; ++s) {
        const Station station{calls[static_cast<std::size_t>(s)],
                              locators[static_cast<std::size_t>(s)], s};
        // Goes by the station's index, not by a draw, so the choice of writers leaves the QSOs and
        // their outcomes unchanged for a given seed.
        const int writer = writers == Writers::Mixed ? s % 6 : 0;
        GeneratedLog log =
            writer == 0 ? writtenByThisProgram(station, lines[static_cast<std::size_t>(s)])
                        : writtenByAnother(station, lines[static_cast<std::size_t>(s)], writer);
        log.call = station.call;
        std::string file = station.call;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        log.fileName = file + (writer == 0 ? ".log" : ".cbr");
        for (const Line& l : lines[static_cast<std::size_t>(s)])
            log.planted.push_back(l.planted);
        logs.push_back(std::move(log));
    }
    return logs;
}

} // namespace kvist::committee::generated
