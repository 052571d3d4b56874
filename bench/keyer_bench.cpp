// How quickly the Winkeyer keyer puts a message and an abort on the wire:
// from send() to the first byte of the text at the keyer's end of the line,
// and from abort() to the clear-buffer byte there (the goal: 5 ms each). A
// pseudo-terminal stands in for the keyer. The baseline is one byte written
// straight to the same line and read at the other end, in the same run.
#include "keying/fake_winkeyer.h"
#include "keying/winkeyer_keyer.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

using kvist::WinkeyerKeyer;
using kvist::testing::FakeWinkeyer;

// One keyer, opened on its fake, for every run.
struct Line {
    Line() {
        keyer = std::make_unique<WinkeyerKeyer>(fake.device(), nullptr);
        const QDeadlineTimer deadline(10'000);
        while (!keyer->answers() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The byte `last` arrived at the keyer's end, read without an event loop.
    bool arrived(char last) {
        for (int i = 0; i < 100; ++i) {
            fake.readNow(1000);
            if (fake.received().endsWith(last))
                return true;
        }
        return false;
    }
    // The keyer says it is idle again, which gives the whole send window back.
    void settle() {
        fake.reply(QByteArray(1, static_cast<char>(0xC0)));
        const QDeadlineTimer deadline(10'000);
        while (keyer->sending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    FakeWinkeyer fake;
    std::unique_ptr<WinkeyerKeyer> keyer;
};

Line* line = nullptr;

void RawByte(benchmark::State& state) {
    const int fd = ::open(line->fake.device().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    const char byte = '!';
    for (auto _ : state) {
        if (::write(fd, &byte, 1) != 1 || !line->arrived(byte)) {
            state.SkipWithError("the byte did not arrive");
            break;
        }
    }
    ::close(fd);
}
BENCHMARK(RawByte)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SendToFirstByte(benchmark::State& state) {
    for (auto _ : state) {
        line->keyer->send(QStringLiteral("T"));
        if (!line->arrived('T')) {
            state.SkipWithError("the text did not arrive");
            break;
        }
        state.PauseTiming();
        line->settle();
        state.ResumeTiming();
    }
}
BENCHMARK(SendToFirstByte)->Unit(benchmark::kMicrosecond)->UseRealTime();

void AbortToClearBuffer(benchmark::State& state) {
    for (auto _ : state) {
        line->keyer->abort();
        if (!line->arrived(0x0A)) {
            state.SkipWithError("the clear-buffer byte did not arrive");
            break;
        }
    }
}
BENCHMARK(AbortToClearBuffer)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Line l;
    if (!l.keyer->answers()) {
        std::fprintf(stderr, "the keyer on the pseudo-terminal did not open\n");
        return 1;
    }
    line = &l;
    kvist::bench::TimesReporter reporter([](const kvist::bench::TimesReporter& r) {
        const auto base = r.real("RawByte");
        for (const char* name : {"SendToFirstByte", "AbortToClearBuffer"})
            if (const auto t = r.real(name); t && base && *base > 0)
                std::printf("%s: %.1f µs to the wire, %.2fx a raw byte (goal: at most 5 ms)\n",
                            name, *t, *t / *base);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    line = nullptr;
    benchmark::Shutdown();
    return 0;
}
