#include "review/committee_judgement.h"

#include "committee/cross_check.h"
#include "committee/outcome.h"
#include "committee/qso_reader.h"
#include "committee/station_log.h"
#include "core/log_format.h"

#include <algorithm>
#include <map>

namespace kvist::review {

struct JudgedLog::Station {
    // One log, as the cross-check takes logs.
    std::vector<committee::StationLog> logs;
};

JudgedLog::JudgedLog() = default;
JudgedLog::~JudgedLog() = default;
JudgedLog::JudgedLog(JudgedLog&&) noexcept = default;
JudgedLog& JudgedLog::operator=(JudgedLog&&) noexcept = default;

namespace {

ScoreFigures figuresOf(const Score& s) {
    return {s.qsos(), s.multipliers(), contestRules().pointsPerQso};
}

} // namespace

ScoreFigures JudgedLog::scoreOf(const std::function<bool(std::size_t)>& counts) const {
    if (!station_ || station_->logs.empty())
        return ScoreFigures{0, 0, contestRules().pointsPerQso};
    return figuresOf(committee::scoreOf(station_->logs.front(), counts));
}

namespace {

// The test lasts one hour.
constexpr long long kTestMinutes = 60;

// The mode and the worked call of a line as the committee reads it: by its
// columns when it stands in this program's, else by its fields.
void readModeAndCall(TextView line, JudgedLine& j) {
    if (committee::inProgramLayout(line)) {
        j.mode = trim(fieldOf(line, QsoField::Mode));
        j.fullCall = upperAscii(trim(fieldOf(line, checked(QsoField::Call))));
        return;
    }
    const committee::QsoReading r = committee::readQsoFields(line);
    if (r.fields) {
        j.mode = r.fields->mode;
        j.fullCall = r.fields->call;
    }
}

// The test's mode: the header's CONTEST, else the mode most lines carry (of
// two as common, the first in the rules).
void settleMode(JudgedLog& out, TextView contest) {
    const ContestRules& rules = contestRules();
    if (const ModeRule* m = rules.modeOfContest(trim(contest))) {
        out.mode = m;
        out.modeAssumed = false;
        return;
    }
    std::map<const ModeRule*, int> count;
    for (const JudgedLine& j : out.lines)
        if (j.readable && !j.confirmsOnly)
            if (const ModeRule* m = rules.modeOfField(j.mode))
                ++count[m];
    int most = 0;
    for (const ModeRule& m : rules.modes)
        if (count[&m] > most) {
            most = count[&m];
            out.mode = &m;
        }
    out.modeAssumed = true;
}

// The test's date and hour: the date most lines carry, and on it the hour
// that holds the most of them (of two as full, one that begins at a whole
// hour, then the earlier).
std::optional<TestPeriod> assumedPeriod(const std::vector<JudgedLine>& lines) {
    std::map<Text, int> dates;
    for (const JudgedLine& j : lines)
        if (j.readable && !j.confirmsOnly && j.minute)
            ++dates[j.date];
    if (dates.empty())
        return std::nullopt;
    const auto date =
        std::max_element(dates.begin(), dates.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<long long> minutes;
    for (const JudgedLine& j : lines)
        if (j.readable && !j.confirmsOnly && j.minute && j.date == date->first)
            minutes.push_back(*j.minute);
    std::sort(minutes.begin(), minutes.end());
    std::vector<long long> starts;
    for (long long m : minutes) {
        starts.push_back(m);
        starts.push_back(m - m % 60);
    }
    std::sort(starts.begin(), starts.end());
    long long best = starts.front();
    std::ptrdiff_t bestCount = -1;
    for (long long s : starts) {
        const auto from = std::lower_bound(minutes.begin(), minutes.end(), s);
        const auto to = std::lower_bound(minutes.begin(), minutes.end(), s + kTestMinutes);
        const std::ptrdiff_t n = to - from;
        const bool wholeHour = s % 60 == 0;
        if (n > bestCount || (n == bestCount && wholeHour && best % 60 != 0)) {
            best = s;
            bestCount = n;
        }
    }
    return TestPeriod{date->first, best, best + kTestMinutes, true};
}

bool outsidePeriod(const JudgedLine& j, const TestPeriod& p, int tolerance) {
    return j.minute &&
           (*j.minute < p.firstMinute - tolerance || *j.minute >= p.endMinute + tolerance);
}

} // namespace

JudgedLog judgeAlone(const Text& logText) {
    JudgedLog out;
    out.station_ = std::make_unique<JudgedLog::Station>();
    out.station_->logs.push_back(committee::readStationLog(Text(), logText));
    const committee::StationLog& log = out.station_->logs.front();
    const std::vector<Text>& text = log.lines.lines();

    out.formalFaults = log.lineFaults;
    out.claimed = figuresOf(log.claimed);
    out.toleranceMinutes = committee::kDefaultToleranceMinutes;
    for (const committee::QsoRecord& q : log.qsos) {
        JudgedLine j;
        j.line = q.line;
        j.confirmsOnly = q.confirmsOnly;
        j.readable = q.readable;
        j.problem = q.problem;
        j.call = q.call;
        j.band = q.band;
        j.date = q.date;
        j.time = q.time;
        j.minute = q.minute;
        j.receivedNumber = Text(committee::withoutLeadingZeros(q.receivedNumber));
        j.receivedLocator = q.receivedLocator;
        readModeAndCall(text[static_cast<std::size_t>(q.line)], j);
        out.lines.push_back(std::move(j));
    }
    settleMode(out, log.contest);
    out.period = assumedPeriod(out.lines);

    // The cross-check of the log alone settles what is unreadable and which
    // lines are duplicates.
    const committee::Verdicts verdicts =
        committee::crossCheck(out.station_->logs, out.toleranceMinutes);
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        JudgedLine& j = out.lines[i];
        const committee::Verdict& v = verdicts.front()[i];
        if (j.confirmsOnly)
            continue;
        if (v.outcome == committee::Outcome::Unreadable)
            j.outcome = AloneOutcome::Unreadable;
        else if (out.period && outsidePeriod(j, *out.period, out.toleranceMinutes))
            j.outcome = AloneOutcome::OutsideTest;
        else if (out.mode && contestRules().modeOfField(j.mode) != out.mode)
            j.outcome = AloneOutcome::OtherMode;
        else if (v.outcome == committee::Outcome::Duplicate && v.otherLine) {
            j.outcome = AloneOutcome::Duplicate;
            j.standingLine = out.lines[static_cast<std::size_t>(v.otherLine->qso)].line;
        }
    }
    return out;
}

bool locatorsAgree(TextView received, TextView known) {
    return committee::locatorAgrees(received, known);
}

Text outcomeName(AloneOutcome outcome) {
    switch (outcome) {
    case AloneOutcome::Counts:
        return Text();
    case AloneOutcome::Unreadable:
        return committee::outcomeName(committee::Outcome::Unreadable);
    case AloneOutcome::Duplicate:
        return committee::outcomeName(committee::Outcome::Duplicate);
    case AloneOutcome::OutsideTest:
        return u"Utanför testet";
    case AloneOutcome::OtherMode:
        return u"Fel trafiksätt";
    }
    return Text();
}

} // namespace kvist::review
