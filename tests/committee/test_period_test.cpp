// The test's period: as the committee writes it, as the results say it, and
// as it is taken from the logs when no one names it.
#include "committee/test_period.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

// The result of minuteOf is dereferenced unchecked, so pass only a date and time it can read.
Minute at(const char16_t* date, const char16_t* time) {
    return *minuteOf(date, time);
}

// Each text goes through parsePeriod and, where that gives a period, back through periodText. An
// end with its own date is taken as written, so 0600 after 0700 on the same date is refused, while
// a bare 0100 after 2300 moves to the next day.
TEST(TestPeriod, WrittenAsTheCommitteeWritesIt) {
    struct Case {
        const char* text;
        std::optional<TestPeriod> period;
        // Not compared for a refused text. An end at midnight is shown as 2400 of the day before.
        const char16_t* shown;
    };
    const std::vector<Case> cases = {
        {"2026-12-13T0700/0800", TestPeriod{at(u"2026-12-13", u"0700"), at(u"2026-12-13", u"0800")},
         u"2026-12-13 0700-0800"},
        {"2026-12-13T07:00/08:30",
         TestPeriod{at(u"2026-12-13", u"0700"), at(u"2026-12-13", u"0830")},
         u"2026-12-13 0700-0830"},
        // An end at or before the start is on the next day.
        {"2026-12-13T2300/0100", TestPeriod{at(u"2026-12-13", u"2300"), at(u"2026-12-14", u"0100")},
         u"2026-12-13 2300-2026-12-14 0100"},
        {"2007-03-18T0000/0000", TestPeriod{at(u"2007-03-18", u"0000"), at(u"2007-03-19", u"0000")},
         u"2007-03-18 0000-2400"},
        {"2026-12-13T2300/2026-12-14T0100",
         TestPeriod{at(u"2026-12-13", u"2300"), at(u"2026-12-14", u"0100")},
         u"2026-12-13 2300-2026-12-14 0100"},
        {"2026-12-13T0700/2026-12-13T0600", std::nullopt, u""},
        {"2026-12-13", std::nullopt, u""},
        {"2026-12-13T0760/0800", std::nullopt, u""},
        {"2026-12-13T0700-0800", std::nullopt, u""},
        {"13/12 0700", std::nullopt, u""},
        {"", std::nullopt, u""},
    };
    for (const Case& c : cases) {
        const std::optional<TestPeriod> p = parsePeriod(c.text);
        EXPECT_EQ(p, c.period) << c.text;
        // EXPECT goes on after a mismatch, so an empty period must be kept from the dereference.
        if (p) {
            EXPECT_EQ(periodText(*p), c.shown) << c.text;
        }
    }
}

// The end is not part of the period: 0759 is the last minute inside, so 0800 is 1 outside and 0805
// is 6. Before the start the count is the plain difference, 5 for 0655.
TEST(TestPeriod, HowFarALineLiesOutside) {
    const TestPeriod p = *parsePeriod("2026-12-13T0700/0800");
    EXPECT_EQ(p.minutesOutside(at(u"2026-12-13", u"0700")), 0);
    EXPECT_EQ(p.minutesOutside(at(u"2026-12-13", u"0759")), 0);
    EXPECT_EQ(p.minutesOutside(at(u"2026-12-13", u"0800")), 1);
    EXPECT_EQ(p.minutesOutside(at(u"2026-12-13", u"0805")), 6);
    EXPECT_EQ(p.minutesOutside(at(u"2026-12-13", u"0655")), 5);
    EXPECT_EQ(p.minutesOutside(at(u"2026-12-12", u"0700")), 24 * 60);
    EXPECT_EQ(dateOfMinute(at(u"1999-12-31", u"2359")), u"1999-12-31");
    EXPECT_EQ(timeOfMinute(at(u"1999-12-31", u"2359")), u"2359");
    EXPECT_EQ(dateOfMinute(at(u"2028-02-29", u"1200")), u"2028-02-29");
}

// The day is chosen by logs, not by lines: in the last case one log has three lines on the 12th,
// but two logs have the 13th. In the half-hour case 0731 and 0829 are 58 minutes apart, and a
// start at 0700 or 0800 would lose one of them.
TEST(TestPeriod, TakenFromTheLogsTheDayMostLogsHaveAndTheFullestHour) {
    struct Log {
        std::vector<std::pair<const char16_t*, const char16_t*>> lines;
    };
    struct Case {
        const char* name;
        std::vector<Log> logs;
        const char16_t* period;
    };
    const std::vector<Case> cases = {
        // The QSOs of 0700-0759, and one far out: the whole hour on the hour.
        {"an hour on the hour",
         {{{{u"2026-12-13", u"0702"}, {u"2026-12-13", u"0755"}, {u"2026-12-13", u"1000"}}},
          {{{u"2026-12-13", u"0710"}, {u"2026-12-13", u"0740"}}}},
         u"2026-12-13 0700-0800"},
        // Every window from 0646 to 0702 holds them all: the whole hour wins.
        {"a roundest start",
         {{{{u"2026-12-13", u"0702"}, {u"2026-12-13", u"0745"}}}},
         u"2026-12-13 0700-0800"},
        {"a half hour when no hour holds them",
         {{{{u"2026-12-13", u"0731"}, {u"2026-12-13", u"0829"}}}},
         u"2026-12-13 0730-0830"},
        // One log with a wrong date on many lines does not move the day.
        {"the day most logs have",
         {{{{u"2026-12-12", u"0705"}, {u"2026-12-12", u"0706"}, {u"2026-12-12", u"0707"}}},
          {{{u"2026-12-13", u"0705"}}},
          {{{u"2026-12-13", u"0715"}}}},
         u"2026-12-13 0700-0800"},
    };
    for (const Case& c : cases) {
        // A guess gathers what it is given, so each case needs its own, and beginLog must come
        // before the lines of each log.
        PeriodGuess guess;
        for (const Log& log : c.logs) {
            guess.beginLog();
            for (const auto& [date, time] : log.lines)
                guess.add(at(date, time));
        }
        const std::optional<TestPeriod> p = guess.period(60);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(periodText(*p), c.period) << c.name;
    }
    // Without a single line there is no day to choose.
    EXPECT_FALSE(PeriodGuess().period(60));
}

// Either the contest's whole name or the mode alone will do, in capitals or small letters. PH and
// SSB both mean Phone, and contestName gives the SSB form back.
TEST(TestPeriod, TheContestByItsNameOrItsMode) {
    EXPECT_EQ(modeOfName("ZRF-MT-CW"), Mode::Cw);
    EXPECT_EQ(modeOfName("zrf-mt-ssb"), Mode::Phone);
    EXPECT_EQ(modeOfName("PH"), Mode::Phone);
    EXPECT_EQ(modeOfName("ssb"), Mode::Phone);
    EXPECT_FALSE(modeOfName("RTTY"));
    EXPECT_EQ(contestName(Mode::Phone), u"ZRF-MT-SSB");
}

} // namespace
} // namespace kvist::committee
