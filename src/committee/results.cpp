#include "committee/results.h"

#include "committee/output_text.h"

#include <unordered_map>

namespace kvist::committee {

void DropRepeatedCalls(std::vector<StationLog>& logs, std::vector<FileProblem>& problems) {
    std::unordered_map<Text, Text> fileOfCall;
    std::vector<StationLog> kept;
    kept.reserve(logs.size());
    for (StationLog& log : logs) {
        if (!log.call.empty()) {
            const auto [it, isNew] = fileOfCall.emplace(log.call, log.fileName);
            if (!isNew) {
                problems.push_back({log.path, log.fileName,
                                    u"samma anrop (" + printable(log.call) + u") som " +
                                        it->second + u", som används i stället"});
                continue;
            }
        }
        kept.push_back(std::move(log));
    }
    logs = std::move(kept);
}

Results Evaluate(std::vector<StationLog> logs, std::vector<FileProblem> problems,
                 const Settings& settings) {
    Results r;
    r.settings = settings;
    r.logs = std::move(logs);
    r.problems = std::move(problems);
    r.verdicts = CrossCheck(r.logs, settings.toleranceMinutes);
    r.standings = ComputeStandings(r.logs, r.verdicts, settings.standing);
    std::vector<Text> calls, fileNames;
    for (const StationLog& log : r.logs) {
        calls.push_back(log.call);
        fileNames.push_back(log.fileName);
    }
    r.reportNames = reportFileNames(calls, fileNames);
    return r;
}

} // namespace kvist::committee
