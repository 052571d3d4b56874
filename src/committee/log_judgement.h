// One log judged alone, as the committee judges every log before it looks at
// any other: the file read and decoded, its format, the formal check, the
// lines that cannot be read, the lines outside the test's period or in the
// other mode, the header, and the claimed score as the committee computes
// it. This is what the log robot tells an operator the moment a log
// arrives, and what the check before sending shows; both get the same
// verdicts as kvistlogg-check gives the same log. Plain data, the texts in
// Swedish.
#pragma once

#include "committee/standings.h"
#include "committee/station_log.h"
#include "committee/test_period.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kvist::committee {

// What the judgement is against: what a committee names for its run. What
// is left empty is taken from the log itself, as a run takes it from all
// the logs: the contest its lines (or its header) are in, and the hour most
// of its QSOs lie in on the day most of them have.
struct JudgeOptions {
    std::optional<Mode> mode;
    std::optional<TestPeriod> period;
    int toleranceMinutes = kDefaultToleranceMinutes;
};

// One line of the log and what was found about it.
struct LineFinding {
    int line = 0; // 1-based, as an editor numbers the file's lines
    Text text;    // the line as written, printable
    Text reason;  // in Swedish: "lokatorn är ingen lokator: \"J\""
};

// A message of the formal check: on a QSO line (its number), or on the
// header (line 0).
struct CheckFinding {
    int line = 0;
    Text message;
};

struct LogJudgement {
    // Why the file is not a log at all (empty, binary, no log lines). Then
    // nothing below is filled in.
    std::optional<Text> notALog;

    // The file: "Cabrillo 2.0 (Kvistloggs eget format)", "Cabrillo 3.0",
    // and "UTF-8" or "Windows-1252".
    Text format;
    Text encoding;

    // The header: the station (CALLSIGN, else the first QSO line's own
    // call), the values as written, and where the committee places it.
    Text call;
    Text contest;
    Text category;
    Text overlay;
    Text club;
    Text name;
    std::optional<Text> claimedScoreWritten; // CLAIMED-SCORE as written
    Placing placing;
    bool rookie = false;
    // Set when the file's name holds another call than CALLSIGN.
    Text fileNameWarning;

    // What the log was judged against, and whether each part was taken
    // from the log rather than named.
    JudgedTest test;
    bool modeTaken = false;
    bool periodTaken = false;
    // The contest the log is for; when it is not the test's, why the
    // committee does not rank it: "loggen gäller ZRF-MT-SSB, testen är
    // ZRF-MT-CW".
    std::optional<Mode> logTest;
    Text otherTest;

    // The formal check: "Kolla Loggen" for a log in this program's own
    // format, and for any log its header's mode where its lines contradict
    // it.
    std::vector<CheckFinding> formal;
    // Every message a committee's run gives about the file, in its order:
    // the formal check, the lines that cannot be read ("Oläslig QSO-rad:
    // ..."), a CALLSIGN unlike the file's name. What kvistlogg-check says on
    // the terminal and the page under "Formella fel".
    std::vector<CheckFinding> messages;
    // The lines that cannot be read, with the reason; the lines outside the
    // test's period by more than the tolerance; the lines in the other
    // mode. None of them counts for the log.
    std::vector<LineFinding> unreadable;
    std::vector<LineFinding> outsidePeriod;
    std::vector<LineFinding> wrongMode;

    // The log's own QSO lines ("X-QSO:" lines aside).
    std::size_t qsoLines = 0;
    // The score as the committee computes the claimed one: the program's
    // score over every QSO line read. And the same without the lines above,
    // which no cross-check can make count.
    CountedScore claimed;
    CountedScore withoutOwnFaults;

    // Whether the committee takes the log for the test: a log of it whose
    // category can be placed.
    bool accepted() const {
        return !notALog && otherTest.empty() && placing.category != Category::Other;
    }
};

// A log's file as received, or a log's text (a log the program holds).
LogJudgement judgeLog(std::string_view bytes, TextView fileName, const JudgeOptions& options = {});
LogJudgement judgeLog(const Text& text, TextView fileName, const JudgeOptions& options = {});

// The messages of one log, as `LogJudgement::messages`; `headerFindings`
// are headerModeFindings(log).
std::vector<CheckFinding> logMessages(const StationLog& log,
                                      const std::vector<Text>& headerFindings);

// The texts the judgements and the station reports give a line outside the
// test and a line in the other mode: "2026-12-13 1000, testen är
// 2026-12-13 0700-0800 UTC", "PH, testen är ZRF-MT-CW".
Text outsidePeriodReason(TextView date, TextView time, const TestPeriod& period);
Text wrongModeReason(LineMode mode, Mode test);

} // namespace kvist::committee
