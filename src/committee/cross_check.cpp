#include "committee/cross_check.h"

#include "committee/call_neighbours.h"
#include "committee/qso_reader.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace kvist::committee {

namespace {

constexpr Minute kDay = 24 * 60;

// What the cross-check knows of each line while it works.
enum Flag : std::uint8_t {
    kDecided = 1,   // its outcome is final
    kMatched = 2,   // paired with the called station's line of the same QSO
    kPaired = 4,    // taken in the search for busted calls
    kMeantLine = 8, // a busted call elsewhere could mean this line
    kCounts = 16,   // went on to the cross-check: read, in the test, in its mode
    kOutside = 32,  // outside the test's period
};

// A line of a log's index: its worked call and band, and its place, in one
// number that sorts by them.
struct IndexEntry {
    std::uint64_t key;
    // What the search for a line's partner needs of the other line, kept
    // here so that looking at another log's line touches nothing else.
    std::int32_t minute = kNoMinute;
    std::uint8_t state = 0; // of Flag: kCounts, kOutside

    static IndexEntry of(NameId call, Band band, int qso) {
        return {(static_cast<std::uint64_t>(call) << 34) |
                (static_cast<std::uint64_t>(band) << 32) | static_cast<std::uint32_t>(qso)};
    }
    NameId call() const { return static_cast<NameId>(key >> 34); }
    Band band() const { return static_cast<Band>((key >> 32) & 3); }
    int qso() const { return static_cast<int>(key & 0xFFFFFFFFu); }
    // The call and band together.
    std::uint64_t group() const { return key >> 32; }
};

// One log's lines that can be found (read whole or in part, "X-QSO:" lines
// too) by worked call and band, in log order within each.
class LogIndex {
  public:
    // `state` gives each line's flags as the search needs them.
    void build(const std::vector<QsoRecord>& qsos, const std::vector<std::uint8_t>& state) {
        entries_.clear();
        entries_.reserve(qsos.size());
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            if (!r.readable && !r.partial)
                continue;
            IndexEntry e = IndexEntry::of(r.call, r.band, q);
            e.minute = r.minute;
            e.state = state[static_cast<std::size_t>(q)];
            entries_.push_back(e);
        }
        std::sort(entries_.begin(), entries_.end(),
                  [](IndexEntry a, IndexEntry b) { return a.key < b.key; });
    }
    // The lines with `call` on `band`, in log order.
    std::span<const IndexEntry> find(NameId call, Band band) const {
        const std::uint64_t group = IndexEntry::of(call, band, 0).group();
        const auto first =
            std::lower_bound(entries_.begin(), entries_.end(), group,
                             [](IndexEntry e, std::uint64_t g) { return e.group() < g; });
        auto last = first;
        while (last != entries_.end() && last->group() == group)
            ++last;
        return {first, last};
    }
    // Every group of lines with one call on one band, in call order.
    template <class F> void forEachGroup(F&& f) const {
        for (std::size_t i = 0; i < entries_.size();) {
            std::size_t j = i + 1;
            while (j < entries_.size() && entries_[j].group() == entries_[i].group())
                ++j;
            f(std::span<const IndexEntry>(entries_.data() + i, j - i));
            i = j;
        }
    }

  private:
    std::vector<IndexEntry> entries_;
};

// A possible pairing of line x with line y, `minutes` apart (date-only
// pairings after every other).
struct Pairing {
    long long minutes;
    LineRef x, y;

    auto order() const { return std::tie(minutes, x.log, x.qso, y.log, y.qso); }
};

// A line of the second log of a pair, sent to the first with what the
// pairing and the judging need of it: its record, its place, its state
// (of Flag) and the outcome it settled of itself.
struct SentLine {
    QsoRecord record;
    int log;
    int qso;
    std::uint8_t state;
    Outcome settled;
};

