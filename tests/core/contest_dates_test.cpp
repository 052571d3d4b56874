/*
 * Checks the list that contestDates builds for a year: 36 fixed dates first, then one reckoned
 * Sunday a month up to December of the year after. contestSunday gives the Sunday of one month,
 * and nearestDate picks the entry closest to a given day. The tests share the fixed list and turn
 * dates back into numbers with parse, so that months and weekdays can be reckoned apart from the
 * code under test.
 */
#include "core/contest_dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace kvist {
namespace {

// One date a month without a gap, from March 2007 to February 2010, in order of time. The test of
// the later months builds on the last entry and on the number of entries.
const char16_t* const kListed[] = {
    u"2007-03-18", u"2007-04-15", u"2007-05-13", u"2007-06-17", u"2007-07-15", u"2007-08-12",
    u"2007-09-16", u"2007-10-14", u"2007-11-18", u"2007-12-16", u"2008-01-13", u"2008-02-17",
    u"2008-03-16", u"2008-04-13", u"2008-05-18", u"2008-06-15", u"2008-07-13", u"2008-08-17",
    u"2008-09-14", u"2008-10-12", u"2008-11-16", u"2008-12-14", u"2009-01-18", u"2009-02-15",
    u"2009-03-15", u"2009-04-12", u"2009-05-17", u"2009-06-14", u"2009-07-12", u"2009-08-16",
    u"2009-09-13", u"2009-10-18", u"2009-11-15", u"2009-12-13", u"2010-01-17", u"2010-02-14",
};

struct Ymd {
    int y, m, d;
};

// Takes the parts from fixed places, so the date must be written yyyy-mm-dd; std::stoi throws
// where it finds no digits.
Ymd parse(const Text& date) {
    const std::string s = toUtf8(date);
    return {std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
}

bool isSunday(Ymd d) {
    using namespace std::chrono;
    const year_month_day ymd{year{d.y}, month{static_cast<unsigned>(d.m)},
                             day{static_cast<unsigned>(d.d)}};
    return weekday{sys_days{ymd}} == Sunday;
}

TEST(ContestDates, TheListedDatesComeFirstAsTheyWere) {
    const std::vector<Text> dates = contestDates(2026);
    ASSERT_GE(dates.size(), std::size(kListed));
    for (std::size_t i = 0; i < std::size(kListed); ++i)
        EXPECT_EQ(dates[i], kListed[i]) << i;
}

// 15 March 2007 was a Thursday: the 18th is 3 days off and the 11th is 4, so the 18th is the date.
TEST(ContestDates, TheListedDatesFollowTheSundayNearestThe15th) {
    for (const char16_t* listed : kListed) {
        const Ymd d = parse(listed);
        EXPECT_EQ(contestSunday(d.y, d.m), listed);
    }
}

TEST(ContestDates, GoOnMonthByMonthThroughDecemberOfNextYear) {
    for (const int year : {2026, 2027, 2010}) {
        SCOPED_TRACE(year);
        const std::vector<Text> dates = contestDates(year);
        // March 2010 to December of the next year, one date a month.
        const std::size_t months = static_cast<std::size_t>((year + 1 - 2010) * 12 + 10);
        // For 2026 that is 17 * 12 + 10 = 214 months, for 2010 it is 12 + 10 = 22.
        ASSERT_EQ(dates.size(), std::size(kListed) + months);
        Ymd previous = parse(dates[std::size(kListed) - 1]);
        for (std::size_t i = std::size(kListed); i < dates.size(); ++i) {
            const Ymd d = parse(dates[i]);
            SCOPED_TRACE(toUtf8(dates[i]));
            EXPECT_EQ(dates[i].size(), 10u);
            // Counting months through the years makes December to January a step of one as well.
            EXPECT_EQ(d.y * 12 + d.m, previous.y * 12 + previous.m + 1) << "a month is missing";
            EXPECT_TRUE(isSunday(d));
            // The seven days from the 12th to the 18th hold exactly one Sunday, the one nearest
            // the 15th.
            EXPECT_GE(d.d, 12);
            EXPECT_LE(d.d, 18);
            previous = d;
        }
        EXPECT_EQ(previous.y, year + 1);
        EXPECT_EQ(previous.m, 12);
    }
}

TEST(ContestDates, KnownSundaysOfRecentYears) {
    const std::vector<Text> dates = contestDates(2026);
    for (const char16_t* date : {u"2010-03-14", u"2026-01-18", u"2026-02-15", u"2026-03-15",
                                 u"2026-11-15", u"2026-12-13", u"2027-01-17", u"2027-12-12"})
        EXPECT_NE(std::find(dates.begin(), dates.end(), Text(date)), dates.end()) << toUtf8(date);
    EXPECT_EQ(dates.back(), u"2027-12-12");
}

// December 2009 comes before the end of the fixed list, so nothing is reckoned, and the list is
// not cut short either.
TEST(ContestDates, AClockBeforeTheListAddsNothingButKeepsTheList) {
    const std::vector<Text> dates = contestDates(2008);
    EXPECT_EQ(dates, std::vector<Text>(std::begin(kListed), std::end(kListed)));
}

// 30 December 2026 is 17 days after the 13th and 18 before 17 January; a day later it is the other
// way round.
TEST(ContestDates, TheDateNearestToday) {
    const std::vector<Text> dates = contestDates(2026);
    struct Case {
        const char16_t* today;
        const char16_t* nearest;
    };
    for (const Case c : {
             // Typing a paper log a few days after the test.
             Case{u"2026-12-16", u"2026-12-13"},
             Case{u"2026-12-13", u"2026-12-13"},
             Case{u"2026-12-30", u"2026-12-13"},
             // Past the middle of the month: the coming test is nearer.
             Case{u"2026-12-31", u"2027-01-17"},
             Case{u"2027-01-10", u"2027-01-17"},
             // Equally near both: the earlier. 2026-02-15 and 2026-03-15 lie
             // 28 days apart, 2026-03-01 halfway.
             Case{u"2026-03-01", u"2026-02-15"},
             Case{u"2026-03-02", u"2026-03-15"},
             Case{u"2026-02-28", u"2026-02-15"},
             // Across a leap day: 2024-02-18 and 2024-03-17 are 28 days apart.
             Case{u"2024-03-03", u"2024-02-18"},
             Case{u"2024-03-04", u"2024-03-17"},
             // Before the first date and after the last.
             Case{u"2000-01-01", u"2007-03-18"},
             Case{u"2031-06-01", u"2027-12-12"},
         }) {
        SCOPED_TRACE(toUtf8(c.today));
        const int i = nearestDate(dates, c.today);
        // Stops here on -1, which as an index would be far outside the list.
        ASSERT_GE(i, 0);
        EXPECT_EQ(dates[static_cast<std::size_t>(i)], c.nearest);
    }
    // No date to choose from gives -1, for an empty list as for one without a readable date.
    EXPECT_EQ(nearestDate({}, u"2026-12-16"), -1);
    EXPECT_EQ(nearestDate({u"", u"not a date"}, u"2026-12-16"), -1);
    // An entry that is no date is passed over.
    EXPECT_EQ(nearestDate({u"2026-12-14x", u"2007-03-18", u"1999"}, u"2026-12-16"), 1);
}

} // namespace
} // namespace kvist
