// The cross-check between the logs of one test: every QSO line of every log
// gets exactly one outcome, looked up in the other stations' logs.
#pragma once

#include "committee/outcome.h"
#include "committee/station_log.h"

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

// Where a line's outcome came from.
struct Verdict {
    Outcome outcome = Outcome::Unreadable;
    // The station the outcome names: the one whose log has the QSO
    // (confirmed, busted exchange), whose call was meant (busted call), that
    // sent a log without the QSO (not in log), or this station's own log
    // (duplicate).
    std::optional<int> otherLog;
    // Confirmed, busted exchange: the other station's line that has the QSO.
    // Busted call: the line of the station whose call was meant.
    // Duplicate: the line of the same log that stands.
    // Not in log: the other station's line with this station nearest in
    // time, on the same band if there is one there, else on the other; none
    // when it has no line with this station.
    std::optional<LineRef> otherLine;
    // Busted exchange: what differs.
    bool numberDiffers = false;
    bool locatorDiffers = false;
    // Unverified: how many other logs have the call.
    int otherLogsWithCall = 0;
};

// verdicts[log][qso], in the order of `logs` and of each log's qsos.
using Verdicts = std::vector<std::vector<Verdict>>;

// The logs' calls must be unique (a later log with a call already seen is not
// taken as that station's log); a log without a call is cross-checked but
// found by no one.
Verdicts crossCheck(const std::vector<StationLog>& logs,
                    int toleranceMinutes = kDefaultToleranceMinutes);

// Whether a received number and locator agree with what the other station
// sent: the numbers as numbers (leading zeros do not count), the locators
// over their common length (a four-character one agrees with a six-character
// one that begins with it, either way round).
bool numberAgrees(TextView received, TextView sent);
bool locatorAgrees(TextView received, TextView ownLocator);

} // namespace kvist::committee
