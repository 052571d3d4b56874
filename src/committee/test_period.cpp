/*
 * Converts between written dates and times and a count of minutes from 2000-01-01, and reads and
 * prints test periods in that count. It also guesses a period from the minutes of the logs' lines.
 * For the guess, lines are tallied per day within the open log and per minute over all logs;
 * closing a log turns its tally into one vote for a day. Lines go in log by log, and the guess can
 * be asked for at any point, since it closes the last log on a copy.
 */
#include "committee/test_period.h"

#include "core/calendar.h"

#include <algorithm>

namespace kvist::committee {

namespace {

constexpr Minute kDay = 24 * 60;

const long long kDay2000 = dayNumber({2000, 1, 1});

Minute floorDiv(Minute a, Minute b) {
    // Division truncates toward zero, so a negative remainder needs one less: minute -1 gives 0 -
    // 1 = day -1, the last day of 1999. Holds for a positive b only.
    return a / b - (a % b < 0 ? 1 : 0);
}

Text twoDigits(long long n) {
    return Text(1, static_cast<char16_t>(u'0' + n / 10)) + static_cast<char16_t>(u'0' + n % 10);
}

// The calendar date of a day number (days from 1970-01-01).
CalendarDate dateOfDay(long long days) {
    // Civil from days, in eras of 400 years.
    days += 719468;
    // Days now count from 1 March of year 0, and 146097 is the days in 400 years. The shift by
    // 146096 makes the division round down for negative days.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so a leap day falls last in the year. Day 306 gives 1532 / 153 =
    // 10, which is January, and below 306 - 306 + 1 = the 1st.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// "0700" or "07:00" as minutes of the day, or none.
std::optional<Minute> timeOfDay(std::string_view t) {
    std::string digits(t);
    if (digits.size() == 5 && digits[2] == ':')
        digits.erase(2, 1);
    if (digits.size() != 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int hh = (digits[0] - '0') * 10 + (digits[1] - '0');
    const int mm = (digits[2] - '0') * 10 + (digits[3] - '0');
    // 2400 passes as the end of a day and gives 1440; parsePeriod refuses it as a start.
    if (hh > 24 || mm > 59 || (hh == 24 && mm != 0))
        return std::nullopt;
    return hh * 60 + mm;
}

// "2026-12-13" as the minute its day begins, or none.
std::optional<Minute> dayStart(std::string_view date) {
    return minuteOf(fromUtf8(date), u"0000");
}

// How round a minute of the day is: higher for a whole hour.
int roundness(Minute minuteOfDay) {
    // Coarsest step first, as the first that divides wins: minute 30 scores 3, not the 2 of a
    // quarter.
    for (const auto& [step, score] : {std::pair{60, 4}, {30, 3}, {15, 2}, {5, 1}})
        if (minuteOfDay % step == 0)
            return score;
    return 0;
}

} // namespace

std::optional<Minute> minuteOf(TextView date, TextView time) {
    const std::optional<CalendarDate> d = readIsoDate(date);
    if (!d || time.size() != 4 || !allDigits(time))
        return std::nullopt;
    const int hh = (time[0] - u'0') * 10 + (time[1] - u'0');
    const int mm = (time[2] - u'0') * 10 + (time[3] - u'0');
    if (d->month < 1 || d->month > 12 || d->day < 1 || d->day > 31 || hh > 23 || mm > 59)
        return std::nullopt;
    const long long days = dayNumber(*d) - kDay2000;
    return days * kDay + hh * 60 + mm;
}

Text dateOfMinute(Minute minute) {
    const CalendarDate d = dateOfDay(floorDiv(minute, kDay) + kDay2000);
    Text year = toText(d.year);
    while (year.size() < 4)
        year.insert(year.begin(), u'0');
    return year + u'-' + twoDigits(d.month) + u'-' + twoDigits(d.day);
}

Text timeOfMinute(Minute minute) {
    // Rounding down keeps this in 0-1439 before 2000 too: minute -1 becomes 1439, "2359".
    const Minute m = minute - floorDiv(minute, kDay) * kDay;
    return twoDigits(m / 60) + twoDigits(m % 60);
}

std::optional<TestPeriod> parsePeriod(std::string_view text) {
    const std::size_t t = text.find('T');
    const std::size_t slash = text.find('/');
    // The slash must follow the first T, or that T belongs to the end and the length taken below
    // would wrap around.
    if (t == std::string_view::npos || slash == std::string_view::npos || slash < t)
        return std::nullopt;
    const std::optional<Minute> day = dayStart(text.substr(0, t));
    const std::optional<Minute> start = timeOfDay(text.substr(t + 1, slash - t - 1));
    if (!day || !start || *start >= kDay)
        return std::nullopt;
    TestPeriod p;
    p.start = *day + *start;
    std::string_view end = text.substr(slash + 1);
    if (const std::size_t endT = end.find('T'); endT != std::string_view::npos) {
        const std::optional<Minute> endDay = dayStart(end.substr(0, endT));
        const std::optional<Minute> endTime = timeOfDay(end.substr(endT + 1));
        if (!endDay || !endTime)
            return std::nullopt;
        p.end = *endDay + *endTime;
    } else {
        const std::optional<Minute> endTime = timeOfDay(end);
        if (!endTime)
            return std::nullopt;
        p.end = *day + *endTime;
        // 2300/0100 has its end at minute 60, before 1380, and moves to 1500. Equal times make a
        // period of a whole day.
        if (p.end <= p.start)
            p.end += kDay;
    }
    if (p.end <= p.start)
        return std::nullopt;
    return p;
}

Text periodText(const TestPeriod& p) {
    const Text startDate = dateOfMinute(p.start);
    // The end as a time of its day: "0800"; midnight after the start day
    // is that day's "2400".
    const Minute last = p.end - 1;
    Text endTime = timeOfMinute(p.end);
    Text endDate = dateOfMinute(p.end);
    if (endTime == u"0000" && dateOfMinute(last) == startDate) {
        endTime = u"2400";
        endDate = startDate;
    }
    Text out = startDate + u' ' + timeOfMinute(p.start) + u'-';
    if (endDate != startDate)
        out += endDate + u' ';
    return out + endTime;
}

void PeriodGuess::beginLog() {
    closeLog();
    open_ = true;
}

void PeriodGuess::add(Minute minute) {
    if (!open_)
        beginLog();
    const Minute day = floorDiv(minute, kDay);
    // Lines of one day in a row skip the map lookups. The pointers stay good while other days are
    // added, since a std::map does not move its elements.
    if (!lastDayCount_ || day != lastDay_) {
        lastDay_ = day;
        lastDayCount_ = &logDates_[day];
        lastDayMinutes_ = &perMinute_[day];
        if (lastDayMinutes_->empty())
            lastDayMinutes_->assign(static_cast<std::size_t>(kDay), 0);
    }
    ++*lastDayCount_;
    ++(*lastDayMinutes_)[static_cast<std::size_t>(minute - day * kDay)];
}

void PeriodGuess::closeLog() {
    if (!logDates_.empty()) {
        // The day most of the log's lines have; of days as common, the first.
        const auto most =
            std::max_element(logDates_.begin(), logDates_.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        // One vote for each log, however many lines it has; a log without lines casts none.
        ++logsByDate_[most->first];
    }
    logDates_.clear();
    // The clear above destroyed the count this pointed to; null makes the next add look up both
    // pointers again.
    lastDayCount_ = nullptr;
    open_ = false;
}

std::optional<TestPeriod> PeriodGuess::period(int minutes) const {
    // The copy lets the open log count without ending it here. Its copied pointers still lead into
    // this object's maps, so they are dropped.
    PeriodGuess all = *this;
    all.lastDayCount_ = nullptr;
    all.closeLog();
    if (all.logsByDate_.empty())
        return std::nullopt;
    // The day most logs have; of days as common, the one with more lines,
    // then the first.
    auto linesOn = [&](Minute day) {
        long long n = 0;
        for (int c : all.perMinute_.at(day))
            n += c;
        return n;
    };
    Minute day = all.logsByDate_.begin()->first;
    for (const auto& [d, logs] : all.logsByDate_) {
        const int best = all.logsByDate_.at(day);
        if (logs > best || (logs == best && linesOn(d) > linesOn(day)))
            day = d;
    }
    const std::vector<int>& perMinute = all.perMinute_.at(day);
    // At least one minute and at most a day, so the window's indexes stay within the day's 1440
    // counts.
    const int length = std::clamp(minutes, 1, static_cast<int>(kDay));
    long long inWindow = 0;
    for (int m = 0; m < length; ++m)
        inWindow += perMinute[static_cast<std::size_t>(m)];
    long long best = -1;
    Minute bestStart = 0;
    for (Minute s = 0; s + length <= kDay; ++s) {
        // The window slides: the minute entering is added and the one leaving taken off. For 60
        // minutes, s = 1 adds minute 60 and drops minute 0.
        if (s > 0)
            inWindow += perMinute[static_cast<std::size_t>(s + length - 1)] -
                        perMinute[static_cast<std::size_t>(s - 1)];
        // With lines from 0710 to 0750 and 60 minutes, each start from 0651 to 0710 holds them
        // all, and 0700 wins as the whole hour. A full tie keeps the earlier start.
        if (inWindow > best || (inWindow == best && roundness(s) > roundness(bestStart))) {
            best = inWindow;
            bestStart = s;
        }
    }
    return TestPeriod{day * kDay + bestStart, day * kDay + bestStart + length};
}

TextView contestName(Mode mode) {
    return contestRules().modeRule(mode).contest;
}

std::optional<Mode> modeOfName(std::string_view name) {
    const Text upper = upperAscii(fromUtf8(name));
    if (const ModeRule* m = contestRules().modeOfContest(upper))
        return m->mode;
    if (const ModeRule* m = contestRules().modeOfField(upper))
        return m->mode;
    return std::nullopt;
}

} // namespace kvist::committee
