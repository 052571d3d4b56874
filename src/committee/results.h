// A whole run of the committee's check, in memory: the logs read, the files
// that were not, every line's outcome and the standings.
#pragma once

#include "committee/cross_check.h"
#include "committee/input_files.h"
#include "committee/outcome.h"
#include "committee/standings.h"
#include "committee/station_log.h"

#include <vector>

namespace kvist::committee {

struct Settings {
    int toleranceMinutes = kDefaultToleranceMinutes;
    StandingOutcomes standing;
    Judging judging;
};

struct Results {
    Settings settings;
    std::vector<StationLog> logs;
    // Files that were not read, or read but not used.
    std::vector<FileProblem> problems;
    Verdicts verdicts;
    Standings standings;
    std::vector<Text> reportNames; // each log's station report, "XZ9K.txt"
    // By log: the other logs' lines that busted its call (busted call) or
    // what it sent (busted exchange), in the logs' order.
    std::vector<std::vector<LineRef>> copiedWrong;
};

// Of two or more logs with one call, one is used: the one whose file name
// or path is among `preferred`, else the newest file (of two as new, the
// later in the logs' order). Each other goes to `problems`, naming the log
// that is used and why.
void dropRepeatedCalls(std::vector<StationLog>& logs, std::vector<FileProblem>& problems,
                       const std::vector<std::string>& preferred = {});

// Cross-check, scores and tables of the logs (their calls unique).
Results evaluate(std::vector<StationLog> logs, std::vector<FileProblem> problems,
                 const Settings& settings);

} // namespace kvist::committee
