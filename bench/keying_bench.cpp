// From a key to the keyer's datagram on the wire, through the real main
// window and its entry row: F3 delivered to the worked-call field until the
// message's text is received on a local UDP socket where cwdaemon would
// listen, and Esc until the abort request is received there. The goal: at
// most 5 ms each. The baseline is one datagram sent and received over the
// same loopback, the floor of both. Times are wall-clock, per key, with the
// slowest key and the 99th percentile beside the mean. The key is handed to
// the window here; from a real keyboard the X server's delivery of it to
// the program comes on top, about 0.6 ms (bench/window_trial.sh).
#include "entry/entry_row.h"
#include "keying/keying_link.h"

#include "bench_program.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kvist;
using Clock = std::chrono::steady_clock;

// A UDP socket on a free loopback port, read with blocking calls.
class Listener {
  public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    quint16 port() const { return port_; }
    // The next datagram, waiting for it.
    std::string next() {
        char buf[512];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }
    // Datagrams until one satisfies `done`.
    template <typename Done> void until(Done done) {
        while (!done(next())) {
        }
    }
    // Drops whatever has come in.
    void drain() {
        char buf[512];
        while (::recv(fd_, buf, sizeof buf, MSG_DONTWAIT) > 0) {
        }
    }

  private:
    int fd_ = -1;
    quint16 port_ = 0;
};

struct Program : bench::BenchProgram {
    Program() {
        KeyingSettings s;
        s.keyer = KeyerKind::Cwdaemon;
        s.host = QStringLiteral("127.0.0.1");
        s.udpPort = listener.port();
        s.wpm = 30;
        window->keyingLink().apply(s);
        EntryRow& row = window->entryRow();
        row.setOwnCall(QStringLiteral("XZ9K"));
        row.setOwnLocator(QStringLiteral("KO18RR"));
        row.focusWorkedCall();
        call = row.findChild<QLineEdit*>(QStringLiteral("workedCallField"));
        QCoreApplication::processEvents();
        listener.drain();
    }
    // A key as the window system delivers it to the field: the press, and
    // the release after it.
    void press(int key) { BenchProgram::press(call, key); }
    void release(int key) { BenchProgram::release(call, key); }

    Listener listener;
    QLineEdit* call = nullptr;
};

Program* program = nullptr;

// Mean, slowest and 99th percentile of the keys, as counters in µs.
void report(benchmark::State& state, std::vector<double>& us) {
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    state.counters["max_us"] = us.back();
    state.counters["p99_us"] = us[us.size() * 99 / 100];
}

void BM_FunctionKeyToDatagram(benchmark::State& state) {
    Program& p = *program;
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = Clock::now();
        p.press(Qt::Key_F3);
        p.listener.until([](const std::string& d) { return d.rfind("CQ TEST", 0) == 0; });
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
        // Stopped again, out of the time.
        p.release(Qt::Key_F3);
        p.press(Qt::Key_Escape);
        p.release(Qt::Key_Escape);
        p.listener.until([](const std::string& d) {
            return d == "\x1b"
                        "4";
        });
        QCoreApplication::processEvents();
    }
    report(state, us);
}

void BM_EscToAbort(benchmark::State& state) {
    Program& p = *program;
    std::vector<double> us;
    for (auto _ : state) {
        p.press(Qt::Key_F3);
        p.release(Qt::Key_F3);
        p.listener.until([](const std::string& d) { return d.rfind("CQ TEST", 0) == 0; });
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        p.press(Qt::Key_Escape);
        p.listener.until([](const std::string& d) {
            return d == "\x1b"
                        "4";
        });
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
        p.release(Qt::Key_Escape);
    }
    report(state, us);
}

// One datagram over the loopback, sent and received: the floor.
void BM_PlainDatagram(benchmark::State& state) {
    Listener& l = program->listener;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(l.port());
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = Clock::now();
        ::sendto(fd, "CQ TEST", 7, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
        l.next();
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        us.push_back(took.count() * 1e6);
    }
    ::close(fd);
    report(state, us);
}

BENCHMARK(BM_FunctionKeyToDatagram)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EscToAbort)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDatagram)->UseManualTime()->Unit(benchmark::kMicrosecond);

void printRatios(const kvist::bench::TimesReporter& t) {
    const auto plain = t.real("BM_PlainDatagram");
    for (const char* name : {"BM_FunctionKeyToDatagram", "BM_EscToAbort"}) {
        const auto key = t.real(name);
        if (key && plain && *plain > 0)
            std::printf("%s / plain datagram: %.2fx (%.0f us against %.0f us; goal: at most "
                        "5 ms, with about 0.6 ms for the X server's delivery of the key on top)\n",
                        name, *key / *plain, *key, *plain);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Program p;
        program = &p;
        kvist::bench::TimesReporter reporter(printRatios);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        program = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
