// kvistlogg-robot: the check of a 200-QSO upload, and "Mottagna loggar"
// with 300 logs, each against reading the log alone (decoding its bytes and
// splitting them into lines), measured in the same run. The upload is
// measured twice: the committee's judging alone, and the whole way through
// HTTP on the loopback to a receipt, the upload synced to the disk.
#include "generated_logs.h"

#include "committee/input_files.h"
#include "core/log_lines.h"
#include "robot/log_verdict.h"
#include "robot/pages.h"
#include "robot/server.h"
#include "robot/store.h"
#include "times_reporter.h"

#include <httplib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using namespace kvist;
using namespace kvist::robot;
namespace fs = std::filesystem;

constexpr int kQsos = 200;
constexpr int kLogs = 300;

// The logs are made on the first call and kept until the program ends, so every benchmark here
// works on the same 300 logs.
const std::vector<committee::generated::GeneratedLog>& logs() {
    static const auto made = committee::generated::GenerateTest(kLogs, kQsos);
    return made;
}
const std::string& oneLog() {
    return logs().front().bytes;
}

// A robot in this process with a store of its own.
class BenchRobot {
  public:
    // The name keeps the robots of one process apart, the process id those of two processes
    // running at once.
    explicit BenchRobot(const std::string& name)
        : folder_(fs::temp_directory_path() /
                  ("kvist-robot-bench-" + name + "-" + std::to_string(::getpid()))) {
        // A folder left under the same name would bring its old logs into the store, so it goes
        // before the new one is made.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Port 0 lets the system pick a free port; bind() returns the number the clients then
        // connect to.
        settings_.port = 0;
        settings_.dataFolder = folder_.string();
        // The upload loop posts without a pause. This limit leaves room for one upload every 6 us
        // (60 s / 10,000,000).
        settings_.uploadsPerMinute = 10000000;
        settings_.logRequests = false;
        store_ = std::make_unique<Store>(folder_ / "robot.sqlite");
        server_ = std::make_unique<RobotServer>(settings_, *store_);
        port_ = server_->bind();
        thread_ = std::thread([this] { server_->run(); });
        // The thread may not be serving yet when the constructor gets here. A result is false as
        // long as no response comes, and any response ends the wait, so the first timed request
        // meets a running server.
        while (!client().Get("/stil.css"))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The order matters: stop() lets run() return so that join() can finish, the server goes
    // before the store it refers to, and the folder goes last. The error code keeps a failed
    // removal from throwing out of the destructor.
    ~BenchRobot() {
        server_->stop();
        thread_.join();
        server_.reset();
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    httplib::Client client() const { return httplib::Client("127.0.0.1", port_); }
    Store& store() { return *store_; }

  private:
    fs::path folder_;
    RobotSettings settings_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<RobotServer> server_;
    std::thread thread_;
    int port_ = -1;
};

void ReadLogAlone(benchmark::State& state) {
    for (auto _ : state) {
        const Text text = committee::decodeReceivedLog(oneLog());
        benchmark::DoNotOptimize(VectorLines::fromText(text).count());
    }
}

void CheckUpload(benchmark::State& state) {
    const CommitteeCheck check;
    for (auto _ : state)
        benchmark::DoNotOptimize(check.judge(oneLog()));
}

void UploadToReceipt(benchmark::State& state) {
    BenchRobot robot("upload");
    httplib::Client client = robot.client();
    for (auto _ : state) {
        const httplib::MultipartFormDataItems items = {{"logg", oneLog(), "l.log", ""}};
        const httplib::Result r = client.Post("/skicka", items);
        if (!r || r->status != 200)
            state.SkipWithError("the upload was not received");
    }
}

void ReceivedLogs300(benchmark::State& state) {
    BenchRobot robot("received");
    // The library may call this function several times with growing iteration counts. Each call
    // starts from an emptied folder, so the list holds 300 logs every time.
    for (const auto& g : logs())
        robot.store().add({Clock::now(), g.call, "SINGLE-OP", true, 0, g.bytes});
    httplib::Client client = robot.client();
    for (auto _ : state) {
        const httplib::Result r = client.Get("/mottagna");
        if (!r || r->status != 200 || r->body.find(logs().back().call) == std::string::npos)
            state.SkipWithError("the list is wrong");
    }
}

void ReceivedLogs300PageAlone(benchmark::State& state) {
    BenchRobot robot("page");
    for (const auto& g : logs())
        robot.store().add({Clock::now(), g.call, "SINGLE-OP", true, 0, g.bytes});
    for (auto _ : state)
        benchmark::DoNotOptimize(receivedPage(robot.store().received()));
}

BENCHMARK(ReadLogAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckUpload)->Unit(benchmark::kMicrosecond);
// The server works in its own thread, which the benchmark thread's CPU time leaves out, so the
// HTTP benchmarks go by real time. TimesReporter builds its names without the suffix this adds, so
// the plain name still finds the run.
BENCHMARK(UploadToReceipt)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ReceivedLogs300)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ReceivedLogs300PageAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kvist::bench::TimesReporter reporter([](const kvist::bench::TimesReporter& r) {
        // There is no base when a filter on the command line left ReadLogAlone out; then no ratios
        // are printed.
        const std::optional<double> base = r.cpu("ReadLogAlone");
        if (!base || *base <= 0)
            return;
        std::printf("Against reading the %d-QSO log alone (%.1f us):\n", kQsos, *base);
        // Both times are in microseconds, as registered, so they divide directly: 500 us over a
        // base of 200 us prints 2.5x.
        auto ratio = [&](const char* name, const char* what, bool real) {
            const std::optional<double> t = real ? r.real(name) : r.cpu(name);
            if (t)
                std::printf("  %-58s %9.1f us  %6.1fx\n", what, *t, *t / *base);
        };
        ratio("CheckUpload", "the committee's check of the upload", false);
        ratio("UploadToReceipt", "an upload through HTTP to its receipt (synced)", true);
        ratio("ReceivedLogs300", "\"Mottagna loggar\" with 300 logs through HTTP", true);
        ratio("ReceivedLogs300PageAlone", "\"Mottagna loggar\" with 300 logs, store and page",
              false);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
