#include "committee/cross_check.h"

#include "committee/call_neighbours.h"
#include "committee/input_files.h"
#include "committee/qso_reader.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <tuple>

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

// A line of a log's index: the station it worked (the log of that station,
// or for a call that sent no log a number past every log), its band and
// its place, in one number that sorts by them.
struct IndexEntry {
    std::uint64_t key;
    // What the search for a line's partner needs of the other line, kept
    // here so that looking at another log's line touches nothing else.
    std::int32_t minute = kNoMinute;
    std::uint8_t state = 0; // of Flag: kCounts, kOutside

    static std::uint64_t keyOf(std::uint32_t worked, Band band, int qso) {
        return (static_cast<std::uint64_t>(worked) << 34) |
               (static_cast<std::uint64_t>(band) << 32) | static_cast<std::uint32_t>(qso);
    }
    std::uint32_t worked() const { return static_cast<std::uint32_t>(key >> 34); }
    Band band() const { return static_cast<Band>((key >> 32) & 3); }
    int qso() const { return static_cast<int>(key & 0xFFFFFFFFu); }
    // The station and band together.
    std::uint64_t group() const { return key >> 32; }
};

// One log's lines that can be found (read whole or in part, "X-QSO:" lines
// too) by the station worked and the band, in log order within each: the
// stations that sent a log in the order of their logs, then the other
// calls.
class LogIndex {
  public:
    // `state` gives each line's flags as the search needs them, `worked`
    // the number a call is filed under.
    template <class Worked>
    void build(const std::vector<QsoRecord>& qsos, const std::vector<std::uint8_t>& state,
               Worked&& worked) {
        keys_.clear();
        std::uint64_t most = 0;
        for (int q = 0; q < static_cast<int>(qsos.size()); ++q) {
            const QsoRecord& r = qsos[static_cast<std::size_t>(q)];
            if (r.readable || r.partial) {
                keys_.push_back(IndexEntry::keyOf(worked(r.call), r.band, q));
                most |= keys_.back() >> 32;
            }
        }
        // The lines are made in log order: sorted by station and band alone,
        // eight bits at a time, each pass keeping the order of the one
        // before.
        other_.resize(keys_.size());
        for (int shift = 32; shift < 64 && (most >> (shift - 32)) != 0; shift += 8) {
            std::array<std::uint32_t, 257> at{};
            for (std::uint64_t k : keys_)
                ++at[((k >> shift) & 0xFF) + 1];
            for (std::size_t i = 1; i < at.size(); ++i)
                at[i] += at[i - 1];
            for (std::uint64_t k : keys_)
                other_[at[(k >> shift) & 0xFF]++] = k;
            keys_.swap(other_);
        }
        entries_.resize(keys_.size());
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const auto q = static_cast<std::size_t>(keys_[i] & 0xFFFFFFFFu);
            entries_[i] = {keys_[i], qsos[q].minute, state[q]};
        }
    }
    // The lines, in their order.
    std::span<const IndexEntry> entries() const { return entries_; }
    // The lines with the station `worked` on `band`, in log order.
    std::span<const IndexEntry> find(std::uint32_t worked, Band band) const {
        const std::uint64_t group = IndexEntry::keyOf(worked, band, 0) >> 32;
        const auto first =
            std::lower_bound(entries_.begin(), entries_.end(), group,
                             [](IndexEntry e, std::uint64_t g) { return e.group() < g; });
        auto last = first;
        while (last != entries_.end() && last->group() == group)
            ++last;
        return {first, last};
    }
    // Every group of lines with one station on one band, in their order.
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
    static inline thread_local std::vector<std::uint64_t> keys_, other_;
};

// A possible pairing of line x with line y, `minutes` apart (date-only
// pairings after every other).
struct Pairing {
    long long minutes;
    LineRef x, y;

    auto order() const { return std::tie(minutes, x.log, x.qso, y.log, y.qso); }
};

// What judging a line against the other station's line of the QSO needs of
// either.
struct LineFacts {
    std::int32_t minute = kNoMinute;
    SerialText sentNumber;
    SerialText receivedNumber;
    LocatorId ownLocator = kNoLocator;
    LocatorId receivedLocator = kNoLocator;
    std::int32_t line = 0;
    bool partial = false;
    bool confirmsOnly = false;

