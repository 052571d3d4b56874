#include "committee/cross_check.h"

#include "committee/call_neighbours.h"
#include "committee/qso_reader.h"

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
    ShortText<6> sentNumber;
    ShortText<6> ownLocator;
    bool confirmsOnly; // an "X-QSO:" line
};

// One log's readable lines grouped by band and worked call, found through a
// small open-addressing table of the log's own. Each slot holds its group
// with the call in place (calls are told apart on ten characters), so a
// lookup reads the table and the group's lines only.
class LinesByCall {
  public:
    static constexpr std::size_t kCall = contestRules().comparedCallLength;
    struct Group {
        std::uint32_t hash = 0;
        Band band = Band::None;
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
                              ShortText<6>(r.sentNumber), ShortText<6>(r.ownLocator),
                              r.confirmsOnly});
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
    std::span<TimedLine> find(Band band, TextView call) {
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
    static std::uint32_t hashOf(Band band, TextView call) {
        return hashText(call, kHashBasis ^ static_cast<std::uint32_t>(band));
    }

    std::vector<TimedLine> lines_; // readable lines by band, call and place
    std::vector<Group> slots_;
};

// A possible pairing of line x with line y, `minutes` apart.
struct Pairing {
    long long minutes;
    LineRef x, y;

    auto order() const { return std::tie(minutes, x.log, x.qso, y.log, y.qso); }
};

void sortNearestFirst(std::vector<Pairing>& pairs) {
    std::sort(pairs.begin(), pairs.end(),
              [](const Pairing& a, const Pairing& b) { return a.order() < b.order(); });
}

// What the cross-check knows of each line while it works.
enum Flag : std::uint8_t {
    kDecided = 1,   // its outcome is final
    kMatched = 2,   // paired with the called station's line of the same QSO
    kPaired = 4,    // taken in the search for busted calls
    kMeantLine = 8, // a busted call elsewhere could mean this line
};

bool digitsOnly(TextView t) {
    return !t.empty() && allDigits(t);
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
    const ContestRules& rules = contestRules();
    if (received.size() != rules.squareLength && received.size() != rules.locatorMaxLength)
        return false;
    const std::size_t common = std::min(received.size(), ownLocator.size());
    return common >= rules.squareLength &&
           ownLocator.substr(0, common) == received.substr(0, common);
}

namespace {

// The cross-check of one run. Its phases go in order, each settling the
// lines it can and leaving the rest to the next: lines that hold no QSO,
// lines the called station's log has, duplicates, busted calls, and last
// not in log, unverified or unique.
class CrossChecker {
  public:
    CrossChecker(const std::vector<StationLog>& logs, int toleranceMinutes)
        : logs_(logs), tolerance_(toleranceMinutes) {}

    Verdicts run() {
        indexStations();
        settleUnreadable();
        confirmAgainstCalledLogs();
        settleDuplicates();
        pairBustedCalls();
        settleTheRest();
        return std::move(verdicts_);
    }

  private:
    int logCount() const { return static_cast<int>(logs_.size()); }
    const StationLog& log(int l) const { return logs_[static_cast<std::size_t>(l)]; }
    int qsoCount(int l) const { return static_cast<int>(log(l).qsos.size()); }
    const QsoRecord& qsoOf(LineRef r) const {
        return log(r.log).qsos[static_cast<std::size_t>(r.qso)];
    }
    std::uint8_t& flagOf(LineRef r) {
        return flags_[static_cast<std::size_t>(r.log)][static_cast<std::size_t>(r.qso)];
    }
    Verdict& verdictOf(LineRef r) {
        return verdicts_[static_cast<std::size_t>(r.log)][static_cast<std::size_t>(r.qso)];
    }
    bool isStation(int l) const { return isStation_[static_cast<std::size_t>(l)]; }
    bool undecided(LineRef r) { return (flagOf(r) & kDecided) == 0; }
    // Nothing has matched it yet: undecided and not paired with a line of
    // the called station.
    bool unmatched(LineRef r) { return (flagOf(r) & (kDecided | kMatched)) == 0; }

    // The log's call when it is a station's log; else no call (found by no one).
    TextView ownCall(int l) const { return isStation(l) ? TextView(log(l).call) : TextView(); }
    std::span<TimedLine> linesOf(int l, Band band, TextView call) {
        return index_[static_cast<std::size_t>(l)].find(band, call);
    }

    // Whether two times are within the tolerance, and how far apart.
    bool apart(const std::optional<long long>& a, const std::optional<long long>& b,
               long long& minutes) const {
        if (!a || !b)
            return false;
        minutes = *a > *b ? *a - *b : *b - *a;
        return minutes <= tolerance_;
    }

    // Line y judged against line x, which has the same QSO: what y received
    // against what x sent.
    void judge(LineRef y, LineRef x, TextView xSentNumber, TextView xOwnLocator) {
        const QsoRecord& r = qsoOf(y);
        Verdict& v = verdictOf(y);
        v.otherLog = x.log;
        v.otherLine = x;
        v.numberDiffers = !numberAgrees(r.receivedNumber, xSentNumber);
        v.locatorDiffers = !locatorAgrees(r.receivedLocator, xOwnLocator);
        v.outcome =
            v.numberDiffers || v.locatorDiffers ? Outcome::BustedExchange : Outcome::Confirmed;
        flagOf(y) |= kDecided;
    }

