// kvistlogg-check on a generated test of 1,000 and of 10,000 stations with
// 200 QSOs each, against the cheapest pass over the same files: a C program
// that reads them and splits them into lines and fields. Both are run as
// programs of their own, as a committee runs them, and measured as
// /usr/bin/time -v measures them (the CPU time, user and system, and the
// largest resident size of the process), the tool under the usual limit of
// 1,024 open files. One log in six is this program's; the others are
// written as other programs write them. Before measuring, the 1,000 logs are
// checked to get exactly the outcomes planted in them.
//
// Printed at the end, for each size: the tool's CPU time over the reading's
// (goal: at most 5), and its resident size over the logs' size (goal: at
// most 2), for a run into a new folder and for a run again into the same
// folder (the committee's way: run, mend a log, run again).
//
// A size alone: --benchmark_filter=/1000$
#include "generated_logs.h"

#include "committee/cross_check.h"
#include "committee/run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kvist;
using namespace kvist::committee;
namespace fs = std::filesystem;

constexpr int kQsos = 200;
const std::vector<int> kStations = {1000, 10000};

const fs::path& benchFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("kvist-committee-bench-" + std::to_string(::getpid()));
    return folder;
}

// The generated logs of one size, written to a folder of their own.
struct TestFiles {
    fs::path folder;
    std::uintmax_t bytes = 0;
    std::vector<generated::GeneratedLog> logs; // kept for the smallest only
};

const TestFiles& filesFor(int stations) {
    static std::map<int, TestFiles> made;
    auto it = made.find(stations);
    if (it != made.end())
        return it->second;
    TestFiles t;
    t.folder = benchFolder() / ("logs-" + std::to_string(stations));
    fs::create_directories(t.folder);
    std::vector<generated::GeneratedLog> logs =
        generated::GenerateTest(stations, kQsos, 1, generated::Writers::Mixed);
    for (const auto& g : logs) {
        std::ofstream(t.folder / g.fileName, std::ios::binary) << g.bytes;
        t.bytes += g.bytes.size();
    }
    if (stations == kStations.front())
        t.logs = std::move(logs);
    return made.emplace(stations, std::move(t)).first->second;
}

// How many lines got another outcome than the one planted.
long long wrongOutcomes(int stations) {
    const TestFiles& t = filesFor(stations);
    std::vector<FileProblem> problems;
    const std::vector<StationLog> logs =
        readLogs(expandInputs({t.folder.string()}, problems), problems, nullptr, false);
    // The files are read in the order of their names; match them up by call.
    std::map<std::string, const generated::GeneratedLog*> byCall;
    for (const auto& g : t.logs)
        byCall[g.call] = &g;
    const Verdicts v =
        crossCheck(logs, JudgedTest{Mode::Cw, parsePeriod(generated::kGeneratedPeriod)});
    long long wrong = static_cast<long long>(problems.size());
    for (std::size_t l = 0; l < logs.size(); ++l) {
        const auto* g = byCall.at(toUtf8(logs[l].call));
        for (std::size_t q = 0; q < logs[l].qsos.size(); ++q)
            wrong += v[l][q].outcome != g->planted[q] ? 1 : 0;
    }
    return wrong;
}

// A program run to its end: its CPU time and largest resident size.
struct Measured {
    double cpuSeconds = 0;
    double residentBytes = 0;
    bool ok = false;
};

