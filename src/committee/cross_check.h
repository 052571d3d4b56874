// The cross-check between the logs of one test: every QSO line of every log
// gets exactly one outcome, looked up in the other stations' logs.
#pragma once

#include "committee/outcome.h"
#include "committee/station_log.h"
#include "committee/test_period.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kvist::committee {

inline constexpr int kDefaultToleranceMinutes = 5;

// One QSO line of one log: the log's place in the run and the line's place
// among the log's QSO lines.
struct LineRef {
    int log = 0;
    int qso = 0;

    bool operator==(const LineRef&) const = default;
};

// A value that may be missing, kept in the room of the value itself: a log's
// number or a line's place is never negative, so `None` stands for none. A
// verdict per QSO line of ten thousand logs stays small so.
template <class T, T None> class Maybe {
  public:
    constexpr Maybe() = default;
    constexpr Maybe(std::nullopt_t) {}
    constexpr Maybe(const T& value) : value_(value) {}

    constexpr bool has_value() const { return !(value_ == None); }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr const T& operator*() const { return value_; }
    constexpr const T* operator->() const { return &value_; }

    friend constexpr bool operator==(const Maybe&, const Maybe&) = default;

  private:
    T value_ = None;
};
using MaybeLog = Maybe<int, -1>;
using MaybeLine = Maybe<LineRef, LineRef{-1, -1}>;

// Where a line's outcome came from.
struct Verdict {
    Outcome outcome = Outcome::Unreadable;
    // Busted exchange: what differs.
    bool numberDiffers = false;
    bool locatorDiffers = false;
    // Paired with the other station's line though their dates differ: the
    // line dated outside the test's period is the one that does not count.
    bool otherDate = false;
    // Whether the line counts in the checked score; set with the standings.
    bool stands = false;
    // An unverified line that does not count because too few logs have the
    // call (Judging::unverifiedLogs).
    bool tooFewLogs = false;
    // Paired with the other station's line in time: this line's time less
    // the other's, in minutes.
    std::int16_t minutesLater = 0;
    // Unverified: how many other logs have the call.
    int otherLogsWithCall = 0;
    // The number of `otherLine` in its file, from 1; 0 without one.
    int otherLineNumber = 0;
    // The station the outcome names: the one whose log has the QSO
    // (confirmed, busted exchange, cannot be checked), whose call was meant
    // (busted call), that sent a log without the QSO (not in log), or this
    // station's own log (duplicate).
    MaybeLog otherLog;
    // Confirmed, busted exchange, cannot be checked: the other station's
    // line that has the QSO. Busted call: the line of the station whose call
    // was meant. Duplicate: the line of the same log that stands. Not in
    // log: the other station's line with this station nearest in time, on
    // the same band if there is one there, else on the other; none when it
    // has no line with this station. A line outside the test or in the
    // other mode, or one that cannot be read: the other station's line of
    // the same QSO, when one was found.
    MaybeLine otherLine;
};
static_assert(sizeof(Verdict) <= 28);

// verdicts[log][qso], in the order of `logs` and of each log's qsos.
using Verdicts = std::vector<std::vector<Verdict>>;

// The logs' calls must be unique (a later log with a call already seen is not
// taken as that station's log); a log without a call is cross-checked but
// found by no one. The logs share one Names. A log of the other contest
// (testOfLog) takes no part: its lines are all in the wrong mode, and the
// others' lines with its station are as with a station that sent no log.
Verdicts crossCheck(const std::vector<StationLog>& logs, const JudgedTest& test,
                    int toleranceMinutes = kDefaultToleranceMinutes);
// Without a test to judge the lines against: only the cross-check.
Verdicts crossCheck(const std::vector<StationLog>& logs,
                    int toleranceMinutes = kDefaultToleranceMinutes);

// Whether a received number and locator agree with what the other station
// sent: the numbers as numbers (leading zeros do not count), the locators
// over their common length (a four-character one agrees with a six-character
// one that begins with it, either way round).
bool numberAgrees(TextView received, TextView sent);
bool locatorAgrees(TextView received, TextView ownLocator);
// The same for two locators of a run.
bool locatorsAgree(Names& names, LocatorId received, LocatorId ownLocator);

// The contest a log is for: the mode most of its QSO lines that were read
// carry; when as many carry each, or none was read, the mode its CONTEST
// names, else its CATEGORY-MODE; none when nothing says.
std::optional<Mode> testOfLog(const StationLog& log);
// The mode a log's header names: by CONTEST, else CATEGORY-MODE.
std::optional<Mode> headerMode(const StationLog& log);

// What a line's own content decides, before any other log is looked at:
// a line that cannot be read, one outside the period by more than the
// tolerance, one in another mode than the test's. Nothing for a line that
// goes on to the cross-check ("X-QSO:" lines get no outcome at all).
std::optional<Outcome> ownOutcome(const QsoRecord& line, const JudgedTest& test,
                                  int toleranceMinutes);

} // namespace kvist::committee
