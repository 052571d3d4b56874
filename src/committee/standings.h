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

// The header's CATEGORY value, blanks and case aside: "SINGLE-OP",
// "SINGLE-OP QRP", "CHECKLOG", or anything else.
Category categoryOf(TextView category);
// The CATEGORY-OVERLAY value is "ROOKIE", blanks and case aside.
bool isRookie(TextView overlay);
// The club a CLUB value names: its call sign, the part before " - ", in
// capitals; empty for no club (empty, or the list's "Ingen" item).
Text clubKey(TextView club);

struct StationResult {
    Category category = Category::Other;
    bool rookie = false;
    Score checked;
    std::array<int, kOutcomeCount> outcomes{}; // lines per outcome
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
// outcome stands.
Standings ComputeStandings(const std::vector<StationLog>& logs, const Verdicts& verdicts,
                           const StandingOutcomes& standing);

} // namespace kvist::committee
