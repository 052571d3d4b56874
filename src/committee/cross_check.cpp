#include "committee/cross_check.h"

#include "committee/call_neighbours.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>

namespace kvist::committee {

namespace {

// A short text kept in place: a sent number or an own locator.
template <std::size_t N> struct ShortText {
    std::array<char16_t, N> chars{};
    std::uint8_t length = 0;

    explicit ShortText(TextView t) : length(static_cast<std::uint8_t>(std::min(t.size(), N))) {
        std::copy_n(t.begin(), length, chars.begin());
    }
    TextView view() const { return TextView(chars.data(), length); }
};

// A readable line as the search for its partner needs it: where it is, when,
// what it sent, and whether it has confirmed a line already. Kept in the
// index, so that looking at another log's line touches nothing else.
struct TimedLine {
    int qso;
    std::optional<long long> minute;
    ShortText<4> sentNumber; // at most the four columns the number is read from
    ShortText<6> ownLocator; // at most its six columns
    bool confirmer = false;
};

// One log's readable lines grouped by band and worked call, found through a
// small open-addressing table of the log's own. Each slot holds its group
// with the call in place (calls are told apart on ten characters), so a
// lookup reads the table and the group's lines only.
class LinesByCall {
  public:
    static constexpr std::size_t kCall = 10;
    struct Group {
        std::uint32_t hash = 0;
        std::uint8_t band = 0;
        std::uint8_t callLength = 0;
        std::array<char16_t, kCall> call{};
        int begin = 0; // in lines_
        int end = 0;   // 0 for an empty slot

        TextView callView() const { return TextView(call.data(), callLength); }
    };

    void build(const std::vector<QsoRecord>& qsos) {
        std::vector<int> order;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q)
            if (qsos[static_cast<std::size_t>(q)].readable)
                order.push_back(q);
        auto record = [&](int q) -> const QsoRecord& { return qsos[static_cast<std::size_t>(q)]; };
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return std::tie(record(a).band, record(a).call, a) <
                   std::tie(record(b).band, record(b).call, b);
        });
        std::vector<Group> groups;
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            const QsoRecord& r = record(order[static_cast<std::size_t>(i)]);
            lines_.push_back({order[static_cast<std::size_t>(i)], r.minute,
                              ShortText<4>(r.sentNumber), ShortText<6>(r.ownLocator)});
            if (i > 0 && r.band == groups.back().band && r.call == groups.back().callView()) {
                groups.back().end = i + 1;
                continue;
            }
            Group g;
            g.hash = hashOf(r.band, r.call);
            g.band = r.band;
            g.callLength = static_cast<std::uint8_t>(std::min(r.call.size(), kCall));
            std::copy_n(r.call.begin(), g.callLength, g.call.begin());
            g.begin = i;
            g.end = i + 1;
            groups.push_back(g);
        }
        std::size_t size = 4;
        while (size < 2 * groups.size())
            size *= 2;
        slots_.assign(size, Group());
        for (const Group& g : groups) {
            std::size_t slot = g.hash & (size - 1);
            while (slots_[slot].end != 0)
                slot = (slot + 1) & (size - 1);
            slots_[slot] = g;
        }
    }

    // The lines with `call` on `band`, in log order.
    std::span<TimedLine> find(std::uint8_t band, TextView call) {
        const std::uint32_t hash = hashOf(band, call);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask; slots_[slot].end != 0; slot = (slot + 1) & mask) {
            const Group& g = slots_[slot];
            if (g.hash == hash && g.band == band && g.callView() == call)
                return lines(g);
        }
        return {};
    }

    // Every group, in no particular order (empty slots have no lines).
    const std::vector<Group>& slots() const { return slots_; }
    std::span<TimedLine> lines(const Group& g) {
        return std::span<TimedLine>(lines_).subspan(static_cast<std::size_t>(g.begin),
                                                    static_cast<std::size_t>(g.end - g.begin));
    }

  private:
    static std::uint32_t hashOf(std::uint8_t band, TextView call) {
        std::uint32_t h = 2166136261u ^ band; // FNV-1a
        for (char16_t c : call) {
            h ^= c;
            h *= 16777619u;
        }
        return h;
    }

    std::vector<TimedLine> lines_; // readable lines by band, call and place
    std::vector<Group> slots_;
};

