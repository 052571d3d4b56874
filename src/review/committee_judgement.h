// The preview's one door to the committee's code: a log read and judged
// alone, as kvistlogg-check reads and judges each log before it compares
// the logs with each other. Everything the preview takes from the committee
// passes through here, so that a line is read exactly as the committee will
// read it and the preview needs nothing of its own to agree with it.
#pragma once

#include "check/log_check.h"
#include "core/contest_rules.h"
#include "core/text.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kvist::review {

// What the committee decides for a line of a log seen alone, before it
// looks at the other logs.
enum class AloneOutcome : std::uint8_t {
    Counts,      // nothing in the log itself stops it
    Unreadable,  // the committee cannot read it
    OutsideTest, // outside the test's date and hour
    OtherMode,   // in the other test's mode
    Duplicate,   // the same call on the same band as an earlier line
};

// A QSO line as the committee reads it, and what it decides for it.
struct JudgedLine {
    int line = 0; // 0-based in the log
    // An "X-QSO:" line: it neither counts nor is judged.
    bool confirmsOnly = false;
    // Read, and with a worked call.
    bool readable = false;
    Text call; // as the committee tells calls apart (capitals, ten characters)
    Band band = Band::M80;
    Text mode; // "CW" or "PH" as the line writes it; empty when not read
    Text date;
    Text time;
    std::optional<long long> minute; // from 2000-01-01 00:00
    Text receivedNumber;             // without leading zeros
    Text receivedLocator;            // in capitals

    AloneOutcome outcome = AloneOutcome::Counts;
    // Why, in the committee's words, for a line that cannot be read
    // ("numret är inget nummer: ..."), is outside the test ("2026-12-13
    // 0806, testen är 2026-12-13 0700-0800 UTC") or in the other mode ("PH,
    // testen är ZRF-MT-CW").
    Text reason;
    // A duplicate: the 0-based line that counts in its place.
    std::optional<int> standingLine;
};

// A score as the committee counts it.
struct ScoreFigures {
    long long qsoCount = 0;
    long long multiplierCount = 0;
    long long pointsPerQso = 0;

    long long qsos() const { return qsoCount; }
    long long multipliers() const { return multiplierCount; }
    long long total() const { return pointsPerQso * qsoCount * multiplierCount; }
};

// The test's date and hour the log is judged by.
struct TestPeriod {
    Text date;             // "2026-12-13"
    long long firstMinute; // from 2000-01-01 00:00, as JudgedLine::minute
    long long endMinute;   // the first minute after the test
    bool assumed = true;   // taken from the log's lines, not named
    Text text;             // as the committee writes it: "2026-12-13 0700-0800"
};

struct JudgedLog {
    JudgedLog();
    ~JudgedLog();
    JudgedLog(JudgedLog&&) noexcept;
    JudgedLog& operator=(JudgedLog&&) noexcept;

    // Every line beginning with "QSO:" or "X-QSO:", in log order.
    std::vector<JudgedLine> lines;
    // The program's own check of each QSO line ("Kolla Loggen"), as the
    // committee runs it on a log in this program's columns; none for a log
    // another program wrote.
    std::vector<QsoLineFault> formalFaults;
    // None when no line holds a date and a time.
    std::optional<TestPeriod> period;
    // The test's mode: the mode most lines carry, else the header's; null
    // when the log has no QSO line.
    const ModeRule* mode = nullptr;
    bool modeAssumed = true;
    // How far from the period a line may lie and still count.
    int toleranceMinutes = 0;
    // The score the log claims, as the committee computes it.
    ScoreFigures claimed;

    // The committee's score over the lines (by index in `lines`) that
    // `counts` takes.
    ScoreFigures scoreOf(const std::function<bool(std::size_t)>& counts) const;

    // The log as the committee read it.
    struct Station;

  private:
    friend JudgedLog judgeAlone(const Text& logText);
    std::unique_ptr<Station> station_;
};

// The log text (lines separated by '\n') read and judged as the committee
// reads and judges a log it receives.
JudgedLog judgeAlone(const Text& logText);

// Whether a received locator agrees with a known one, as the committee
// compares them: over their common length, at least the square.
bool locatorsAgree(TextView received, TextView known);

// The committee's names of what it decides ("Oläslig rad", "Dubblett",
// "Utanför testet", "Fel trafiksätt"); empty for Counts.
Text outcomeName(AloneOutcome outcome);

// The contest of a mode, as the committee names the test: "ZRF-MT-CW".
Text contestOf(const ModeRule& mode);

} // namespace kvist::review
