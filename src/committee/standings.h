// What the committee publishes from the cross-check: each station's claimed
// and checked score, the tables ranked by checked score, and the clubs.
#pragma once

#include "committee/cross_check.h"
#include "committee/outcome.h"
#include "committee/station_log.h"

#include <array>
#include <vector>

namespace kvist::committee {

enum class Category { SingleOp, SingleOpQrp, Checklog, Other };

// The header's CATEGORY value (Cabrillo 2.0), blanks and case aside:
// "CHECKLOG"; "SINGLE-OP" with "QRP" among the words after it (or
// "SINGLE-OP-QRP"); "SINGLE-OP" with any other words ("SINGLE-OP ALL LOW
// CW"); or anything else.
Category categoryOf(TextView category);

// A log's place in the tables: from CATEGORY-OPERATOR and CATEGORY-POWER
// (Cabrillo 3.0) when it has them, else from CATEGORY; single-op with power
// QRP is single-op QRP. `problem` says why a log is not placed.
struct Placing {
    Category category = Category::Other;
    Text problem; // for Category::Other
};
Placing placeLog(const StationLog& log);
// The CATEGORY-OVERLAY value is "ROOKIE", blanks and case aside.
bool isRookie(TextView overlay);
// The club a CLUB value names: its call sign, the part before " - ", in
// capitals; empty for no club (empty, or the list's "Ingen" item).
Text clubKey(TextView club);

// What a committee may ask for besides the outcomes that stand.
struct Judging {
    // QSOs taken off the checked score for each not-in-log or busted-call
    // line, on top of the line itself.
    int penaltyQsos = 0;
    // An unverified QSO stands only when at least this many logs (this one
    // among them) have the call.
    int unverifiedLogs = 2;
};

// Whether a line counts in the checked score: its outcome is one the
// committee accepts, and an unverified QSO has as many logs as asked.
struct LineStanding {
    bool stands = false;
    bool tooFewLogs = false; // an unverified line the number of logs took away
};
LineStanding standingOf(const Verdict& v, const StandingOutcomes& standing, const Judging& judging);
// Every verdict's `stands` and `tooFewLogs`.
void markStanding(Verdicts& verdicts, const StandingOutcomes& standing, const Judging& judging);

struct StationResult {
    Category category = Category::Other;
    Text categoryProblem; // why the log is not placed (an unknown category)
    // Why the log is not ranked though its category is known: it is a log
    // of the other contest.
    Text otherTest;
    bool rookie = false;
    CountedScore checked;                      // penalty QSOs taken off
    long long penalty = 0;                     // the penalty QSOs
    std::array<int, kOutcomeCount> outcomes{}; // lines per outcome
    // The station's rank in SINGLE-OP, SINGLE-OP QRP and ROOKIE; 0 where
    // it is not in that table.
    std::array<int, 3> ranks{};
};

struct RankedRow {
    int rank = 0; // 1 for the first; equal scores share a rank
    int log = 0;
};

struct ClubRow {
    int rank = 0;
    Text key;              // the club's call sign
    Text name;             // the CLUB text of its best station
    std::vector<int> logs; // its ranked stations, best first
    long long score = 0;   // their checked scores added up
};

struct Standings {
    std::vector<StationResult> stations; // in the order of the logs
    std::vector<RankedRow> singleOp;
    std::vector<RankedRow> singleOpQrp;
    std::vector<RankedRow> rookie;   // the overlay, over both single-op tables
    std::vector<RankedRow> unranked; // CHECKLOG and unknown categories, by call
    std::vector<ClubRow> clubs;
};

// The checked score is the program's own score over the lines whose
// outcome stands. A log of another contest than `mode` is not ranked.
Standings computeStandings(const std::vector<StationLog>& logs, const Verdicts& verdicts,
                           const StandingOutcomes& standing, const Judging& judging = {},
                           std::optional<Mode> mode = std::nullopt);

} // namespace kvist::committee