// A possible pairing of line x with line y, `minutes` apart.
struct Pairing {
    long long minutes;
    int xLog, xQso, yLog, yQso;

    auto order() const { return std::tie(minutes, xLog, xQso, yLog, yQso); }
};

void sortNearestFirst(std::vector<Pairing>& pairs) {
    std::sort(pairs.begin(), pairs.end(),
              [](const Pairing& a, const Pairing& b) { return a.order() < b.order(); });
}

// What the cross-check knows of each line while it works.
enum Flag : std::uint8_t {
    kDecided = 1,    // its outcome is final
    kFoundOwn = 2,   // its own call was found in the other station's log
    kConfirmer = 4,  // it confirmed another station's line
    kPaired = 8,     // taken in the search for busted calls
    kMeantLine = 16, // a busted call elsewhere could mean this line
};

bool digitsOnly(TextView t) {
    return !t.empty() && allDigits(t);
}

TextView withoutLeadingZeros(TextView t) {
    while (t.size() > 1 && t[0] == u'0')
        t.remove_prefix(1);
    return t;
}

} // namespace

bool numberAgrees(TextView received, TextView sent) {
    if (received.empty() || sent.empty())
        return false;
    if (digitsOnly(received) && digitsOnly(sent))
        return withoutLeadingZeros(received) == withoutLeadingZeros(sent);
    return received == sent;
}

bool locatorAgrees(TextView received, TextView ownLocator) {
    if (received.size() != 4 && received.size() != 6)
        return false;
    return ownLocator.substr(0, received.size()) == received;
}

