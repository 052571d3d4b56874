/*
 * Judges one log in a fixed order, since each step needs the one before: the bytes become lines,
 * the lines a StationLog, then the mode is settled, then the period, and only then can each QSO
 * line be given its outcome. The same outcomes decide both the lists of faulty lines and the score
 * without them. The functions for the reasons build the Swedish texts shown beside those lines.
 */
#include "committee/log_judgement.h"

#include "committee/output_text.h"
#include "committee/results.h"

namespace kvist::committee {

Text outsidePeriodReason(TextView date, TextView time, const TestPeriod& period) {
    return printable(date) + u" " + printable(time) + u", testen är " + periodText(period) +
           u" UTC";
}

Text wrongModeReason(LineMode mode, Mode test) {
    const Text contest(contestName(test));
    if (mode == LineMode::Other)
        return u"trafiksättet är varken CW eller PH, testen är " + contest;
    // Other has returned above, so a line that is not CW is phone here.
    return Text(contestRules().modeRule(mode == LineMode::Cw ? Mode::Cw : Mode::Phone).field) +
           u", testen är " + contest;
}

namespace {

LineFinding finding(const StationLog& log, const QsoRecord& q, Text reason) {
    // Records count lines from 0, a LineFinding from 1.
    return {q.line + 1, printable(log.lineText(q.line)), std::move(reason)};
}

} // namespace

LogJudgement judgeLog(std::string_view bytes, TextView fileName, const JudgeOptions& options) {
    LogJudgement j;
    auto text = std::make_shared<const LogText>(std::string(bytes));
    j.notALog = text->notALog();
    if (j.notALog)
        return j;
    // Read before `text` is moved into the station log below, which leaves it null. A plain ASCII
    // file is shown as Windows-1252, as LogText calls only marked or non-ASCII text UTF-8.
    j.encoding = text->utf8() ? u"UTF-8" : u"Windows-1252";
    const StationLog log =
        readStationLog(std::make_shared<Names>(), Text(fileName), std::move(text), true);

    j.format = log.programLayout     ? Text(u"Cabrillo 2.0 (Kvistloggs eget format)")
               : log.version.empty() ? Text(u"Cabrillo")
                                     : u"Cabrillo " + printable(log.version);
    j.call = log.call;
    j.contest = log.contest;
    j.category = log.category;
    j.overlay = log.overlay;
    j.club = log.club;
    j.name = log.name;
    j.claimedScoreWritten = log.claimedScore;
    j.placing = placeLog(log);
    j.rookie = isRookie(log.overlay);
    j.fileNameWarning = log.fileNameWarning;

    // The test: as named, else as the log itself has it.
    j.logTest = testOfLog(log);
    j.modeTaken = !options.mode;
    // A named mode wins, then the log's own, then CW; `modeTaken` is true in both of the latter
    // cases.
    const Mode mode = options.mode ? *options.mode : j.logTest.value_or(Mode::Cw);
    j.test.mode = mode;
    j.periodTaken = !options.period;
    j.test.period = options.period ? options.period : runPeriod({&log, 1}, mode);
    // Can only happen with a named mode, as a mode taken from the log equals `logTest`.
    if (j.logTest && *j.logTest != mode)
        j.otherTest = u"loggen gäller " + Text(contestName(*j.logTest)) + u", testen är " +
                      Text(contestName(mode));

    // The formal check and every message, as the committee's run gives them;
    // the unreadable lines and the file's name come last.
    j.messages = logMessages(log, headerModeFindings(log));
    // Counts the messages at the tail that are not formal ones: one for each unreadable line and
    // one for the file's name. With 10 messages, 2 problems and a name warning, the first 7 are
    // formal. A change to the order or number in logMessages must be followed here.
    const std::size_t after = log.problems.size() + (log.fileNameWarning.empty() ? 0 : 1);
    j.formal.assign(j.messages.begin(), j.messages.end() - static_cast<std::ptrdiff_t>(after));

    // Each line by what it decides of itself.
    for (std::size_t q = 0; q < log.qsos.size(); ++q) {
        const QsoRecord& r = log.qsos[q];
        // Skipped before the count, so these lines are neither in `qsoLines` nor in the lists
        // below.
        if (r.confirmsOnly)
            continue;
        ++j.qsoLines;
        // Empty when the line has no fault of its own; it then matches none of the cases.
        const std::optional<Outcome> own = ownOutcome(r, j.test, options.toleranceMinutes);
        if (own == Outcome::Unreadable) {
            const TextView problem = log.problemOf(static_cast<int>(q));
            j.unreadable.push_back(finding(
                log, r, problem.empty() ? Text(u"ingen körd station") : printable(problem)));
        } else if (own == Outcome::OutsidePeriod) {
            j.outsidePeriod.push_back(
                finding(log, r,
                        outsidePeriodReason(log.dateOf(static_cast<int>(q)),
                                            log.timeOf(static_cast<int>(q)), *j.test.period)));
        } else if (own == Outcome::WrongMode && j.otherTest.empty()) {
            j.wrongMode.push_back(finding(log, r, wrongModeReason(r.mode, mode)));
        }
    }

    j.claimed = log.claimed;
    const bool otherTest = !j.otherTest.empty();
    // A log for the other test gets no QSO counted here, while `claimed` keeps its full score.
    j.withoutOwnFaults = scoreOf(log, [&](std::size_t q) {
        return !otherTest && !ownOutcome(log.qsos[q], j.test, options.toleranceMinutes);
    });
    return j;
}

LogJudgement judgeLog(const Text& text, TextView fileName, const JudgeOptions& options) {
    // Goes through the bytes, so a held text meets the same checks as a received file.
    return judgeLog(toUtf8(text), fileName, options);
}

} // namespace kvist::committee
