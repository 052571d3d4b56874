// The test a log is judged against: which of the two contests, and when it
// was held. The committee names both or lets them be taken from the logs;
// the log robot and the check before sending judge one log by the same
// rules.
#pragma once

#include "core/contest_rules.h"
#include "core/text.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace kvist::committee {

// Minutes from 2000-01-01 00:00 UTC.
using Minute = long long;

// Minutes from 2000-01-01 00:00 of a date "YYYY-MM-DD" and a time "hhmm"
// (the month 1-12, the day 1-31, the time 0000-2359); none when they do not
// hold a date and a time of day.
std::optional<Minute> minuteOf(TextView date, TextView time);
// The date "YYYY-MM-DD" and the time "hhmm" of a minute.
Text dateOfMinute(Minute minute);
Text timeOfMinute(Minute minute);

// When the test was held: from its first minute up to, not including, its
// end.
struct TestPeriod {
    Minute start = 0;
    Minute end = 0;

    // How far a time lies outside the period, in minutes: 0 inside it; a
    // line at the end minute itself is one minute late.
    Minute minutesOutside(Minute minute) const {
        return minute < start ? start - minute : minute >= end ? minute - end + 1 : 0;
    }
    bool operator==(const TestPeriod&) const = default;
};

// The period as the committee writes it: "2026-12-13T0700/0800" (a date, a
// start and an end time; an end at or before the start is on the next day),
// or with a date at the end as well, "2026-12-13T2300/2026-12-14T0100"; the
// times also as "07:00". None when the text is not such a period.
std::optional<TestPeriod> parsePeriod(std::string_view text);
// "2026-12-13 0700-0800", "2026-12-13 2300-2026-12-14 0100".
Text periodText(const TestPeriod& period);

// The period a test's logs were most likely held in, when no one named it:
// the date most logs use (each log by the date most of its lines have), and
// on it the window of the rules' length (ContestRules::periodMinutes) that
// holds the most QSO lines of all logs; of windows as full, the one that
// starts on the roundest minute (a whole hour before a half, a quarter, five
// minutes), then the earliest.
class PeriodGuess {
  public:
    // The lines of the next log follow.
    void beginLog();
    void add(Minute minute);
    // None when no line had a time.
    std::optional<TestPeriod> period(int minutes) const;

  private:
    void closeLog();

    std::map<Minute, int> logDates_;               // the current log's lines per day
    std::map<Minute, int> logsByDate_;             // logs whose most common day it is
    std::map<Minute, std::vector<int>> perMinute_; // lines per minute, by day
    bool open_ = false;
    // The day of the line before, which the next is most likely on too.
    Minute lastDay_ = 0;
    int* lastDayCount_ = nullptr;
    std::vector<int>* lastDayMinutes_ = nullptr;
};

// What a run or a single log is judged against besides the cross-check. A
// part left empty is not judged.
struct JudgedTest {
    // A line in another mode is "Fel trafiksätt", and a log of the other
    // contest is not ranked.
    std::optional<Mode> mode;
    // A line outside the period by more than the time tolerance is
    // "Utanför testet".
    std::optional<TestPeriod> period;
};

// The contest of a mode, "ZRF-MT-CW".
TextView contestName(Mode mode);
// The mode of a contest name or a mode ("ZRF-MT-SSB", "SSB", "PH", "cw");
// none for anything else.
std::optional<Mode> modeOfName(std::string_view name);

} // namespace kvist::committee