Verdicts CrossCheck(const std::vector<StationLog>& logs, int toleranceMinutes) {
    const int logCount = static_cast<int>(logs.size());
    Verdicts verdicts(logs.size());
    std::vector<std::vector<std::uint8_t>> flags(logs.size());
    auto qsoOf = [&](int log, int qso) -> const QsoRecord& {
        return logs[static_cast<std::size_t>(log)].qsos[static_cast<std::size_t>(qso)];
    };
    auto flagOf = [&](int log, int qso) -> std::uint8_t& {
        return flags[static_cast<std::size_t>(log)][static_cast<std::size_t>(qso)];
    };
    auto verdictOf = [&](int log, int qso) -> Verdict& {
        return verdicts[static_cast<std::size_t>(log)][static_cast<std::size_t>(qso)];
    };
    auto apart = [&](const std::optional<long long>& a, const std::optional<long long>& b,
                     long long& minutes) {
        if (!a || !b)
            return false;
        minutes = *a > *b ? *a - *b : *b - *a;
        return minutes <= toleranceMinutes;
    };
    // Line y of log `yLog` judged against line x of log `xLog`, which has the
    // same QSO: what y received against what x sent.
    auto judge = [&](int yLog, int yQso, int xLog, int xQso, TextView xSentNumber,
                     TextView xOwnLocator) {
        const QsoRecord& y = qsoOf(yLog, yQso);
        Verdict& v = verdictOf(yLog, yQso);
        v.otherLog = xLog;
        v.otherQso = xQso;
        v.numberDiffers = !numberAgrees(y.receivedNumber, xSentNumber);
        v.locatorDiffers = !locatorAgrees(y.receivedLocator, xOwnLocator);
        v.outcome =
            v.numberDiffers || v.locatorDiffers ? Outcome::BustedExchange : Outcome::Confirmed;
        flagOf(yLog, yQso) |= kDecided;
    };

    // The stations that sent a log, and their calls' one-edit neighbours.
    std::unordered_map<TextView, int> stationLog;
    std::vector<bool> isStation(logs.size(), false);
    CallNeighbours neighbours;
    for (int l = 0; l < logCount; ++l) {
        const Text& call = logs[static_cast<std::size_t>(l)].call;
        if (!call.empty() && stationLog.emplace(call, l).second) {
            isStation[static_cast<std::size_t>(l)] = true;
            neighbours.add(call, l);
        }
    }
    auto ownCall = [&](int log) -> TextView {
        return isStation[static_cast<std::size_t>(log)]
                   ? TextView(logs[static_cast<std::size_t>(log)].call)
                   : TextView();
    };

    // Lines that hold no QSO, and duplicates (every line of a group after
    // its first); each log's readable lines filed by band and call; how many
    // logs have each call of a station that sent no log.
    std::vector<LinesByCall> index(logs.size());
    std::unordered_map<TextView, std::pair<int, int>> absentCallLogs; // last log, count
    for (int l = 0; l < logCount; ++l) {
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(l)].qsos;
        verdicts[static_cast<std::size_t>(l)].resize(qsos.size());
        flags[static_cast<std::size_t>(l)].assign(qsos.size(), 0);
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            if (!qsos[static_cast<std::size_t>(q)].readable) {
                verdictOf(l, q).outcome = Outcome::Unreadable;
                flagOf(l, q) = kDecided;
            }
        }
        LinesByCall& lines = index[static_cast<std::size_t>(l)];
        lines.build(qsos);
        for (const LinesByCall::Group& g : lines.slots()) {
            if (g.end == 0)
                continue;
            const std::span<const TimedLine> same = lines.lines(g);
            for (const TimedLine& later : same.subspan(1)) {
                Verdict& v = verdictOf(l, later.qso);
                v.outcome = Outcome::Duplicate;
                v.otherLog = l;
                v.otherQso = same.front().qso;
                flagOf(l, later.qso) = kDecided;
            }
            const TextView call = g.callView();
            if (stationLog.count(call))
                continue;
            auto& [last, count] = absentCallLogs[call];
            if (count == 0 || last != l) {
                last = l;
                ++count;
            }
        }
    }
    auto linesOf = [&](int log, std::uint8_t band, TextView call) {
        return index[static_cast<std::size_t>(log)].find(band, call);
    };
    auto undecided = [&](int l, int q) { return (flagOf(l, q) & kDecided) == 0; };

    // Confirmed or busted exchange: the called station's log has a line with
    // this station on the band within the tolerance; the nearest is taken
    // (the earlier of two as near), and each of its lines confirms one line
    // at most. The lines that could confirm a line are the called log's lines
    // with this station's call on the band, and a log has one line at most
    // that is no duplicate for each call and band; so no two lines ever
    // compete for one, and each takes its nearest in turn.
    for (int a = 0; a < logCount; ++a) {
        if (!isStation[static_cast<std::size_t>(a)])
            continue;
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(a)].qsos;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            if (!undecided(a, q))
                continue;
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            const auto station = stationLog.find(r.call);
            if (station == stationLog.end() || station->second == a)
                continue;
            const int b = station->second;
            TimedLine* nearest = nullptr;
            long long nearestMinutes = 0;
            for (TimedLine& t : linesOf(b, r.band, ownCall(a))) {
                long long minutes;
                if (t.confirmer || !apart(r.minute, t.minute, minutes))
                    continue;
                if (!nearest || minutes < nearestMinutes) { // the earlier of two as near
                    nearest = &t;
                    nearestMinutes = minutes;
                }
            }
            if (!nearest)
                continue;
            nearest->confirmer = true;
            flagOf(a, q) |= kFoundOwn;
            flagOf(b, nearest->qso) |= kConfirmer;
            judge(a, q, b, nearest->qso, nearest->sentNumber.view(), nearest->ownLocator.view());
        }
    }

    // Busted call: a station one edit from the call written has a line with
    // this station on the band within the tolerance that nothing matched.
    // That line is then judged against this one.
    auto unmatched = [&](int l, int q) {
        return (flagOf(l, q) & (kDecided | kFoundOwn | kConfirmer)) == 0;
    };
    std::vector<Pairing> pairs;
    std::unordered_map<TextView, std::vector<int>> neighbourCache;
    for (int a = 0; a < logCount; ++a) {
        if (!isStation[static_cast<std::size_t>(a)])
            continue;
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(a)].qsos;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            if (!unmatched(a, q) || !r.minute)
                continue;
            auto cached = neighbourCache.find(r.call);
            if (cached == neighbourCache.end())
                cached = neighbourCache.emplace(r.call, neighbours.oneEditFrom(r.call)).first;
            for (int c : cached->second) {
                if (c == a)
                    continue;
                for (const TimedLine& t : linesOf(c, r.band, ownCall(a)))
                    if (long long minutes;
                        unmatched(c, t.qso) && apart(r.minute, t.minute, minutes))
                        pairs.push_back({minutes, a, q, c, t.qso});
            }
        }
    }
    for (const Pairing& p : pairs)
        flagOf(p.yLog, p.yQso) |= kMeantLine;
    sortNearestFirst(pairs);
    // A line another call could mean is judged as that line first: it stands
    // higher in the order than a busted call of its own.
    for (bool meantLinesWait : {true, false}) {
        for (const Pairing& p : pairs) {
            const std::uint8_t x = flagOf(p.xLog, p.xQso), y = flagOf(p.yLog, p.yQso);
            if ((x & kPaired) || (y & kPaired) || (meantLinesWait && (x & kMeantLine)))
                continue;
            flagOf(p.xLog, p.xQso) |= kPaired | kDecided;
            flagOf(p.yLog, p.yQso) |= kPaired;
            Verdict& v = verdictOf(p.xLog, p.xQso);
            v.outcome = Outcome::BustedCall;
            v.otherLog = p.yLog;
            v.otherQso = p.yQso;
            const QsoRecord& meant = qsoOf(p.xLog, p.xQso);
            judge(p.yLog, p.yQso, p.xLog, p.xQso, meant.sentNumber, meant.ownLocator);
        }
    }

    // The rest: not in log when the station sent a log, else unverified or
    // unique by how many other logs have the call.
    for (int l = 0; l < logCount; ++l) {
        const std::vector<QsoRecord>& qsos = logs[static_cast<std::size_t>(l)].qsos;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            if (!undecided(l, q) || (flagOf(l, q) & kFoundOwn))
                continue;
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            Verdict& v = verdictOf(l, q);
            const auto station = stationLog.find(r.call);
            if (station != stationLog.end()) {
                v.outcome = Outcome::NotInLog;
                v.otherLog = station->second;
                // Its line with this station nearest in time, on the same band
                // if it has one there; a line without a time comes last.
                constexpr long long kUntimed = 1LL << 62;
                const std::uint8_t otherBand = r.band == kBand40m ? kBand80m : kBand40m;
                for (std::uint8_t band : {r.band, otherBand}) {
                    if (station->second == l) // a QSO with oneself
                        break;
                    const std::span<const TimedLine> theirs =
                        linesOf(station->second, band, ownCall(l));
                    if (theirs.empty())
                        continue;
                    long long nearest = kUntimed;
                    for (const TimedLine& t : theirs) {
                        long long minutes = kUntimed;
                        apart(r.minute, t.minute, minutes);
                        if (v.otherQso < 0 || minutes < nearest) {
                            v.otherQso = t.qso;
                            nearest = minutes;
                        }
                    }
                    break;
                }
            } else {
                v.otherLogsWithCall = absentCallLogs[r.call].second - 1;
                v.outcome = v.otherLogsWithCall > 0 ? Outcome::Unverified : Outcome::Unique;
            }
            flagOf(l, q) |= kDecided;
        }
    }
    return verdicts;
}

} // namespace kvist::committee
