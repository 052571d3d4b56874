/*
 * Takes a run from the input paths to result files, messages and an exit status. The inputs are
 * expanded and read, repeated calls are dropped, what remains is judged, and the results are
 * written before the summary is printed. One list of file problems passes through the first steps
 * and is then moved into the results, so a file refused early still counts at the end. Writing
 * goes through one batch that knows its files by number, and those numbers lead back to the paths
 * named in the messages.
 */
#include "committee/run.h"

#include "committee/call_history.h"
#include "committee/output_text.h"
#include "committee/reports.h"
#include "core/atomic_file.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace kvist::committee {

namespace fs = std::filesystem;

namespace {

// Whether a file is a station report of an earlier run: a name this tool
// gives ("XZ9K.txt", "STATION-2.txt") and the report's first words. Nothing
// else in the folder is touched.
bool isEarlierReport(const fs::path& path) {
    // At least one character must stand before ".txt", and the length test keeps size() - 4 from
    // wrapping round: "A.txt" goes on, ".txt" does not.
    const std::string name = path.filename().string();
    if (name.size() < 5 || name.substr(name.size() - 4) != ".txt")
        return false;
    for (char c : name.substr(0, name.size() - 4))
        if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '-')
            return false;
    // A file is opened only once its name fits, and one that cannot be read counts as no report,
    // so it is kept. rfind from position 0 looks at the start alone.
    const ReadResult head = readLimited(path);
    return !head.problem && head.bytes.rfind(kReportFirstWords, 0) == 0;
}

// Station reports of an earlier run, of stations not in this one.
void removeEarlierReports(const fs::path& reports, const std::vector<Text>& written) {
    std::set<std::string> thisRun;
    for (const Text& name : written)
        thisRun.insert(toUtf8(name));
    std::error_code ec;
    // Paths are gathered first and removed after the walk, since the standard does not say whether
    // a directory iterator sees files removed under way.
    std::vector<fs::path> earlier;
    for (fs::directory_iterator it(reports, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // An error code of its own: a failed type check passes over one entry, while an error in
        // `ec` would end the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && !thisRun.count(it->path().filename().string()) &&
            isEarlierReport(it->path()))
            earlier.push_back(it->path());
    }
    for (const fs::path& p : earlier)
        fs::remove(p, ec);
}

} // namespace

// A file ends up either in the returned logs or in `problems`, and both keep the order of `files`.
// `progress` may be null.
std::vector<StationLog> readLogs(const std::vector<InputFile>& files,
                                 std::vector<FileProblem>& problems, Progress* progress,
                                 bool keepText) {
    std::vector<StationLog> logs;
    logs.reserve(files.size());
    const auto names = std::make_shared<Names>();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const InputFile& file = files[i];
        if (progress)
            progress->update("Läser loggar", i, files.size());
        ReadResult read = readLimited(file.path);
        if (read.problem) {
            problems.push_back({file.shownPath, file.fileName, *read.problem});
            continue;
        }
        auto text = std::make_shared<const LogText>(std::move(read.bytes));
        if (std::optional<Text> why = text->notALog()) {
            problems.push_back({file.shownPath, file.fileName, *why});
            continue;
        }
        StationLog log = readStationLog(names, file.fileName, std::move(text), keepText);
        log.path = file.shownPath;
        log.file = file.path;
        log.identity = read.identity;
        log.modified =
            std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(
                std::chrono::nanoseconds(read.identity.modifiedNanoseconds)));
        logs.push_back(std::move(log));
    }
    // The loop reports a file before reading it, so three files give 0, 1 and 2 of 3; this adds
    // the 3 of 3.
    if (progress)
        progress->update("Läser loggar", files.size(), files.size());
    return logs;
}