// What was decided for such a line, sent back to its log: what judgeLine
// sets of its verdict, and the flags to add.
struct Returned {
    int qso;
    int otherLog;
    int otherQso;
    int otherLineNumber;
    std::int16_t minutesLater;
    Outcome outcome;
    std::uint8_t flags;
    bool pointed; // the verdict learnt where the QSO is in the other log
    bool numberDiffers;
    bool locatorDiffers;
    bool otherDate;
};

// A pairing of the first log's line `mine` (its place in its group) with
// the second's `theirs` (its place among the lines sent).
struct Candidate {
    Pairing pairing;
    std::size_t mine;
    std::size_t theirs;
};

void sortNearestFirst(std::vector<Pairing>& pairs) {
    std::sort(pairs.begin(), pairs.end(),
              [](const Pairing& a, const Pairing& b) { return a.order() < b.order(); });
}

// A pairing that only the date keeps apart comes after every pairing in
// time.
constexpr long long kOtherDate = 1LL << 40;

template <class C> bool digitsOnly(std::basic_string_view<C> t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](C c) { return c >= '0' && c <= '9'; });
}

template <class C> std::basic_string_view<C> withoutZeros(std::basic_string_view<C> t) {
    while (t.size() > 1 && t[0] == '0')
        t.remove_prefix(1);
    return t;
}

template <class C>
bool numbersAgree(std::basic_string_view<C> received, std::basic_string_view<C> sent) {
    if (received.empty() || sent.empty())
        return false;
    if (digitsOnly(received) && digitsOnly(sent))
        return withoutZeros(received) == withoutZeros(sent);
    return received == sent;
}

LineMode lineModeOf(Mode m) {
    return m == Mode::Cw ? LineMode::Cw : LineMode::Phone;
}

} // namespace

bool numberAgrees(TextView received, TextView sent) {
    return numbersAgree(received, sent);
}

bool locatorAgrees(TextView received, TextView ownLocator) {
    const std::size_t square = contestRules().squareLength;
    if (received.size() != square && received.size() != contestRules().locatorMaxLength)
        return false;
    const std::size_t common = std::min(received.size(), ownLocator.size());
    return common >= square && ownLocator.substr(0, common) == received.substr(0, common);
}

std::optional<Mode> headerMode(const StationLog& log) {
    if (const ModeRule* m = contestRules().modeOfContest(upperAscii(log.contest)))
        return m->mode;
    if (const ModeRule* m = contestRules().modeOfField(upperAscii(log.categoryMode)))
        return m->mode;
    return std::nullopt;
}

std::optional<Mode> testOfLog(const StationLog& log) {
    if (log.cwLines != log.phoneLines)
        return log.cwLines > log.phoneLines ? Mode::Cw : Mode::Phone;
    return headerMode(log);
}

std::optional<Outcome> ownOutcome(const QsoRecord& q, const JudgedTest& test,
                                  int toleranceMinutes) {
    if (q.confirmsOnly || !q.readable)
        return Outcome::Unreadable;
    if (test.period && q.timed() && test.period->minutesOutside(q.minute) > toleranceMinutes)
        return Outcome::OutsidePeriod;
    if (test.mode && q.mode != lineModeOf(*test.mode))
        return Outcome::WrongMode;
    return std::nullopt;
}

namespace {

// The cross-check of one run. Its phases go in order, each settling the
// lines it can and leaving the rest to the next: what each line decides of
// itself, lines the called station's log has, duplicates, busted calls, and
// last not in log, unverified or unique.
class CrossChecker {
  public:
    CrossChecker(const std::vector<StationLog>& logs, const JudgedTest& test, int toleranceMinutes)
        : logs_(logs), test_(test), tolerance_(toleranceMinutes) {}

