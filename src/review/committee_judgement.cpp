/*
 * Runs the committee's own code over a single log and turns the results into the preview's plain
 * types. judgeAlone() has the text judged twice: judgeLog() gives the test, the claimed score and
 * the reasons by line, and a cross-check with no other log gives each QSO's outcome. The log as
 * read for the cross-check stays inside the result, so that scoreOf() can count it again later
 * with some lines left out. The judgement's findings number lines from 1 and the preview from 0,
 * so line numbers are shifted by one between them.
 */
#include "review/committee_judgement.h"

#include "committee/cross_check.h"
#include "committee/log_judgement.h"
#include "committee/names.h"
#include "committee/outcome.h"
#include "committee/qso_reader.h"
#include "committee/station_log.h"
#include "committee/test_period.h"

#include <map>

namespace kvist::review {

struct JudgedLog::Station {
    // One log, as the cross-check takes logs.
    std::vector<committee::StationLog> logs;
};

// These are defaulted here, not in the header, because a unique_ptr can only destroy Station where
// the type is complete.
JudgedLog::JudgedLog() = default;
JudgedLog::~JudgedLog() = default;
JudgedLog::JudgedLog(JudgedLog&&) noexcept = default;
JudgedLog& JudgedLog::operator=(JudgedLog&&) noexcept = default;

namespace {

ScoreFigures figuresOf(const committee::CountedScore& s) {
    return {s.qsos(), s.multipliers(), contestRules().pointsPerQso};
}

Text modeText(committee::LineMode mode) {
    switch (mode) {
    case committee::LineMode::Cw:
        return Text(contestRules().modeRule(Mode::Cw).field);
    case committee::LineMode::Phone:
        return Text(contestRules().modeRule(Mode::Phone).field);
    case committee::LineMode::Other:
        return Text();
    }
    return Text();
}

// The committee's reasons by the line's number in its file (from 1).
std::map<int, Text> reasonsOf(const std::vector<committee::LineFinding>& findings) {
    // emplace keeps what is there: when a line has several findings, the first reason stands.
    std::map<int, Text> out;
    for (const committee::LineFinding& f : findings)
        out.emplace(f.line, f.reason);
    return out;
}

} // namespace

// The index given to `counts` is that of a QSO record, which is also the index in `lines`. A
// result without a log, such as a text that is no log, scores zero.
ScoreFigures JudgedLog::scoreOf(const std::function<bool(std::size_t)>& counts) const {
    if (!station_ || station_->logs.empty())
        return ScoreFigures{0, 0, contestRules().pointsPerQso};
    return figuresOf(committee::scoreOf(station_->logs.front(), counts));
}

JudgedLog judgeAlone(const Text& logText) {
    JudgedLog out;
    out.toleranceMinutes = committee::kDefaultToleranceMinutes;
    out.claimed.pointsPerQso = contestRules().pointsPerQso;
    out.station_ = std::make_unique<JudgedLog::Station>();

    // The committee's judgement of the log alone: the test it takes from the
    // log, and every line that does not count for what the log itself holds.
    committee::JudgeOptions options;
    options.toleranceMinutes = out.toleranceMinutes;
    const committee::LogJudgement j = committee::judgeLog(logText, Text(), options);
    // The result goes back with no lines and an empty station, but with the tolerance and the
    // points per QSO already set.
    if (j.notALog)
        return out;
    // The pointer leads into the contest rules; the result does not own what it points to.
    if (j.test.mode) {
        out.mode = &contestRules().modeRule(*j.test.mode);
        out.modeAssumed = j.modeTaken;
    }
    if (j.test.period)
        out.period =
            TestPeriod{committee::dateOfMinute(j.test.period->start), j.test.period->start,
                       j.test.period->end, j.periodTaken, committee::periodText(*j.test.period)};
    for (const committee::CheckFinding& f : j.formal)
        if (f.line > 0) // the header's are "Kolla Loggen"'s to tell
            out.formalFaults.push_back({f.line - 1, f.message});
    out.claimed = figuresOf(j.claimed);

    // The same log as the cross-check reads it, alone: the lines' fields,
    // and which of two lines with one call on one band stands.
    out.station_->logs.push_back(
        committee::readStationLog(std::make_shared<committee::Names>(), Text(), logText));
    // This is a reference into the vector, so no further log may be added to it while the loop
    // below runs.
    const committee::StationLog& log = out.station_->logs.front();
    // The test and tolerance are those judgeLog() worked with, so that the outcomes here fit the
    // reasons it gave.
    const committee::Verdicts verdicts =
        committee::crossCheck(out.station_->logs, j.test, out.toleranceMinutes);
    const std::map<int, Text> unreadable = reasonsOf(j.unreadable);
    const std::map<int, Text> outside = reasonsOf(j.outsidePeriod);
    const std::map<int, Text> wrongMode = reasonsOf(j.wrongMode);
    auto reasonIn = [](const std::map<int, Text>& reasons, int line) {
        const auto it = reasons.find(line + 1);
        return it == reasons.end() ? Text() : it->second;
    };

    // One JudgedLine is added for each record and none is skipped. scoreOf() relies on this, since
    // both lists must share their indexes.
    for (std::size_t q = 0; q < log.qsos.size(); ++q) {
        const committee::QsoRecord& r = log.qsos[q];
        const int place = static_cast<int>(q);
        JudgedLine l;
        l.line = r.line;
        l.confirmsOnly = r.confirmsOnly;
        l.readable = r.readable;
        l.call = Text(log.nameOf(r.call));
        // A record without a band is given Band::M80, so the band alone does not show that one was
        // read.
        l.band = r.band == Band::None ? Band::M80 : r.band;
        l.mode = modeText(r.mode);
        l.date = log.dateOf(place);
        l.time = log.timeOf(place);
        if (r.timed())
            l.minute = r.minute;
        l.receivedNumber = Text(committee::withoutLeadingZeros(r.receivedNumber.text()));
        l.receivedLocator = log.locatorOf(r.receivedLocator);
        // An "X-QSO:" line gets no verdict and keeps the default outcome Counts; only confirmsOnly
        // tells it from a line that counts.
        if (!r.confirmsOnly) {
            const committee::Verdict& v = verdicts.front()[q];
            switch (v.outcome) {
            case committee::Outcome::Unreadable:
                l.outcome = AloneOutcome::Unreadable;
                l.reason = reasonIn(unreadable, r.line);
                break;
            case committee::Outcome::OutsidePeriod:
                l.outcome = AloneOutcome::OutsideTest;
                l.reason = reasonIn(outside, r.line);
                break;
            case committee::Outcome::WrongMode:
                l.outcome = AloneOutcome::OtherMode;
                l.reason = reasonIn(wrongMode, r.line);
                break;
            case committee::Outcome::Duplicate:
                l.outcome = AloneOutcome::Duplicate;
                // otherLine gives a place among the records, not in the file, so it is turned into
                // a line number through the record it points to.
                if (v.otherLine)
                    l.standingLine = log.qsos[static_cast<std::size_t>(v.otherLine->qso)].line;
                break;
            // Other outcomes leave the line as Counts, since nothing in the log itself stops it.
            default:
                break;
            }
        }
        out.lines.push_back(std::move(l));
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
        return committee::outcomeName(committee::Outcome::OutsidePeriod);
    case AloneOutcome::OtherMode:
        return committee::outcomeName(committee::Outcome::WrongMode);
    }
    return Text();
}

Text contestOf(const ModeRule& mode) {
    return Text(committee::contestName(mode.mode));
}

} // namespace kvist::review