    static LineFacts of(const QsoRecord& r) {
        return {r.minute,          r.sentNumber, r.receivedNumber, r.ownLocator,
                r.receivedLocator, r.line,       r.partial,        r.confirmsOnly};
    }
    bool timed() const { return minute != kNoMinute; }
};

// A line of the second log of a pair, sent to the first with what the
// pairing and the judging need of it, in 32 bytes: its facts, band and
// state (of Flag: kCounts, kOutside), its log and place, and the last bits
// of the log it goes to.
class SentLine {
  public:
    SentLine() = default;
    SentLine(const QsoRecord& r, int log, int qso, std::uint8_t state, int to)
        : minute_(r.minute), sentNumber_(r.sentNumber), receivedNumber_(r.receivedNumber),
          ownLocator_(r.ownLocator), receivedLocator_(r.receivedLocator),
          lineAndKind_(static_cast<std::uint32_t>(r.line) |
                       (static_cast<std::uint32_t>(r.band) << 24) | (r.partial ? kPartial : 0u) |
                       (r.confirmsOnly ? kConfirmsOnly : 0u) | (state & kCounts ? kOpen : 0u) |
                       (state & kOutside ? kOut : 0u)),
          log_(log), qsoAndTo_(static_cast<std::uint32_t>(qso) |
                               (static_cast<std::uint32_t>(to & 0xFF) << 24)) {}

    int log() const { return log_; }
    int qso() const { return static_cast<int>(qsoAndTo_ & 0xFFFFFFu); }
    // The last eight bits of the log it goes to.
    unsigned to() const { return qsoAndTo_ >> 24; }
    Band band() const { return static_cast<Band>((lineAndKind_ >> 24) & 3); }
    std::int32_t minute() const { return minute_; }
    std::uint8_t state() const {
        return static_cast<std::uint8_t>((lineAndKind_ & kOpen ? kCounts : 0) |
                                         (lineAndKind_ & kOut ? kOutside : 0));
    }
    LineFacts facts() const {
        return {minute_,
                sentNumber_,
                receivedNumber_,
                ownLocator_,
                receivedLocator_,
                static_cast<std::int32_t>(lineAndKind_ & 0xFFFFFFu),
                (lineAndKind_ & kPartial) != 0,
                (lineAndKind_ & kConfirmsOnly) != 0};
    }

  private:
    static constexpr std::uint32_t kPartial = 1u << 26, kConfirmsOnly = 1u << 27, kOpen = 1u << 28,
                                   kOut = 1u << 29;
    std::int32_t minute_ = kNoMinute;
    SerialText sentNumber_;
    SerialText receivedNumber_;
    LocatorId ownLocator_ = kNoLocator;
    LocatorId receivedLocator_ = kNoLocator;
    std::uint32_t lineAndKind_ = 0;
    std::int32_t log_ = 0;
    std::uint32_t qsoAndTo_ = 0;
};
static_assert(sizeof(SentLine) == 32);
// A log's line and line count fit the bits kept for them: a log of at most
// a megabyte has fewer than 2^24 lines.
static_assert(kMaxLogBytes < (1u << 24));

// What was decided for such a line, returned to its log: what judging it
// set of its verdict, and the flags to add.
struct Returned {
    std::int32_t log;
    std::int32_t qso;
    std::int32_t otherLog;
    std::int32_t otherQso;
    std::int32_t otherLineNumber;
    std::int16_t minutesLater;
    Outcome outcome;
    std::uint8_t flags;
    bool pointed : 1; // the verdict learnt where the QSO is in the other log
    bool decided : 1;
    bool otherDate : 1;
    bool numberDiffers : 1;
    bool locatorDiffers : 1;
};

// Logs are taken in runs of 128 where lines go from log to log: so many
// logs' lines and verdicts are at hand at once, whatever the number of logs.
constexpr int kRunShift = 7;

