/*
 * Takes the logs of a run to its finished Results. evaluate settles the mode, then the period,
 * cross-checks the lines, marks which stand, computes the standings from that and last reads back
 * the lines the outputs will show. What it stores refers to logs and lines by index, so the logs
 * must keep their order from then on; dropRepeatedCalls, which removes logs, belongs before it.
 * testLines words how mode and period were chosen, from the counts runMode leaves in the
 * TestChoice.
 */
#include "committee/results.h"

#include "committee/output_text.h"

#include <algorithm>
#include <unordered_map>

namespace kvist::committee {

namespace {

// Gives Cw or Phone but not Other, so a line whose mode column names neither matches no test's
// mode.
LineMode lineModeOf(Mode m) {
    return m == Mode::Cw ? LineMode::Cw : LineMode::Phone;
}

TextView modeField(LineMode m) {
    return m == LineMode::Other
               ? TextView()
               : contestRules().modeRule(m == LineMode::Cw ? Mode::Cw : Mode::Phone).field;
}

// The lines each log's outputs show: every line that does not stand, or
// stands unchecked, with the other station's line; the lines that copied a
// station wrong.
// By log, where its lines begin in one list.
struct ShownByLog {
    // Log l has the lines from `begins[l]` up to `begins[l + 1]`; the extra entry at the end
    // closes the last log's range.
    std::vector<std::size_t> begins; // one more than the logs
    std::vector<int> lines;          // each log's in order, each once
    std::span<const int> of(std::size_t l) const {
        return std::span<const int>(lines.data() + begins[l], begins[l + 1] - begins[l]);
    }
};

// Gathers (log, line) pairs in the order the verdicts bring them, then groups them by log with a
// counting sort. A line can be found twice, by its own verdict and as the other station's line, so
// each group is sorted and freed of duplicates at the end.
ShownByLog shownLines(const Results& r) {
    // Each line as its log and its place in its file, the other station's
    // by the line number its verdict keeps.
    std::vector<std::pair<int, int>> found;
    for (std::size_t l = 0; l < r.logs.size(); ++l)
        for (std::size_t q = 0; q < r.verdicts[l].size(); ++q) {
            const QsoRecord& line = r.logs[l].qsos[q];
            if (line.confirmsOnly)
                continue;
            const Verdict& v = r.verdicts[l][q];
            // A line that copied a call or an exchange wrong is kept even when the settings let it
            // stand, since evaluate lists it for the station it copied.
            const bool copied =
                v.outcome == Outcome::BustedCall || v.outcome == Outcome::BustedExchange;
            if (v.stands && v.outcome != Outcome::Uncheckable && !copied)
                continue;
            found.push_back({static_cast<int>(l), line.line});
            // `otherLineNumber` is 1-based, while the pairs hold 0-based lines like QsoRecord's.
            if (v.otherLine)
                found.push_back({v.otherLine->log, v.otherLineNumber - 1});
        }
    ShownByLog shown;
    shown.begins.assign(r.logs.size() + 1, 0);
    // Each count goes one place up, so that the running sum below turns counts into beginnings:
    // logs with 2, 0 and 3 lines give 0, 2, 0, 3 and then 0, 2, 2, 5.
    for (const auto& [log, line] : found)
        ++shown.begins[static_cast<std::size_t>(log) + 1];
    for (std::size_t l = 1; l < shown.begins.size(); ++l)
        shown.begins[l] += shown.begins[l - 1];
    shown.lines.resize(found.size());
    {
        // The next free place of each log, in a copy, because `begins` is still needed unchanged
        // below.
        std::vector<std::size_t> at(shown.begins.begin(), shown.begins.end() - 1);
        for (const auto& [log, line] : found)
            shown.lines[at[static_cast<std::size_t>(log)]++] = line;
    }
    // Each log's in order, each once, moved together.
    std::size_t kept = 0;
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        const auto first = shown.lines.begin() + static_cast<std::ptrdiff_t>(shown.begins[l]);
        const auto last = shown.lines.begin() + static_cast<std::ptrdiff_t>(shown.begins[l + 1]);
        std::sort(first, last);
        const auto unique = std::unique(first, last);
        shown.begins[l] = kept;
        for (auto it = first; it != unique; ++it)
            shown.lines[kept++] = *it;
    }
    shown.begins.back() = kept;
    shown.lines.resize(kept);
    return shown;
}

// The shown lines of the logs that let their text go, read again from
// their files; a file that is no longer the one read first shows none.
void readShownLines(Results& r) {
    const ShownByLog shownByLog = shownLines(r);
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        StationLog& log = r.logs[l];
        const std::span<const int> shown = shownByLog.of(l);
        // Passes over a log that still has its text, has nothing to show or has no file to read.
        // The test for an empty span also guards `shown.back()` below.
        if (log.text || shown.empty() || log.file.empty())
            continue;
        ReadResult read = readLimited(log.file);
        // The line numbers come from the first reading and mean nothing in a file with other
        // contents. The change is noted in `changed`, and the log's other results stay.
        if (read.problem || read.identity != log.identity) {
            r.changed.push_back(
                {log.path, log.fileName, u"filen ändrades under körningen; dess rader visas inte"});
            continue;
        }
        // The lines are sorted, so the last is the highest; a last index of 41 asks for 42 lines.
        const LogText text(std::move(read.bytes), log.utf8,
                           static_cast<std::size_t>(shown.back()) + 1);
        for (int line : shown)
            if (static_cast<std::size_t>(line) < text.lineCount())
                log.shown.addBytes(line, text.bytesOf(static_cast<std::size_t>(line)), log.utf8);
    }
}

} // namespace

