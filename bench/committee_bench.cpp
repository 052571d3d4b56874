// kvistlogg-check on a generated test: 1,000 stations of 200 QSOs each (and
// 250 and 500, to show how it grows), against the cheapest pass over the
// same files: reading them and splitting them into lines. One log in six is
// this program's; the others are written as other programs write them, so
// most lines are read by their fields. Before measuring, the 1,000 logs are
// checked to get exactly the outcomes planted in them.
// The ratios and the time per QSO are printed at the end.
#include "generated_logs.h"

#include "committee/cross_check.h"
#include "committee/run.h"
#include "core/log_file.h"
#include "core/log_lines.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

using namespace kvist;
using namespace kvist::committee;
namespace fs = std::filesystem;

constexpr int kQsos = 200;
const std::vector<int> kStations = {250, 500, 1000};

// The generated logs of one size, written to a folder of their own.
struct TestFiles {
    fs::path folder;
    std::vector<generated::GeneratedLog> logs;
};

const fs::path& benchFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("kvist-committee-bench-" + std::to_string(::getpid()));
    return folder;
}

const TestFiles& filesFor(int stations) {
    static std::map<int, TestFiles> made;
    auto it = made.find(stations);
    if (it != made.end())
        return it->second;
    TestFiles t;
    t.folder = benchFolder() / ("logs-" + std::to_string(stations));
    fs::create_directories(t.folder);
    t.logs = generated::GenerateTest(stations, kQsos, 1, generated::Writers::Mixed);
    for (const auto& g : t.logs)
        std::ofstream(t.folder / g.fileName, std::ios::binary) << g.bytes;
    return made.emplace(stations, std::move(t)).first->second;
}

std::vector<InputFile> inputsFor(int stations) {
    std::vector<FileProblem> problems;
    return expandInputs({filesFor(stations).folder.string()}, problems);
}

// How many lines got another outcome than the one planted.
long long wrongOutcomes(int stations) {
    const TestFiles& t = filesFor(stations);
    std::vector<FileProblem> problems;
    std::vector<StationLog> logs = readLogs(inputsFor(stations), problems, nullptr);
    // The files are read in the order of their names; match them up by call.
    std::map<std::string, const generated::GeneratedLog*> byCall;
    for (const auto& g : t.logs)
        byCall[g.call] = &g;
    const Verdicts v = crossCheck(logs);
    long long wrong = problems.size();
    for (std::size_t l = 0; l < logs.size(); ++l) {
        const auto* g = byCall.at(toUtf8(logs[l].call));
        for (std::size_t q = 0; q < logs[l].qsos.size(); ++q)
            wrong += v[l][q].outcome != g->planted[q] ? 1 : 0;
    }
    return wrong;
}

void ReadAndSplit(benchmark::State& state) {
    const std::vector<InputFile> inputs = inputsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t lines = 0;
        for (const InputFile& f : inputs) {
            const ReadResult r = readLimited(f.path);
            lines +=
                static_cast<std::size_t>(VectorLines::fromText(decodeLogFile(r.bytes)).count());
        }
        benchmark::DoNotOptimize(lines);
    }
}

void WholeRun(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    Options options;
    options.inputs = {filesFor(stations).folder.string()};
    options.outputFolder = (benchFolder() / ("out-" + std::to_string(stations))).string();
    for (auto _ : state) {
        std::ostringstream out, err;
        // Lines planted without a worked call cannot be read in the other
        // programs' logs, and the run says so; any file problem is an error.
        runCommittee(options, out, err, nullptr);
        if (!err.str().empty())
            state.SkipWithError("the run reported a file problem");
    }
}

void CrossCheckOnly(benchmark::State& state) {
    std::vector<FileProblem> problems;
    const std::vector<StationLog> logs =
        readLogs(inputsFor(static_cast<int>(state.range(0))), problems, nullptr);
    for (auto _ : state) {
        Verdicts v = crossCheck(logs);
        benchmark::DoNotOptimize(v);
    }
}

// Three runs of each, and their median: the machine is shared.
void sizes(benchmark::internal::Benchmark* b) {
    for (int s : kStations)
        b->Arg(s);
    b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(ReadAndSplit)->Apply(sizes);
BENCHMARK(WholeRun)->Apply(sizes);
BENCHMARK(CrossCheckOnly)->Apply(sizes);

// Keeps the median time per iteration of every benchmark so the ratios can
// be printed.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> real;
    std::map<std::string, double> cpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median")
                continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            real[name] = r.GetAdjustedRealTime();
            cpu[name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const long long wrong = wrongOutcomes(1000);
    std::printf("Generated test of 1000 stations x %d QSOs: %lld lines with another outcome "
                "than planted\n",
                kQsos, wrong);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int s : kStations) {
        const std::string n = "/" + std::to_string(s);
        const double base = reporter.cpu["ReadAndSplit" + n];
        const double whole = reporter.cpu["WholeRun" + n];
        const double cross = reporter.cpu["CrossCheckOnly" + n];
        if (base <= 0 || whole <= 0 || cross <= 0)
            continue;
        const double qsos = static_cast<double>(s) * kQsos;
        std::printf("%4d stations: whole run / read and split: %.1fx CPU time (%.1fx real); "
                    "per QSO: whole run %.2f us, cross-check alone %.2f us\n",
                    s, whole / base,
                    reporter.real["WholeRun" + n] / reporter.real["ReadAndSplit" + n],
                    whole * 1000.0 / qsos, cross * 1000.0 / qsos);
    }
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    benchmark::Shutdown();
    return wrong == 0 ? 0 : 1;
}
