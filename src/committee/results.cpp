/*
 * Thins the logs to one for each call, those without a call all staying, then turns them into
 * finished results. Dropping has to come first, since evaluate takes the calls as unique. There
 * the cross-check's verdicts, held by log and line, feed the standings, and the busted lines are
 * then gathered under the log they were copied wrong from.
 */
#include "committee/results.h"

#include "committee/output_text.h"

#include <algorithm>
#include <unordered_map>

namespace kvist::committee {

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
        const auto [it, isNew] = used.emplace(log.call, i);
        if (isNew)
            continue;
        const StationLog& kept = logs[it->second];
        const bool keptPreferred = isPreferred(kept), thisPreferred = isPreferred(log);
        // When just one of the two is preferred it wins whatever its age; otherwise the file times
        // decide. With times 10, 12 and 12 and no preference, the position kept goes 0, 1, 2.
        if (thisPreferred != keptPreferred ? thisPreferred : log.modified >= kept.modified)
            it->second = i;
    }
    // A second pass, because a log that leads early can lose later and the message must name the
    // final one. It reads file names, so it has to run before the logs are moved.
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

Results evaluate(std::vector<StationLog> logs, std::vector<FileProblem> problems,
                 const Settings& settings) {
    Results r;
    r.settings = settings;
    r.logs = std::move(logs);
    r.problems = std::move(problems);
    r.verdicts = crossCheck(r.logs, settings.toleranceMinutes);
    r.standings = computeStandings(r.logs, r.verdicts, settings.standing, settings.judging);
    std::vector<Text> calls, fileNames;
    for (const StationLog& log : r.logs) {
        calls.push_back(log.call);
        fileNames.push_back(log.fileName);
    }
    r.reportNames = reportFileNames(calls, fileNames);
    r.copiedWrong.resize(r.logs.size());
    for (std::size_t l = 0; l < r.logs.size(); ++l)
        for (std::size_t q = 0; q < r.verdicts[l].size(); ++q) {
            const Verdict& v = r.verdicts[l][q];
            const LineRef line{static_cast<int>(l), static_cast<int>(q)};
            if (v.outcome == Outcome::BustedCall && v.otherLog)
                r.copiedWrong[static_cast<std::size_t>(*v.otherLog)].push_back(line);
            else if (v.outcome == Outcome::BustedExchange && v.otherLine)
                r.copiedWrong[static_cast<std::size_t>(v.otherLine->log)].push_back(line);
        }
    return r;
}

} // namespace kvist::committee