// Works in three passes: choose the log for each call, report the others, then move the chosen
// ones together in their old order. The reports come before the move because they read names from
// both logs. Logs without a call cannot repeat one and are kept.
void dropRepeatedCalls(std::vector<StationLog>& logs, std::vector<FileProblem>& problems,
                       const std::vector<std::string>& preferred) {
    auto isPreferred = [&](const StationLog& log) {
        return std::any_of(preferred.begin(), preferred.end(), [&](const std::string& p) {
            const Text name = fromUtf8(p);
            return name == log.path || name == log.fileName;
        });
    };
    // The log used for each call, and why.
    std::unordered_map<Text, std::size_t> used;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const StationLog& log = logs[i];
        if (log.call.empty())
            continue;
        // emplace leaves an entry that exists as it is, so `it` then points to the log chosen so
        // far for this call.
        const auto [it, isNew] = used.emplace(log.call, i);
        if (isNew)
            continue;
        const StationLog& kept = logs[it->second];
        const bool keptPreferred = isPreferred(kept), thisPreferred = isPreferred(log);
        // When just one of the two is preferred, it wins whatever its age. Otherwise the one
        // modified later wins, and at equal times the one later in the list.
        if (thisPreferred != keptPreferred ? thisPreferred : log.modified >= kept.modified)
            it->second = i;
    }
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const StationLog& log = logs[i];
        if (log.call.empty() || used.at(log.call) == i)
            continue;
        const StationLog& other = logs[used.at(log.call)];
        problems.push_back({log.path, log.fileName,
                            u"samma anrop (" + printable(log.call) + u") som " + other.fileName +
                                u", som används i stället (" +
                                (isPreferred(other) ? u"vald med --prefer" : u"den nyare filen") +
                                u")"});
    }
    std::vector<StationLog> kept;
    kept.reserve(logs.size());
    for (std::size_t i = 0; i < logs.size(); ++i)
        if (logs[i].call.empty() || used.at(logs[i].call) == i)
            kept.push_back(std::move(logs[i]));
    logs = std::move(kept);
}

// Header and line votes are counted apart, and the lines decide only when no header names a mode.
// Equal counts give Cw. With 3 headers for Cw and 5 for Phone the answer is Phone, with
// `logsNamingMode` 5 and `logsNamingAny` 8.
Mode runMode(const std::vector<StationLog>& logs, TestChoice& choice) {
    std::array<int, 2> named{}, byLines{};
    for (const StationLog& log : logs) {
        if (const std::optional<Mode> m = headerMode(log))
            ++named[m == Mode::Cw ? 0 : 1];
        if (const std::optional<Mode> m = testOfLog(log))
            ++byLines[m == Mode::Cw ? 0 : 1];
    }
    choice.logsNamingAny = named[0] + named[1];
    const std::array<int, 2>& counts = choice.logsNamingAny > 0 ? named : byLines;
    const Mode mode = counts[1] > counts[0] ? Mode::Phone : Mode::Cw;
    choice.logsNamingMode = named[mode == Mode::Cw ? 0 : 1];
    return mode;
}

std::optional<TestPeriod> runPeriod(std::span<const StationLog> logs, Mode mode) {
    PeriodGuess guess;
    for (const StationLog& log : logs) {
        const std::optional<Mode> test = testOfLog(log);
        // A log whose test cannot be told still takes part, with those of its lines that are in
        // the mode.
        if (test && *test != mode)
            continue;
        guess.beginLog();
        // Only lines that count for their own log and hold a real time are added; kNoMinute would
        // otherwise enter as a minute.
        for (const QsoRecord& q : log.qsos)
            if (q.readable && !q.confirmsOnly && q.timed() && q.mode == lineModeOf(mode))
                guess.add(q.minute);
    }
    return guess.period(contestRules().periodMinutes);
}