    Verdicts run() {
        if (logs_.empty())
            return {};
        shareNames();
        indexStations();
        settleOwnOutcomes();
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
    // The log of the station with this call, or -1.
    int stationWith(NameId call) const {
        return call < stationLog_.size() ? stationLog_[call] : -1;
    }
    std::span<const IndexEntry> linesOf(int l, NameId call, Band band) const {
        return index_[static_cast<std::size_t>(l)].find(call, band);
    }

    // Every log's texts are numbered in one table.
    void shareNames() {
        for (const StationLog& l : logs_)
            if (l.names && names_ == nullptr)
                names_ = l.names.get();
        for (const StationLog& l : logs_)
            if (!l.qsos.empty() && l.names.get() != names_)
                throw std::invalid_argument("the logs of one cross-check share their names");
        if (names_ == nullptr) {
            own_ = std::make_shared<Names>();
            names_ = own_.get();
        }
    }

    // The stations that sent a log of this test.
    void indexStations() {
        isStation_.assign(logs_.size(), false);
        ownCall_.assign(logs_.size(), kEmptyName);
        excluded_.assign(logs_.size(), false);
        for (int l = 0; l < logCount(); ++l) {
            const std::optional<Mode> mode = testOfLog(log(l));
            excluded_[static_cast<std::size_t>(l)] = test_.mode && mode && *mode != *test_.mode;
        }
        for (int l = 0; l < logCount(); ++l) {
            const Text& call = log(l).call;
            if (call.empty() || excluded_[static_cast<std::size_t>(l)])
                continue;
            const NameId id = names_->add(TextView(call));
            if (stationLog_.size() <= id)
                stationLog_.resize(id + 1, -1);
            if (stationLog_[id] >= 0)
                continue;
            stationLog_[id] = l;
            isStation_[static_cast<std::size_t>(l)] = true;
            ownCall_[static_cast<std::size_t>(l)] = id;
        }
        stationLog_.resize(names_->size() + 1, -1);
        absentCallLogs_.assign(names_->size(), {-1, 0});
    }

    // What each line decides of itself: lines that hold no QSO, "X-QSO:"
    // lines (which get no outcome of their own), lines outside the test or
    // in its other mode, and every line of a log of the other contest.
    // Each log's lines that can be found filed by call and band; how many
    // logs have each call of a station that sent no log.
    void settleOwnOutcomes() {
        verdicts_.resize(logs_.size());
        flags_.resize(logs_.size());
        index_.resize(logs_.size());
        for (int l = 0; l < logCount(); ++l) {
            const std::vector<QsoRecord>& qsos = log(l).qsos;
            verdicts_[static_cast<std::size_t>(l)].resize(qsos.size());
            flags_[static_cast<std::size_t>(l)].assign(qsos.size(), 0);
            const bool excluded = excluded_[static_cast<std::size_t>(l)];
            for (int q = 0; q < qsoCount(l); ++q) {
                const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
                std::optional<Outcome> own = ownOutcome(r, test_, tolerance_);
                if (excluded && !r.confirmsOnly && r.readable)
                    own = Outcome::WrongMode;
                std::uint8_t& flag = flagOf({l, q});
                if (test_.period && r.timed() &&
                    test_.period->minutesOutside(r.minute) > tolerance_)
                    flag |= kOutside;
                if (own) {
                    verdictOf({l, q}).outcome = *own;
                    flag |= kDecided;
                } else {
                    flag |= kCounts;
                }
            }
            if (excluded)
                continue;
            LogIndex& lines = index_[static_cast<std::size_t>(l)];
            lines.build(qsos, flags_[static_cast<std::size_t>(l)]);
            lines.forEachGroup([&](std::span<const IndexEntry> g) {
                if (g.front().call() != kEmptyName)
                    countAbsentCall(g.front().call(), l);
            });
        }
    }

    // One more log with `call`, when no log of that call was sent.
    void countAbsentCall(NameId call, int l) {
        if (stationWith(call) >= 0 || call >= absentCallLogs_.size())
            return;
        auto& [last, count] = absentCallLogs_[call];
        if (last != l) {
            last = l;
            ++count;
        }
    }
    int logsWithAbsentCall(NameId call) const {
        return call < absentCallLogs_.size() ? absentCallLogs_[call].second : 0;
    }

    // The verdict points at the other line, line number `number` of its file.
    static void pointAt(Verdict& v, LineRef other, int number) {
        v.otherLog = other.log;
        v.otherLine = other;
        v.otherLineNumber = number;
    }
    void pointAt(Verdict& v, LineRef other) { pointAt(v, other, qsoOf(other).line + 1); }

    // Line r (its verdict v; `open` while its outcome is not yet decided)
    // judged against line s of `other`, which has the same QSO: what r
    // received against what s sent. A line that settled its own outcome
    // keeps it and only learns where the QSO is in the other log. True when
    // the outcome was decided here.
    bool judgeLine(const QsoRecord& r, bool open, Verdict& v, const QsoRecord& s, LineRef other,
                   bool otherDate) const {
        if (r.confirmsOnly || (!open && v.otherLine))
            return false;
        pointAt(v, other, s.line + 1);
        v.otherDate = otherDate;
        if (r.timed() && s.timed() && !otherDate)
            v.minutesLater = static_cast<std::int16_t>(
                std::clamp<long long>(static_cast<long long>(r.minute) - s.minute, -30000, 30000));
        if (!open)
            return false;
        if (s.partial) {
            v.outcome = Outcome::Uncheckable;
        } else {
            v.numberDiffers = !r.receivedNumber.sameNumber(s.sentNumber);
            const TextView received = names_->text(r.receivedLocator);
            v.locatorDiffers = r.receivedLocator == s.ownLocator
                                   ? !locatorAgrees(received, received)
                                   : !locatorAgrees(received, names_->text(s.ownLocator));
            v.outcome =
                v.numberDiffers || v.locatorDiffers ? Outcome::BustedExchange : Outcome::Confirmed;
        }
        return true;
    }
    void judge(LineRef y, LineRef x, bool otherDate) {
        if (judgeLine(qsoOf(y), undecided(y), verdictOf(y), qsoOf(x), x, otherDate))
            flagOf(y) |= kDecided;
    }

    // How far apart two lines are, if near enough to be one QSO: within the
    // tolerance; or, when one of them lies outside the test's period and the
    // other inside it, their times of day within the tolerance (a date
    // written wrong), after every pairing in time.
    std::optional<long long> nearness(std::int32_t minuteX, std::uint8_t stateX,
                                      std::int32_t minuteY, std::uint8_t stateY) const {
        if (minuteX == kNoMinute || minuteY == kNoMinute)
            return std::nullopt;
        const long long d = std::llabs(static_cast<long long>(minuteX) - minuteY);
        if (d <= tolerance_)
            return d;
        const bool outsideA = (stateX & kOutside) != 0, outsideB = (stateY & kOutside) != 0;
        if (outsideA == outsideB)
            return std::nullopt;
        const long long ofDay = d % kDay;
        const long long apart = std::min(ofDay, kDay - ofDay);
        if (apart > tolerance_)
            return std::nullopt;
        return kOtherDate + apart;
    }

    // Confirmed, busted exchange or cannot be checked: a line and the called
    // station's line with this station on the same band, near enough in
    // time, have the same QSO. Each line pairs with one line at most, the
    // nearest first (of two as near, the earlier). A line that settled its
    // own outcome (outside the test, the other mode, read only in part)
    // still pairs, so that the other station's line is not lost for it.
    //
    // Lines of two logs only meet lines of each other, so each pair of logs
    // and band is settled on its own, by the first log of the pair. Each
    // line of the second log is sent beforehand to the first, with all the
    // first needs of it, and what is decided for it comes back in a list of
    // its own log's: the lines of ten thousand logs are far more than the
    // processor holds at hand, and looking up another log's lines one QSO at
    // a time would wait on memory for each.
    void confirmAgainstCalledLogs() {
        // Which lines go where: counted first, so that each list is made
        // once at its size.
        std::vector<std::vector<SentLine>> sent(logs_.size());
        std::vector<std::vector<Returned>> returned(logs_.size());
        auto eachSentGroup = [&](auto&& f) {
            for (int h = 0; h < logCount(); ++h) {
                if (!isStation(h))
                    continue;
                index_[static_cast<std::size_t>(h)].forEachGroup(
                    [&](std::span<const IndexEntry> g) {
                        const int l = stationWith(g.front().call());
                        if (l >= 0 && l < h && isStation(l))
                            f(h, l, g);
                    });
            }
        };
        std::vector<std::size_t> toLog(logs_.size(), 0), fromLog(logs_.size(), 0);
        eachSentGroup([&](int h, int l, std::span<const IndexEntry> g) {
            toLog[static_cast<std::size_t>(l)] += g.size();
            fromLog[static_cast<std::size_t>(h)] += g.size();
        });
        for (std::size_t i = 0; i < logs_.size(); ++i)
            returned[i].reserve(fromLog[i]);
        // The first logs a quarter at a time, so that only their lines sent
        // are in memory at once.
        const int chunk = std::max(1, logCount() / 4 + 1);
        std::vector<Candidate> candidates;
        for (int from = 0; from < logCount(); from += chunk) {
            const int to = std::min(logCount(), from + chunk);
            for (int l = from; l < to; ++l)
                sent[static_cast<std::size_t>(l)].reserve(toLog[static_cast<std::size_t>(l)]);
            eachSentGroup([&](int h, int l, std::span<const IndexEntry> g) {
                if (l < from || l >= to)
                    return;
                for (const IndexEntry& e : g)
                    sent[static_cast<std::size_t>(l)].push_back({qsoOf({h, e.qso()}), h, e.qso(),
                                                                 e.state,
                                                                 verdictOf({h, e.qso()}).outcome});
            });
            for (int l = from; l < to; ++l)
                pairWithTheLaterLogs(l, sent[static_cast<std::size_t>(l)], candidates, returned);
        }
        // What was decided for the lines of the last logs.
        for (int h = 0; h < logCount(); ++h)
            takeReturned(h, returned[static_cast<std::size_t>(h)]);
    }

    // Log l's pairs with every later log, their lines sent to it.
    void pairWithTheLaterLogs(int l, std::vector<SentLine>& theirs,
                              std::vector<Candidate>& candidates,
                              std::vector<std::vector<Returned>>& returned) {
        // Every log before this one has judged its lines with this one.
        takeReturned(l, returned[static_cast<std::size_t>(l)]);
        std::stable_sort(theirs.begin(), theirs.end(), [](const SentLine& a, const SentLine& b) {
            return std::tie(a.log, a.record.band) < std::tie(b.log, b.record.band);
        });
        index_[static_cast<std::size_t>(l)].forEachGroup([&](std::span<const IndexEntry> g) {
            const int h = stationWith(g.front().call());
            if (h <= l || !isStation(h))
                return;
            const Band band = g.front().band();
            const auto first = std::lower_bound(
                theirs.begin(), theirs.end(), std::pair{h, band},
                [](const SentLine& a, const std::pair<int, Band>& k) {
                    return std::tie(a.log, a.record.band) < std::tie(k.first, k.second);
                });
            auto last = first;
            while (last != theirs.end() && last->log == h && last->record.band == band)
                ++last;
            if (first != last)
                pairLines(l, g, std::span<const SentLine>(first, last), candidates,
                          returned[static_cast<std::size_t>(h)]);
        });
        theirs = {};
    }

    // What the first logs of its pairs decided for log h's lines, once they
    // have all been through.
    void takeReturned(int h, std::vector<Returned>& back) {
        for (const Returned& r : back) {
            Verdict& v = verdictOf({h, r.qso});
            v.outcome = r.outcome;
            if (r.pointed) {
                v.otherLog = r.otherLog;
                v.otherLine = LineRef{r.otherLog, r.otherQso};
                v.otherLineNumber = r.otherLineNumber;
                v.otherDate = r.otherDate;
                v.minutesLater = r.minutesLater;
                v.numberDiffers = r.numberDiffers;
                v.locatorDiffers = r.locatorDiffers;
            }
            flagOf({h, r.qso}) |= r.flags;
        }
        back = {};
    }

    // The lines `g` of log l with one station on one band, and that
    // station's lines with l on that band: each line pairs with one at
    // most, the nearest first.
    void pairLines(int l, std::span<const IndexEntry> g, std::span<const SentLine> theirs,
                   std::vector<Candidate>& candidates, std::vector<Returned>& back) {
        candidates.clear();
        // A line still open with any line of the other; an open line of the
        // other with a settled one of this log.
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = 0; j < theirs.size(); ++j) {
                const IndexEntry& x = g[i];
                const SentLine& y = theirs[j];
                const bool openX = (x.state & kCounts) != 0;
                const bool openY = (y.state & kCounts) != 0;
                if (!openX && !openY)
                    continue;
                if (const std::optional<long long> m =
                        nearness(x.minute, x.state, y.record.minute, y.state)) {
                    const LineRef lx{l, x.qso()}, ly{y.log, y.qso};
                    candidates.push_back({openX ? Pairing{*m, lx, ly} : Pairing{*m, ly, lx}, i, j});
                }
            }
        if (candidates.size() > 1)
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) {
                          return a.pairing.order() < b.pairing.order();
                      });
        std::vector<std::uint8_t>& theirsMatched = theirsMatched_;
        theirsMatched.assign(theirs.size(), 0);
        for (const Candidate& c : candidates) {
            const LineRef mine{l, g[c.mine].qso()};
            if ((flagOf(mine) & kMatched) || theirsMatched[c.theirs])
                continue;
            theirsMatched[c.theirs] = 1;
            flagOf(mine) |= kMatched;
            const SentLine& y = theirs[c.theirs];
            const bool otherDate = c.pairing.minutes >= kOtherDate;
            if (judgeLine(qsoOf(mine), undecided(mine), verdictOf(mine), y.record, {y.log, y.qso},
                          otherDate))
                flagOf(mine) |= kDecided;
            Verdict v;
            v.outcome = y.settled;
            const bool decided =
                judgeLine(y.record, (y.state & kCounts) != 0, v, qsoOf(mine), mine, otherDate);
            back.push_back({y.qso, mine.log, mine.qso, v.otherLineNumber, v.minutesLater, v.outcome,
                            static_cast<std::uint8_t>(kMatched | (decided ? kDecided : 0)),
                            v.otherLine.has_value(), v.numberDiffers, v.locatorDiffers,
                            v.otherDate});
        }
    }

    // Of the lines of a log with one call on one band that count, the one
    // the other station's log has stands (the first of them, if more);
    // without one, the first. The others are duplicates.
    void settleDuplicates() {
        for (int l = 0; l < logCount(); ++l) {
            index_[static_cast<std::size_t>(l)].forEachGroup([&](std::span<const IndexEntry> g) {
                if (g.size() < 2)
                    return;
                std::optional<int> stands;
                for (const IndexEntry& t : g) {
                    if (!(flagOf({l, t.qso()}) & kCounts))
                        continue;
                    if (!stands ||
                        ((flagOf({l, t.qso()}) & kMatched) && !(flagOf({l, *stands}) & kMatched)))
                        stands = t.qso();
                }
                for (const IndexEntry& t : g) {
                    if (!(flagOf({l, t.qso()}) & kCounts) || t.qso() == *stands)
                        continue;
                    Verdict& v = verdictOf({l, t.qso()});
                    v = Verdict();
                    v.outcome = Outcome::Duplicate;
                    pointAt(v, {l, *stands});
                    flagOf({l, t.qso()}) |= kDecided;
                }
            });
        }
    }

    // Busted call: a station one edit from the call written has a line with
    // this station on the band within the tolerance that nothing matched.
    // That line is then judged against this one.
    void pairBustedCalls() {
        // The stations' calls by their one-edit neighbours, made only now
        // that the lines sent between logs are gone.
        for (int l = 0; l < logCount(); ++l)
            if (isStation(l))
                neighbours_.add(log(l).call, l);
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
                pointAt(v, p.y);
                judge(p.y, p.x, false);
            }
        }
    }

    // Every unmatched line x of a station with every unmatched line y, in
    // the log of a station one edit from x's call, that has x's station on
    // x's band within the tolerance.
    std::vector<Pairing> possiblePairings() {
        std::vector<Pairing> pairs;
        std::unordered_map<NameId, std::vector<int>> neighbourCache;
        for (int a = 0; a < logCount(); ++a) {
            if (!isStation(a))
                continue;
            for (int q = 0; q < qsoCount(a); ++q) {
                const QsoRecord& r = qsoOf({a, q});
                if (!unmatched({a, q}) || !r.timed())
                    continue;
                auto cached = neighbourCache.find(r.call);
                if (cached == neighbourCache.end())
                    cached = neighbourCache
                                 .emplace(r.call, neighbours_.oneEditFrom(names_->text(r.call)))
                                 .first;
                for (int c : cached->second) {
                    if (c == a)
                        continue;
                    for (const IndexEntry& t :
                         linesOf(c, ownCall_[static_cast<std::size_t>(a)], r.band)) {
                        if (t.minute == kNoMinute)
                            continue;
                        const long long apart =
                            std::llabs(static_cast<long long>(r.minute) - t.minute);
                        if (apart <= tolerance_ && unmatched({c, t.qso()}))
                            pairs.push_back({apart, {a, q}, {c, t.qso()}});
                    }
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
                const int station = stationWith(r.call);
                if (station >= 0) {
                    v.outcome = Outcome::NotInLog;
                    v.otherLog = station;
                    if (station != l) // not a QSO with oneself
                        if (const std::optional<LineRef> nearest = nearestLineWith(station, l, r))
                            pointAt(v, *nearest);
                } else {
                    v.otherLogsWithCall = logsWithAbsentCall(r.call) - 1;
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
        const NameId call = ownCall_[static_cast<std::size_t>(l)];
        if (call == kEmptyName)
            return std::nullopt;
        const Band otherBand = r.band == Band::M40 ? Band::M80 : Band::M40;
        for (Band band : {r.band, otherBand}) {
            const std::span<const IndexEntry> theirs = linesOf(b, call, band);
            if (theirs.empty())
                continue;
            std::optional<LineRef> found;
            long long nearest = kUntimed;
            for (const IndexEntry& t : theirs) {
                const long long minutes =
                    r.timed() && t.minute != kNoMinute
                        ? std::llabs(static_cast<long long>(r.minute) - t.minute)
                        : kUntimed;
                if (!found || minutes < nearest) {
                    found = LineRef{b, t.qso()};
                    nearest = minutes;
                }
            }
            return found;
        }
        return std::nullopt;
    }

    const std::vector<StationLog>& logs_;
    const JudgedTest test_;
    const int tolerance_;
    Names* names_ = nullptr;
    std::shared_ptr<Names> own_;
    Verdicts verdicts_;
    std::vector<std::vector<std::uint8_t>> flags_; // by log and QSO, of Flag
    std::vector<int> stationLog_;                  // the log of each station's call, by name
    std::vector<bool> isStation_;                  // by log
    std::vector<NameId> ownCall_;                  // by log, for a station
    std::vector<bool> excluded_;                   // by log: of the other contest
    CallNeighbours neighbours_;
    std::vector<LogIndex> index_; // by log
    // Calls of stations that sent no log: the last log met with it, and how
    // many logs have it.
    std::vector<std::pair<int, int>> absentCallLogs_;
    std::vector<std::uint8_t> theirsMatched_; // for pairLines
};

} // namespace

Verdicts crossCheck(const std::vector<StationLog>& logs, const JudgedTest& test,
                    int toleranceMinutes) {
    return CrossChecker(logs, test, toleranceMinutes).run();
}

Verdicts crossCheck(const std::vector<StationLog>& logs, int toleranceMinutes) {
    return crossCheck(logs, JudgedTest{}, toleranceMinutes);
}

} // namespace kvist::committee