std::vector<FileProblem> writeResults(const fs::path& folder, const Results& results,
                                      Progress* progress) {
    std::vector<FileProblem> failed;
    const fs::path reports = folder / kReportFolder;
    std::error_code ec;
    fs::create_directories(reports, ec);
    if (ec || !fs::is_directory(reports, ec)) {
        failed.push_back(
            {pathText(reports), pathText(lastPart(reports)), u"mappen kan inte skapas"});
        return failed;
    }
    AtomicFileBatch batch;
    // A new (or empty) folder of reports is made whole beside its place and
    // takes its name at once.
    const bool newReports = batch.stageFolder(reports);
    // A target is pushed before its file goes to the batch, even if that then fails. Skip one and
    // the numbers from commit() would point to the wrong path.
    std::vector<fs::path> targets; // by the batch's number
    std::vector<std::size_t> failedFiles;
    auto add = [&](const fs::path& target, std::string_view bytes) {
        targets.push_back(target);
        if (batch.add(target, bytes, true))
            failedFiles.push_back(targets.size() - 1);
    };
    const std::size_t total = results.logs.size();
    StationReports stationReports(results);
    for (std::size_t l = 0; l < total; ++l) {
        if (progress)
            progress->update("Skriver rapporter", l, total);
        add(reports / toUtf8(results.reportNames[l]), stationReports.report(static_cast<int>(l)));
    }
    if (progress)
        progress->update("Skriver rapporter", total, total);
    for (const CsvFile& csv : standingTables(results))
        add(folder / csv.name, csv.content);
    // The QSO table is handed over in pieces, so it bypasses `add` and must do the same
    // bookkeeping by hand: push the target, begin, write, end.
    targets.push_back(folder / kQsoTableFile);
    batch.begin(targets.back(), true);
    writeQsoTable(results, [&](std::string_view piece) { batch.write(piece); });
    if (batch.end())
        failedFiles.push_back(targets.size() - 1);
    add(folder / kHtmlFile, htmlPage(results));
    add(folder / kCallHistoryFile, callHistory(results));
    for (const AtomicFileBatch::Failure& f : batch.commit())
        failedFiles.push_back(f.file);
    // Failures from commit() come after those met while adding; sorting puts them in the order the
    // files were added, so 5 then 2 becomes 2, 5.
    std::sort(failedFiles.begin(), failedFiles.end());
    for (std::size_t i : failedFiles)
        failed.push_back(
            {pathText(targets[i]), pathText(targets[i].filename()), u"kan inte skrivas"});
    if (!newReports)
        removeEarlierReports(reports, results.reportNames);
    return failed;
}

int runCommittee(const Options& options, std::ostream& out, std::ostream& err, Progress* progress) {
    std::vector<FileProblem> problems;
    const std::vector<InputFile> files = expandInputs(options.inputs, problems);
    std::vector<StationLog> logs = readLogs(files, problems, progress, false);
    // Must come before evaluate, which needs unique calls. A log dropped here joins `problems`, so
    // a run where each file was readable can still end with kExitFileProblem.
    dropRepeatedCalls(logs, problems, options.preferred);
    if (progress)
        progress->update("Korskontrollerar", 0, 1);
    // `logs` and `problems` are moved from here on; the code below reads them through `results`.
    const Results results = evaluate(std::move(logs), std::move(problems), options.settings);
    const fs::path folder(options.outputFolder);
    const std::vector<FileProblem> unwritten = writeResults(folder, results, progress);
    if (progress)
        progress->finish();

    // What the run took from the logs, since the committee did not name it.
    for (const Text& line : testLines(results, true))
        out << toUtf8(line) << '\n';
    for (int l = 0; l < static_cast<int>(results.logs.size()); ++l)
        for (const Text& m : checkMessages(results, l))
            out << toUtf8(m) << '\n';
    // At most one line per log: a log of another contest is not also told of its category.
    for (std::size_t l = 0; l < results.logs.size(); ++l) {
        const StationResult& s = results.standings.stations[l];
        if (!s.otherTest.empty())
            out << toUtf8(printable(results.logs[l].fileName))
                << ": rankas inte: " << toUtf8(printable(s.otherTest)) << '\n';
        else if (!s.categoryProblem.empty())
            out << toUtf8(printable(results.logs[l].fileName))
                << ": kategorin kan inte placeras: " << toUtf8(printable(s.categoryProblem))
                << '\n';
    }
    std::size_t lines = 0;
    for (const StationLog& log : results.logs)
        lines += qsoLineCount(log);
    out << results.logs.size() << (results.logs.size() == 1 ? " logg, " : " loggar, ") << lines
        << " QSO-rader.\n";
    // Named only when no file failed, even if the page itself was written.
    if (unwritten.empty())
        out << "Resultat: " << toUtf8(printable(pathText(folder / kHtmlFile))) << '\n';

    if (!results.problems.empty()) {
        err << "kvistlogg-check: filer som inte användes:\n";
        for (const FileProblem& p : results.problems)
            err << "  " << toUtf8(printable(p.path)) << ": " << toUtf8(printable(p.reason)) << '\n';
    }
    if (!results.changed.empty()) {
        err << "kvistlogg-check: filer som ändrades under körningen:\n";
        for (const FileProblem& p : results.changed)
            err << "  " << toUtf8(printable(p.path)) << ": " << toUtf8(printable(p.reason)) << '\n';
    }
    if (!unwritten.empty()) {
        err << "kvistlogg-check: filer som inte kunde skrivas:\n";
        for (const FileProblem& p : unwritten)
            err << "  " << toUtf8(printable(p.path)) << ": " << toUtf8(printable(p.reason)) << '\n';
    }
    // A line that could not be read is on the list above; the committee
    // must see it, so the run does not end as if all went well.
    bool unreadable = false;
    for (const StationLog& log : results.logs)
        unreadable = unreadable || !log.problems.empty();
    return results.problems.empty() && results.changed.empty() && unwritten.empty() && !unreadable
               ? kExitOk
               : kExitFileProblem;
}

} // namespace kvist::committee
