// A whole run of the committee's check, in memory: the logs read, the files
// that were not, the test they were judged against, every line's outcome
// and the standings.
#pragma once

#include "committee/cross_check.h"
#include "committee/input_files.h"
#include "committee/outcome.h"
#include "committee/standings.h"
#include "committee/station_log.h"
#include "committee/test_period.h"

#include <optional>
#include <span>
#include <vector>

namespace kvist::committee {

struct Settings {
    int toleranceMinutes = kDefaultToleranceMinutes;
    StandingOutcomes standing;
    Judging judging;
    // The test the committee names; what it does not name is taken from
    // the logs.
    std::optional<TestPeriod> period;
    std::optional<Mode> mode;
};

// How the run came by its test.
struct TestChoice {
    bool modeNamed = false;
    bool periodNamed = false;
    // How many logs name the contest taken, of how many name one.
    int logsNamingMode = 0;
    int logsNamingAny = 0;
};

struct Results {
    Settings settings;
    std::vector<StationLog> logs;
    // Files that were not read, or read but not used.
    std::vector<FileProblem> problems;
    // Files that changed between the first reading and the reading of the
    // lines the results show: those lines are not shown.
    std::vector<FileProblem> changed;
    // What every line was judged against.
    JudgedTest test;
    TestChoice choice;
    Verdicts verdicts;
    Standings standings;
    std::vector<Text> reportNames; // each log's station report, "XZ9K.txt"
    // By log: the other logs' lines that busted its call (busted call) or
    // what it sent (busted exchange), in the logs' order.
    std::vector<std::vector<LineRef>> copiedWrong;
    // By log: its header's mode where its lines contradict it.
    std::vector<std::vector<Text>> headerFindings;
};

// Of two or more logs with one call, one is used: the one whose file name
// or path is among `preferred`, else the newest file (of two as new, the
// later in the logs' order). Each other goes to `problems`, naming the log
// that is used and why.
void dropRepeatedCalls(std::vector<StationLog>& logs, std::vector<FileProblem>& problems,
                       const std::vector<std::string>& preferred = {});

// The contest of a run the committee did not name: the one most logs'
// headers name; of as many, the first of the rules; without any, the one
// most logs' lines are in.
Mode runMode(const std::vector<StationLog>& logs, TestChoice& choice);
// The period of a run the committee did not name (PeriodGuess), over the
// lines of the logs of the run's contest.
std::optional<TestPeriod> runPeriod(std::span<const StationLog> logs, Mode mode);

// A log's header naming a mode (CONTEST, CATEGORY-MODE) that its lines
// contradict: "CATEGORY-MODE: CW, men 1 QSO-rad är PH".
std::vector<Text> headerModeFindings(const StationLog& log);

// Cross-check, scores and tables of the logs (their calls unique). The
// lines the results show are read again from the files of logs that did
// not keep their text.
Results evaluate(std::vector<StationLog> logs, std::vector<FileProblem> problems,
                 const Settings& settings);

// The run's test as the page and the terminal say it: "Testens tid
// antagen: ..." for what was taken from the logs, "Testen: ..." for what
// the committee named; only the first kind with `onlyAssumed`.
std::vector<Text> testLines(const Results& results, bool onlyAssumed = false);

} // namespace kvist::committee