// A program's largest resident size counts the pages of the process it
// was started from, until it replaced that process's memory with its own;
// so the programs are started by a small process of their own, forked
// before this one had made any logs, which takes each program's arguments
// on a pipe and answers with what the program used.
class Launcher {
  public:
    Launcher() {
        int toLauncher[2], fromLauncher[2];
        if (::pipe(toLauncher) != 0 || ::pipe(fromLauncher) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toLauncher[1]);
            ::close(fromLauncher[0]);
            serve(toLauncher[0], fromLauncher[1]);
            ::_exit(0);
        }
        ::close(toLauncher[0]);
        ::close(fromLauncher[1]);
        requests_ = toLauncher[1];
        answers_ = fromLauncher[0];
    }
    ~Launcher() {
        if (pid_ > 0) {
            ::close(requests_);
            ::close(answers_);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    Measured run(const std::vector<std::string>& arguments, rlim_t openFiles) {
        std::string request = std::to_string(openFiles) + '\0';
        for (const std::string& a : arguments)
            request += a + '\0';
        request += '\0';
        const std::uint32_t size = static_cast<std::uint32_t>(request.size());
        Measured m;
        if (!writeAll(requests_, &size, sizeof size) ||
            !writeAll(requests_, request.data(), request.size()) ||
            !readAll(answers_, &m, sizeof m))
            return {};
        return m;
    }

  private:
    static bool writeAll(int fd, const void* data, std::size_t n) {
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t w = ::write(fd, p, n);
            if (w <= 0)
                return false;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }
    static bool readAll(int fd, void* data, std::size_t n) {
        char* p = static_cast<char*>(data);
        while (n > 0) {
            const ssize_t r = ::read(fd, p, n);
            if (r <= 0)
                return false;
            p += r;
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }

    static void serve(int requests, int answers) {
        std::uint32_t size = 0;
        while (readAll(requests, &size, sizeof size)) {
            std::string request(size, '\0');
            if (!readAll(requests, request.data(), size))
                return;
            std::vector<std::string> words;
            for (std::size_t at = 0; at < request.size() && request[at] != '\0';) {
                const std::size_t end = request.find('\0', at);
                words.push_back(request.substr(at, end - at));
                at = end + 1;
            }
            const Measured m = spawn(std::vector<std::string>(words.begin() + 1, words.end()),
                                     static_cast<rlim_t>(std::stoull(words.front())));
            if (!writeAll(answers, &m, sizeof m))
                return;
        }
    }

    static Measured spawn(const std::vector<std::string>& arguments, rlim_t openFiles) {
        Measured m;
        const pid_t child = ::fork();
        if (child == 0) {
            struct rlimit limit {};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = std::min(openFiles, limit.rlim_max);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            std::vector<char*> argv;
            for (const std::string& a : arguments)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
            return m;
        auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        m.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        m.residentBytes = static_cast<double>(usage.ru_maxrss) * 1024;
        // The generated logs hold lines no program can read: status 1.
        m.ok = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
        return m;
    }

    pid_t pid_ = -1;
    int requests_ = -1;
    int answers_ = -1;
};

Launcher* launcher = nullptr;

Measured runProgram(const std::vector<std::string>& arguments, rlim_t openFiles) {
    return launcher->run(arguments, openFiles);
}

// Every run of each benchmark, by its name and size.
std::map<std::string, std::vector<Measured>>& runs() {
    static std::map<std::string, std::vector<Measured>> all;
    return all;
}

void measure(benchmark::State& state, const std::string& name,
             const std::vector<std::string>& arguments, rlim_t openFiles,
             const std::function<void()>& before = nullptr) {
    std::vector<Measured>& kept = runs()[name + "/" + std::to_string(state.range(0))];
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        const Measured m = runProgram(arguments, openFiles);
        if (!m.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        kept.push_back(m);
        state.SetIterationTime(m.cpuSeconds);
        state.counters["MB_resident"] = m.residentBytes / 1e6;
    }
}

void ReadAndSplit(benchmark::State& state) {
    const TestFiles& t = filesFor(static_cast<int>(state.range(0)));
    measure(state, "ReadAndSplit", {KVIST_READ_AND_SPLIT, t.folder.string()}, 1024);
}

std::vector<std::string> toolArguments(const TestFiles& t, const fs::path& out) {
    return {KVIST_CHECK_PROGRAM, "--period",       generated::kGeneratedPeriod, "-o",
            out.string(),        t.folder.string()};
}

// Into a new folder each time: every file is created.
void FirstRun(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    const TestFiles& t = filesFor(stations);
    const fs::path out = benchFolder() / ("first-" + std::to_string(stations));
    measure(state, "FirstRun", toolArguments(t, out), 1024, [&] {
        std::error_code ec;
        fs::remove_all(out, ec);
    });
}

// Again into the folder of the run before: the results are the same.
void RunAgain(benchmark::State& state) {
    const int stations = static_cast<int>(state.range(0));
    const TestFiles& t = filesFor(stations);
    const fs::path out = benchFolder() / ("again-" + std::to_string(stations));
    if (!fs::exists(out))
        runProgram(toolArguments(t, out), 1024);
    measure(state, "RunAgain", toolArguments(t, out), 1024);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int s : kStations)
        b->Arg(s);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
}
BENCHMARK(ReadAndSplit)->Apply(sizes);
BENCHMARK(FirstRun)->Apply(sizes);
BENCHMARK(RunAgain)->Apply(sizes);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void printRatios() {
    for (int s : kStations) {
        const std::string n = "/" + std::to_string(s);
        const auto base = runs().find("ReadAndSplit" + n);
        if (base == runs().end())
            continue;
        std::vector<double> baseCpu;
        for (const Measured& m : base->second)
            baseCpu.push_back(m.cpuSeconds);
        const double reading = median(baseCpu);
        const double logBytes = static_cast<double>(filesFor(s).bytes);
        std::printf("%d stations x %d QSOs (%.1f MB): reading and splitting them %.1f ms CPU\n", s,
                    kQsos, logBytes / 1e6, reading * 1000);
        for (const char* kind : {"FirstRun", "RunAgain"}) {
            const auto it = runs().find(kind + n);
            if (it == runs().end() || reading <= 0)
                continue;
            std::vector<double> cpu, resident;
            for (const Measured& m : it->second) {
                cpu.push_back(m.cpuSeconds);
                resident.push_back(m.residentBytes);
            }
            std::printf("  %-9s %7.1f ms CPU = %.1fx the reading (goal: at most 5x); "
                        "%6.1f MB resident = %.2fx the logs' size (goal: at most 2x)\n",
                        kind, median(cpu) * 1000, median(cpu) / reading, median(resident) / 1e6,
                        median(resident) / logBytes);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Launcher programs; // first, while this process is small
    launcher = &programs;
    benchmark::Initialize(&argc, argv);
    const long long wrong = wrongOutcomes(kStations.front());
    std::printf("Generated test of %d stations x %d QSOs: %lld lines with another outcome "
                "than planted\n",
                kStations.front(), kQsos, wrong);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    benchmark::Shutdown();
    return wrong == 0 ? 0 : 1;
}