    // The stations that sent a log, and their calls' one-edit neighbours.
    void indexStations() {
        isStation_.assign(logs_.size(), false);
        for (int l = 0; l < logCount(); ++l) {
            const Text& call = log(l).call;
            if (!call.empty() && stationLog_.emplace(call, l).second) {
                isStation_[static_cast<std::size_t>(l)] = true;
                neighbours_.add(call, l);
            }
        }
    }

    // Lines that hold no QSO, and "X-QSO:" lines, which get no outcome of
    // their own; each log's readable lines filed by band and call; how many
    // logs have each call of a station that sent no log.
    void settleUnreadable() {
        verdicts_.resize(logs_.size());
        flags_.resize(logs_.size());
        index_.resize(logs_.size());
        for (int l = 0; l < logCount(); ++l) {
            const std::vector<QsoRecord>& qsos = log(l).qsos;
            verdicts_[static_cast<std::size_t>(l)].resize(qsos.size());
            flags_[static_cast<std::size_t>(l)].assign(qsos.size(), 0);
            for (int q = 0; q < qsoCount(l); ++q) {
                const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
                if (!r.readable || r.confirmsOnly) {
                    verdictOf({l, q}).outcome = Outcome::Unreadable;
                    flagOf({l, q}) = kDecided;
                }
            }
            LinesByCall& lines = index_[static_cast<std::size_t>(l)];
            lines.build(qsos);
            for (const LinesByCall::Group& g : lines.slots())
                if (g.end != 0)
                    countAbsentCall(g.callView(), l);
        }
    }

    // One more log with `call`, when no log of that call was sent.
    void countAbsentCall(TextView call, int l) {
        if (stationLog_.count(call))
            return;
        auto& [last, count] = absentCallLogs_[call];
        if (count == 0 || last != l) {
            last = l;
            ++count;
        }
    }

    // Confirmed or busted exchange: a line and the called station's line
    // with this station on the same band, within the tolerance, have the
    // same QSO. Each line pairs with one line at most, the nearest first
    // (of two as near, the earlier). Both are judged against each other; an
    // "X-QSO:" line only confirms.
    void confirmAgainstCalledLogs() {
        std::vector<Pairing> pairs;
        for (int a = 0; a < logCount(); ++a) {
            if (!isStation(a))
                continue;
            for (int q = 0; q < qsoCount(a); ++q) {
                const QsoRecord& r = qsoOf({a, q});
                if (!undecided({a, q}))
                    continue;
                const auto station = stationLog_.find(r.call);
                if (station == stationLog_.end() || station->second == a)
                    continue;
                const int b = station->second;
                for (const TimedLine& t : linesOf(b, r.band, ownCall(a))) {
                    // Two QSO lines pair once, seen from the first log.
                    if (!t.confirmsOnly && b < a)
                        continue;
                    if (long long minutes; apart(r.minute, t.minute, minutes))
                        pairs.push_back({minutes, {a, q}, {b, t.qso}});
                }
            }
        }
        sortNearestFirst(pairs);
        for (const Pairing& p : pairs) {
            if ((flagOf(p.x) & kMatched) || (flagOf(p.y) & kMatched))
                continue;
            flagOf(p.x) |= kMatched;
            flagOf(p.y) |= kMatched;
            const QsoRecord& x = qsoOf(p.x);
            const QsoRecord& y = qsoOf(p.y);
            judge(p.x, p.y, y.sentNumber, y.ownLocator);
            if (!y.confirmsOnly)
                judge(p.y, p.x, x.sentNumber, x.ownLocator);
        }
    }

    // Of the lines of a log with one call on one band, the one the other
    // station's log has stands (the first of them, if more); without one,
    // the first. The others are duplicates.
    void settleDuplicates() {
        for (int l = 0; l < logCount(); ++l) {
            LinesByCall& lines = index_[static_cast<std::size_t>(l)];
            for (const LinesByCall::Group& g : lines.slots()) {
                if (g.end - g.begin < 2)
                    continue;
                std::optional<int> stands;
                for (const TimedLine& t : lines.lines(g)) {
                    if (t.confirmsOnly)
                        continue;
                    if (!stands ||
                        ((flagOf({l, t.qso}) & kMatched) && !(flagOf({l, *stands}) & kMatched)))
                        stands = t.qso;
                }
                for (const TimedLine& t : lines.lines(g)) {
                    if (t.confirmsOnly || t.qso == *stands)
                        continue;
                    Verdict& v = verdictOf({l, t.qso});
                    v = Verdict();
                    v.outcome = Outcome::Duplicate;
                    v.otherLog = l;
                    v.otherLine = LineRef{l, *stands};
                    flagOf({l, t.qso}) |= kDecided;
                }
            }
        }
    }

