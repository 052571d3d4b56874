// What the committee is likely to find in a log before it is sent: the
// lines it will not count (unreadable, outside the test, in the other mode,
// duplicates), what the call history says about the calls and locators, the
// received numbers and the times, each with its line and its reason in
// Swedish, and what they could cost. Nothing here changes the log.
#pragma once

#include "review/committee_judgement.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kvist {
class CallHistory;
}

namespace kvist::review {

enum class FindingKind : std::uint8_t {
    Unreadable,      // the committee cannot read the line
    OutsideTest,     // outside the test's date and hour
    TestDate,        // the log's date is no contest day of the rules
    OtherMode,       // in the other test's mode
    Duplicate,       // counts zero
    FormalFault,     // what "Kolla Loggen" says of the line
    BustedCall,      // a call one edit from a call of the history
    LocatorDiffers,  // another locator than the history's
    NumberOutOfStep, // the number on the later band is not higher
    TimeBackwards,   // earlier than the line before
    ClockJump,       // a gap that looks like a clock jump
};

struct Finding {
    int line = 0; // 0-based in the log
    FindingKind kind = FindingKind::Unreadable;
    Text call;   // the worked call as written; may be empty
    Text reason; // a sentence in Swedish
    // A busted call: the call or calls (", " between) most likely meant.
    Text likelyCall;

    bool operator==(const Finding&) const = default;
};

struct ReviewSummary {
    ScoreFigures claimed;     // as the log claims it
    ScoreFigures ifAllErrors; // without every line at risk
    // What would go. Without a line, a later line with the same call on
    // the band may count in its place with another square: then more
    // multipliers, and none at risk.
    long long qsosAtRisk() const { return std::max(0LL, claimed.qsos() - ifAllErrors.qsos()); }
    long long multipliersAtRisk() const {
        return std::max(0LL, claimed.multipliers() - ifAllErrors.multipliers());
    }
};

struct Review {
    // By line; on one line in the order of FindingKind.
    std::vector<Finding> findings;
    ReviewSummary summary;
    // What the log was judged by.
    std::optional<TestPeriod> period;
    const ModeRule* mode = nullptr;
    bool modeAssumed = true;
    // Whether calls and locators were held against a history.
    bool historyUsed = false;
    // QSO lines in the log ("X-QSO:" lines aside).
    int qsoLines = 0;
};

// A history with no entries is as none: calls and locators are then not
// judged.
Review reviewLog(const Text& logText, const CallHistory* history);

// The short name of a kind, as the preview's list shows it ("Fel anrop?").
Text kindName(FindingKind kind);

// "Testen: 2026-12-13 0700-0800 UTC, CW (antagen efter loggen)".
Text testText(const Review& review);
// "Uppgiven poäng 1 240 (62 QSO, 10 multiplar). I riskzonen: 3 QSO och 1
// multipel. Om alla fynd är fel: 1 062 poäng."
Text summaryText(const ReviewSummary& summary);

} // namespace kvist::review