// Sets what CONTEST and CATEGORY-MODE say against the modes of the log's own readable lines,
// giving at most one finding for each tag. A tag that names no known mode is not compared. The
// values go out as written; logMessages makes them printable.
std::vector<Text> headerModeFindings(const StationLog& log) {
    std::vector<Text> out;
    auto check = [&](TextView tag, const Text& value, const ModeRule* named) {
        if (!named)
            return;
        int others = 0;
        std::optional<LineMode> seen;
        bool several = false;
        for (const QsoRecord& q : log.qsos) {
            if (!q.readable || q.confirmsOnly || q.mode == lineModeOf(named->mode))
                continue;
            ++others;
            // Comparing with the line before is enough: if two different modes occur, they differ
            // at some step. A header for CW over three PH lines ends in "men 3 QSO-rader är PH",
            // while mixed or unnamed modes get the general wording.
            several = several || (seen && *seen != q.mode);
            seen = q.mode;
        }
        if (others == 0)
            return;
        const Text mode = several || *seen == LineMode::Other ? Text(u"i ett annat trafiksätt")
                                                              : Text(modeField(*seen));
        out.push_back(Text(tag) + u" " + value + u", men " + toText(others) +
                      (others == 1 ? u" QSO-rad är " : u" QSO-rader är ") + mode);
    };
    check(kContestTag, log.contest, contestRules().modeOfContest(upperAscii(log.contest)));
    check(u"CATEGORY-MODE:", log.categoryMode,
          contestRules().modeOfField(upperAscii(log.categoryMode)));
    return out;
}

// The order of steps matters: the period is sought among lines of the chosen mode, the cross-check
// needs both, and the standings need verdicts that are already marked. `logs` is moved from at the
// start, so everything after reads `r.logs`.
Results evaluate(std::vector<StationLog> logs, std::vector<FileProblem> problems,
                 const Settings& settings) {
    Results r;
    r.settings = settings;
    r.logs = std::move(logs);
    r.problems = std::move(problems);
    r.choice.modeNamed = settings.mode.has_value();
    r.choice.periodNamed = settings.period.has_value();
    // runMode is skipped when the settings name the mode, and the counts in `choice` are then not
    // filled in.
    const Mode mode = settings.mode ? *settings.mode : runMode(r.logs, r.choice);
    r.test.mode = mode;
    r.test.period = settings.period ? settings.period : runPeriod(r.logs, mode);
    r.verdicts = crossCheck(r.logs, r.test, settings.toleranceMinutes);
    markStanding(r.verdicts, settings.standing, settings.judging);
    r.standings =
        computeStandings(r.logs, r.verdicts, settings.standing, settings.judging, r.test.mode);
    std::vector<Text> calls, fileNames;
    // One entry per log in log order, empty calls too, so the header findings and report names can
    // be looked up by log index.
    for (const StationLog& log : r.logs) {
        calls.push_back(log.call);
        fileNames.push_back(log.fileName);
        r.headerFindings.push_back(headerModeFindings(log));
    }
    r.reportNames = reportFileNames(calls, fileNames);
    r.copiedWrong.resize(r.logs.size());
    for (std::size_t l = 0; l < r.logs.size(); ++l)
        for (std::size_t q = 0; q < r.verdicts[l].size(); ++q) {
            const Verdict& v = r.verdicts[l][q];
            const LineRef line{static_cast<int>(l), static_cast<int>(q)};
            // A wrongly copied call is filed by the log it was matched to, which needs no line
            // there; a wrong exchange is filed by the log of the other station's line.
            if (v.outcome == Outcome::BustedCall && v.otherLog)
                r.copiedWrong[static_cast<std::size_t>(*v.otherLog)].push_back(line);
            else if (v.outcome == Outcome::BustedExchange && v.otherLine)
                r.copiedWrong[static_cast<std::size_t>(v.otherLine->log)].push_back(line);
        }
    // Last, because the verdicts decide which lines are read back.
    readShownLines(r);
    return r;
}

// With `onlyAssumed`, what the settings named is left out and only what was taken from the logs is
// told. A period that could not be found is told either way.
std::vector<Text> testLines(const Results& r, bool onlyAssumed) {
    std::vector<Text> out;
    const Text contest(contestName(r.test.mode.value_or(Mode::Cw)));
    if (r.choice.modeNamed) {
        if (!onlyAssumed)
            out.push_back(u"Testen: " + contest + u".");
    } else if (r.choice.logsNamingAny > 0)
        out.push_back(u"Testen antagen: " + contest + u", den test flest loggar anger (" +
                      toText(r.choice.logsNamingMode) + u" av " + toText(r.choice.logsNamingAny) +
                      u"); ange --contest för att välja.");
    else
        out.push_back(u"Testen antagen: " + contest +
                      u" (ingen logg anger testen); ange --contest för att välja.");
    if (!r.test.period)
        out.push_back(u"Testens tid: okänd, ingen QSO-rad har datum och tid.");
    else if (r.choice.periodNamed) {
        if (!onlyAssumed)
            out.push_back(u"Testens tid: " + periodText(*r.test.period) + u" UTC.");
    } else
        out.push_back(u"Testens tid antagen: " + periodText(*r.test.period) + u" UTC, de " +
                      toText(contestRules().periodMinutes) +
                      u" minuter med flest QSO den dag flest loggar har; ange --period för att "
                      u"välja.");
    return out;
}

} // namespace kvist::committee