    // Busted call: a station one edit from the call written has a line with
    // this station on the band within the tolerance that nothing matched.
    // That line is then judged against this one.
    void pairBustedCalls() {
        std::vector<Pairing> pairs = possiblePairings();
        for (const Pairing& p : pairs)
            flagOf(p.y) |= kMeantLine;
        sortNearestFirst(pairs);
        // A line another call could mean is judged as that line first: it
        // stands higher in the order than a busted call of its own.
        for (bool meantLinesWait : {true, false}) {
            for (const Pairing& p : pairs) {
                const std::uint8_t x = flagOf(p.x), y = flagOf(p.y);
                if ((x & kPaired) || (y & kPaired) || (meantLinesWait && (x & kMeantLine)))
                    continue;
                flagOf(p.x) |= kPaired | kDecided;
                flagOf(p.y) |= kPaired;
                Verdict& v = verdictOf(p.x);
                v.outcome = Outcome::BustedCall;
                v.otherLog = p.y.log;
                v.otherLine = p.y;
                const QsoRecord& meant = qsoOf(p.x);
                judge(p.y, p.x, meant.sentNumber, meant.ownLocator);
            }
        }
    }

    // Every unmatched line x of a station with every unmatched line y, in
    // the log of a station one edit from x's call, that has x's station on
    // x's band within the tolerance.
    std::vector<Pairing> possiblePairings() {
        std::vector<Pairing> pairs;
        std::unordered_map<TextView, std::vector<int>> neighbourCache;
        for (int a = 0; a < logCount(); ++a) {
            if (!isStation(a))
                continue;
            for (int q = 0; q < qsoCount(a); ++q) {
                const QsoRecord& r = qsoOf({a, q});
                if (!unmatched({a, q}) || !r.minute)
                    continue;
                auto cached = neighbourCache.find(r.call);
                if (cached == neighbourCache.end())
                    cached = neighbourCache.emplace(r.call, neighbours_.oneEditFrom(r.call)).first;
                for (int c : cached->second) {
                    if (c == a)
                        continue;
                    for (const TimedLine& t : linesOf(c, r.band, ownCall(a)))
                        if (long long minutes;
                            unmatched({c, t.qso}) && apart(r.minute, t.minute, minutes))
                            pairs.push_back({minutes, {a, q}, {c, t.qso}});
                }
            }
        }
        return pairs;
    }

    // The rest: not in log when the station sent a log, else unverified or
    // unique by how many other logs have the call.
    void settleTheRest() {
        for (int l = 0; l < logCount(); ++l) {
            for (int q = 0; q < qsoCount(l); ++q) {
                if (!undecided({l, q}))
                    continue;
                const QsoRecord& r = qsoOf({l, q});
                Verdict& v = verdictOf({l, q});
                const auto station = stationLog_.find(r.call);
                if (station != stationLog_.end()) {
                    v.outcome = Outcome::NotInLog;
                    v.otherLog = station->second;
                    if (station->second != l) // not a QSO with oneself
                        v.otherLine = nearestLineWith(station->second, l, r);
                } else {
                    v.otherLogsWithCall = absentCallLogs_[r.call].second - 1;
                    v.outcome = v.otherLogsWithCall > 0 ? Outcome::Unverified : Outcome::Unique;
                }
                flagOf({l, q}) |= kDecided;
            }
        }
    }

    // Log b's line with station l nearest in time to line r, on r's band if
    // b has one there, else on the other; a line without a time comes last.
    std::optional<LineRef> nearestLineWith(int b, int l, const QsoRecord& r) {
        constexpr long long kUntimed = 1LL << 62;
        const Band otherBand = r.band == Band::M40 ? Band::M80 : Band::M40;
        for (Band band : {r.band, otherBand}) {
            const std::span<const TimedLine> theirs = linesOf(b, band, ownCall(l));
            if (theirs.empty())
                continue;
            std::optional<LineRef> found;
            long long nearest = kUntimed;
            for (const TimedLine& t : theirs) {
                long long minutes = kUntimed;
                apart(r.minute, t.minute, minutes);
                if (!found || minutes < nearest) {
                    found = LineRef{b, t.qso};
                    nearest = minutes;
                }
            }
            return found;
        }
        return std::nullopt;
    }

    const std::vector<StationLog>& logs_;
    const int tolerance_;
    Verdicts verdicts_;
    std::vector<std::vector<std::uint8_t>> flags_; // by log and QSO, of Flag
    std::unordered_map<TextView, int> stationLog_; // the log of each station's call
    std::vector<bool> isStation_;                  // by log
    CallNeighbours neighbours_;
    std::vector<LinesByCall> index_; // by log
    // Calls of stations that sent no log: the last log met with it, and how
    // many logs have it.
    std::unordered_map<TextView, std::pair<int, int>> absentCallLogs_;
};

} // namespace

Verdicts crossCheck(const std::vector<StationLog>& logs, int toleranceMinutes) {
    return CrossChecker(logs, toleranceMinutes).run();
}

} // namespace kvist::committee