// Asks the processor to fetch memory it will soon read: a log's lines are
// read out of their order, and each would otherwise wait on memory alone.
template <class T> void prefetch(const std::vector<T>& v) {
    const char* p = reinterpret_cast<const char*>(v.data());
    const std::size_t bytes = v.size() * sizeof(T);
    for (std::size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(p + at);
}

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

bool locatorsAgree(Names& names, LocatorId received, LocatorId ownLocator) {
    const std::size_t square = contestRules().squareLength;
    const std::size_t size = names.locatorSize(received);
    if (size != square && size != contestRules().locatorMaxLength)
        return false;
    const std::size_t common = std::min(size, names.locatorSize(ownLocator));
    return common >= square &&
           names.locatorPrefix(ownLocator, common) == names.locatorPrefix(received, common);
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
    // The number a call is filed under in the indexes: the log of its
    // station, or past every log for a call that sent none.
    std::uint32_t workedOf(NameId call) const {
        const int station = stationWith(call);
        return station >= 0 ? static_cast<std::uint32_t>(station)
                            : static_cast<std::uint32_t>(logCount()) + call;
    }
    std::span<const IndexEntry> linesOf(int l, NameId call, Band band) const {
        return index_[static_cast<std::size_t>(l)].find(workedOf(call), band);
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
            lines.build(qsos, flags_[static_cast<std::size_t>(l)],
                        [&](NameId call) { return workedOf(call); });
            const auto logs = static_cast<std::uint32_t>(logCount());
            lines.forEachGroup([&](std::span<const IndexEntry> g) {
                if (g.front().worked() > logs) // a call (not the empty one) that sent no log
                    countAbsentCall(g.front().worked() - logs, l);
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
        if (!open && !r.confirmsOnly && v.otherLine)
            return false;
        return judgeFirst(LineFacts::of(r), open, v, LineFacts::of(s), other, otherDate);
    }
    // The same for a line that points at no other line yet.
    bool judgeFirst(const LineFacts& r, bool open, Verdict& v, const LineFacts& s, LineRef other,
                    bool otherDate) const {
        if (r.confirmsOnly)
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
            v.locatorDiffers = !locatorsAgree(*names_, r.receivedLocator, s.ownLocator);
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
    // first needs of it: the lines of ten thousand logs are far more than
    // the processor holds at hand, and looking up another log's lines one
    // QSO at a time would wait on memory for each. Each log's lines are
    // filed by the logs of the stations they worked, so the lines sent to a
    // log come in the order of its own.
    void confirmAgainstCalledLogs() {
        // The lines of the logs of a quarter of the runs at a time: those
        // sent to them are all that is in memory at once.
        const std::size_t runs = (logs_.size() >> kRunShift) + 1;
        const std::size_t quarter = runs / 4 + 1;
        for (std::size_t from = 0; from < runs; from += quarter)
            confirmRuns(from, std::min(runs, from + quarter));
    }

    // Every log's lines with the logs of runs [from, to) that it comes after.
    // Each log's lines with earlier logs come first in its index, in the
    // order of those logs: the runs take them in turn from where the run
    // before stopped (`sendFrom_`).
    void confirmRuns(std::size_t from, std::size_t to) {
        const auto first = static_cast<int>(from << kRunShift);
        const auto end = static_cast<std::uint32_t>(std::min(logs_.size(), to << kRunShift));
        auto eachSentGroup = [&](bool last, auto&& f) {
            for (int h = first + 1; h < logCount(); ++h) {
                if (!isStation(h))
                    continue;
                const std::span<const IndexEntry> lines =
                    index_[static_cast<std::size_t>(h)].entries();
                const auto before = std::min(end, static_cast<std::uint32_t>(h));
                std::size_t i = sendFrom_[static_cast<std::size_t>(h)];
                while (i < lines.size() && lines[i].worked() < before) {
                    std::size_t j = i + 1;
                    while (j < lines.size() && lines[j].group() == lines[i].group())
                        ++j;
                    const auto l = static_cast<int>(lines[i].worked());
                    if (isStation(l))
                        f(h, l, lines.subspan(i, j - i));
                    i = j;
                }
                if (last)
                    sendFrom_[static_cast<std::size_t>(h)] = i;
            }
        };
        // The lines sent, by the run of logs they go to: counted first, so
        // that all are placed at once, in the order of the logs they come
        // from and of their bands.
        const std::size_t runs = (logs_.size() >> kRunShift) + 1;
        std::vector<std::size_t> begins(to - from + 1, 0), fromRun(runs, 0);
        if (sendFrom_.empty())
            sendFrom_.assign(logs_.size(), 0);
        eachSentGroup(false, [&](int h, int l, std::span<const IndexEntry> g) {
            begins[(static_cast<std::size_t>(l) >> kRunShift) - from + 1] += g.size();
            fromRun[static_cast<std::size_t>(h) >> kRunShift] += g.size();
        });
        for (std::size_t i = 1; i < begins.size(); ++i)
            begins[i] += begins[i - 1];
        std::vector<SentLine> sent(begins.back());
        {
            std::vector<std::size_t> next(begins.begin(), begins.end() - 1);
            int last = -1;
            eachSentGroup(true, [&](int h, int l, std::span<const IndexEntry> g) {
                if (h != last) {
                    prefetch(log(h).qsos);
                    last = h;
                }
                std::size_t& at = next[(static_cast<std::size_t>(l) >> kRunShift) - from];
                for (const IndexEntry& e : g)
                    sent[at++] = SentLine(qsoOf({h, e.qso()}), h, e.qso(), e.state, l);
            });
        }
        // What is decided for the lines sent goes back by the run of their
        // logs, and is taken in once all are judged.
        std::vector<std::vector<Returned>> returned(runs);
        for (std::size_t r = 0; r < runs; ++r)
            returned[r].reserve(fromRun[r]);
        std::vector<SentLine> run;
        std::vector<Candidate> candidates;
        constexpr std::size_t kRun = std::size_t{1} << kRunShift;
        for (std::size_t r = from; r < to; ++r) {
            // The run's lines by the log they go to, each log's in the
            // order they were sent.
            const std::span<const SentLine> lines(sent.data() + begins[r - from],
                                                  begins[r - from + 1] - begins[r - from]);
            std::array<std::size_t, kRun + 1> at{};
            for (const SentLine& y : lines)
                ++at[(y.to() & (kRun - 1)) + 1];
            for (std::size_t i = 1; i <= kRun; ++i)
                at[i] += at[i - 1];
            const std::array<std::size_t, kRun + 1> starts = at;
            run.resize(lines.size());
            for (const SentLine& y : lines)
                run[at[y.to() & (kRun - 1)]++] = y;
            for (std::size_t i = 0; i < kRun; ++i) {
                const auto l = static_cast<int>((r << kRunShift) + i);
                if (l + 1 < logCount()) {
                    // The next log's lines are fetched while this one's pair.
                    prefetch(log(l + 1).qsos);
                    prefetch(verdicts_[static_cast<std::size_t>(l) + 1]);
                }
                if (l >= logCount() || !isStation(l))
                    continue;
                pairWithTheLaterLogs(
                    l, std::span<const SentLine>(run.data() + starts[i], starts[i + 1] - starts[i]),
                    candidates, returned);
            }
        }
        sent = {};
        for (std::vector<Returned>& back : returned) {
            for (const Returned& b : back)
                takeReturned(b);
            back = {};
        }
    }

    // Log l's lines with every later log, and those logs' lines with l,
    // sent to it in the order of their logs and bands.
    void pairWithTheLaterLogs(int l, std::span<const SentLine> theirs,
                              std::vector<Candidate>& candidates,
                              std::vector<std::vector<Returned>>& returned) {
        std::size_t t = 0;
        index_[static_cast<std::size_t>(l)].forEachGroup([&](std::span<const IndexEntry> g) {
            const auto h = static_cast<int>(g.front().worked());
            if (h <= l || h >= logCount() || !isStation(h))
                return;
            const Band band = g.front().band();
            auto before = [&](const SentLine& y) {
                return y.log() < h || (y.log() == h && y.band() < band);
            };
            while (t < theirs.size() && before(theirs[t]))
                ++t;
            std::size_t u = t;
            while (u < theirs.size() && theirs[u].log() == h && theirs[u].band() == band)
                ++u;
            if (u > t)
                pairLines(l, g, theirs.subspan(t, u - t), candidates,
                          returned[static_cast<std::size_t>(h) >> kRunShift]);
            t = u;
        });
    }

    void takeReturned(const Returned& r) {
        Verdict& v = verdictOf({r.log, r.qso});
        if (r.decided) {
            v.outcome = r.outcome;
            v.numberDiffers = r.numberDiffers;
            v.locatorDiffers = r.locatorDiffers;
        }
        if (r.pointed) {
            v.otherLog = r.otherLog;
            v.otherLine = LineRef{r.otherLog, r.otherQso};
            v.otherLineNumber = r.otherLineNumber;
            v.otherDate = r.otherDate;
            v.minutesLater = r.minutesLater;
        }
        flagOf({r.log, r.qso}) |= r.flags;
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
                const bool openY = (y.state() & kCounts) != 0;
                if (!openX && !openY)
                    continue;
                if (const std::optional<long long> m =
                        nearness(x.minute, x.state, y.minute(), y.state())) {
                    const LineRef lx{l, x.qso()}, ly{y.log(), y.qso()};
                    candidates.push_back({openX ? Pairing{*m, lx, ly} : Pairing{*m, ly, lx}, i, j});
                }
            }
        if (candidates.size() > 1)
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) {
                          return a.pairing.order() < b.pairing.order();
                      });
        std::uint64_t theirsMatched = 0; // a bit per line of theirs, for the first 64
        std::vector<std::uint8_t>& moreMatched = theirsMatched_;
        if (theirs.size() > 64)
            moreMatched.assign(theirs.size(), 0);
        auto matched = [&](std::size_t j) {
            return j < 64 ? ((theirsMatched >> j) & 1) != 0 : moreMatched[j] != 0;
        };
        for (const Candidate& c : candidates) {
            const LineRef mine{l, g[c.mine].qso()};
            if ((flagOf(mine) & kMatched) || matched(c.theirs))
                continue;
            if (c.theirs < 64)
                theirsMatched |= std::uint64_t{1} << c.theirs;
            else
                moreMatched[c.theirs] = 1;
            flagOf(mine) |= kMatched;
            const SentLine& y = theirs[c.theirs];
            const LineFacts yours = y.facts(), own = LineFacts::of(qsoOf(mine));
            const bool otherDate = c.pairing.minutes >= kOtherDate;
            // Each line is paired once at most: neither points anywhere yet.
            if (judgeFirst(own, undecided(mine), verdictOf(mine), yours, {y.log(), y.qso()},
                           otherDate))
                flagOf(mine) |= kDecided;
            Verdict v;
            const bool decided =
                judgeFirst(yours, (y.state() & kCounts) != 0, v, own, mine, otherDate);
            Returned b{};
            b.log = y.log();
            b.qso = y.qso();
            b.otherLog = mine.log;
            b.otherQso = mine.qso;
            b.otherLineNumber = v.otherLineNumber;
            b.minutesLater = v.minutesLater;
            b.outcome = v.outcome;
            b.flags = static_cast<std::uint8_t>(kMatched | (decided ? kDecided : 0));
            b.pointed = v.otherLine.has_value();
            b.decided = decided;
            b.otherDate = v.otherDate;
            b.numberDiffers = v.numberDiffers;
            b.locatorDiffers = v.locatorDiffers;
            back.push_back(b);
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
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                // The lines of pairings a little further on are fetched
                // while these are judged.
                if (i + 8 < pairs.size()) {
                    for (const LineRef& r : {pairs[i + 8].x, pairs[i + 8].y}) {
                        __builtin_prefetch(&flagOf(r));
                        __builtin_prefetch(&qsoOf(r));
                        __builtin_prefetch(&verdictOf(r));
                    }
                }
                const Pairing& p = pairs[i];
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
        // The stations one edit from each call, found once per call: where
        // they begin in `near` and how many there are.
        constexpr std::uint32_t kNotYet = 0xFFFFFFFFu;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> nearOf(names_->size(), {kNotYet, 0});
        std::vector<int> near;
        for (int a = 0; a < logCount(); ++a) {
            if (!isStation(a))
                continue;
            for (int q = 0; q < qsoCount(a); ++q) {
                const QsoRecord& r = qsoOf({a, q});
                if (!unmatched({a, q}) || !r.timed())
                    continue;
                auto& [begin, count] = nearOf[r.call];
                if (begin == kNotYet) {
                    const std::vector<int> found = neighbours_.oneEditFrom(names_->text(r.call));
                    begin = static_cast<std::uint32_t>(near.size());
                    count = static_cast<std::uint32_t>(found.size());
                    near.insert(near.end(), found.begin(), found.end());
                }
                for (std::uint32_t i = begin; i < begin + count; ++i) {
                    const int c = near[i];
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
    std::vector<std::size_t> sendFrom_;       // by log: its first line not yet sent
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
