// Opening bad input: a 50 MB log and a log whose one line holds 1,000,000
// characters, through the steps "Öppna..." takes: read and decode the file,
// put the text into the log view, scan the header, take off the end line,
// read the last QSO line, count the lines, and let the window draw. The
// baseline reads the same bytes raw in the same run; each case prints its
// time per 10 MB, which must stay under a second for the window not to
// freeze longer than that.
#include "core/log_format.h"
#include "files/file_names.h"
#include "files/open_log.h"
#include "platform/editor_lines.h"
#include "platform/text_file.h"

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

using namespace kvist;

constexpr char kQso[] =
    "QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        599    8 JO77QQ\r\n";

// A log of about `bytes` bytes: a header, then QSO lines.
QByteArray bigLog(qsizetype bytes) {
    QByteArray log("START-OF-LOG: 2.0\r\nCALLSIGN: XZ9K\r\nCONTEST: ZRF-MT-CW\r\n");
    log.reserve(bytes + 200);
    while (log.size() < bytes)
        log += kQso;
    log += "END-OF-LOG:\r\n";
    return log;
}

// A log whose second line is one line of `chars` characters.
QByteArray longLineLog(qsizetype chars) {
    QByteArray log("START-OF-LOG: 2.0\r\nSOAPBOX: ");
    for (qsizetype i = 0; i < chars; ++i)
        log += static_cast<char>('A' + i % 26);
    log += "\r\n";
    log += kQso;
    return log;
}

QString writeInput(const QString& name, const QByteArray& bytes) {
    QFile f(QDir::current().filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return f.fileName();
}

// Seconds spent in each step of one opening, summed over the iterations.
struct StepTimes {
    double read = 0, show = 0, scan = 0, draw = 0;
};

// The open command's steps on a shown log view, until it has drawn.
void openInto(QPlainTextEdit& view, const QString& path, StepTimes& t) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    EditorLines lines(&view);
    const auto t0 = Clock::now();
    const Text text = readLogFile(path);
    const auto t1 = Clock::now();
    lines.setText(text);
    const auto t2 = Clock::now();
    if (isCabrilloLog(lines)) {
        benchmark::DoNotOptimize(scanLogHeader(lines));
        removeEndOfLog(lines);
        benchmark::DoNotOptimize(readLastQso(lines));
    }
    benchmark::DoNotOptimize(lines.count());
    const auto t3 = Clock::now();
    view.repaint();
    QCoreApplication::processEvents();
    const auto t4 = Clock::now();
    t.read += seconds(t0, t1);
    t.show += seconds(t1, t2);
    t.scan += seconds(t2, t3);
    t.draw += seconds(t3, t4);
}

void BM_Open(benchmark::State& state, const QByteArray& bytes, const char* name) {
    const QString path = writeInput(QString::fromLatin1(name), bytes);
    QPlainTextEdit view;
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    view.resize(665, 233);
    view.show();
    QCoreApplication::processEvents();
    StepTimes t;
    for (auto _ : state) {
        openInto(view, path, t);
        state.PauseTiming();
        view.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = t.read / n * 1e3;
    state.counters["show_ms"] = t.show / n * 1e3;
    state.counters["scan_ms"] = t.scan / n * 1e3;
    state.counters["draw_ms"] = t.draw / n * 1e3;
}

void BM_RawRead(benchmark::State& state, const QByteArray& bytes, const char* name) {
    const QString path = writeInput(QString::fromLatin1(name), bytes);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Each input's opening time, per 10 MB and against the raw read.
void printRatios(const kvist::bench::TimesReporter& t,
                 const std::map<std::string, qsizetype>& sizes) {
    for (const auto& [input, size] : sizes) {
        const auto open = t.real("BM_Open/" + input);
        const auto raw = t.real("BM_RawRead/" + input);
        if (!open || !raw || *raw <= 0)
            continue;
        const double seconds = *open / 1e3; // ms to s
        const double per10MB = seconds / (static_cast<double>(size) / 10e6);
        std::printf("%-10s %6.1f MB: open %.3f s, %.3f s per 10 MB (limit 1 s), "
                    "%.1fx the raw read\n",
                    input.c_str(), static_cast<double>(size) / 1e6, seconds, per10MB, *open / *raw);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());

    static const QByteArray big = bigLog(50'000'000);
    static const QByteArray longLine = longLineLog(1'000'000);
    for (const auto& [name, bytes] :
         {std::pair{"big_log", &big}, std::pair{"long_line", &longLine}}) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Open/") + name).c_str(),
            [bytes = bytes, name = name](benchmark::State& s) { BM_Open(s, *bytes, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(
            (std::string("BM_RawRead/") + name).c_str(),
            [bytes = bytes, name = name](benchmark::State& s) { BM_RawRead(s, *bytes, name); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    const std::map<std::string, qsizetype> sizes{{"big_log", big.size()},
                                                 {"long_line", longLine.size()}};
    kvist::bench::TimesReporter reporter(
        [&sizes](const kvist::bench::TimesReporter& t) { printRatios(t, sizes); });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
