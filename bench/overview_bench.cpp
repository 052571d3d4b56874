// The overview window's update after one QSO in a log of 10,000 QSO lines,
// as the program runs it: the line put into the log view (before the end
// line of the saved log), then the whole
// update the window waits for (the text read once, the score's pass, the
// map, the rate and the chart handed to the window), with and without the
// window drawing itself; and the update while a call is typed, which
// rebuilds nothing; and, for comparison, after a hand edit in the middle,
// which reads the whole log again. The baseline is scoring the whole log once as
// "Resultat" does. The goal: at most 5 ms of CPU time for the update.
#include "check/score.h"
#include "core/clock.h"
#include "core/log_format.h"
#include "entry/entry_row.h"
#include "overview/overview_link.h"
#include "overview/overview_window.h"
#include "platform/log_document.h"
#include "platform/log_view.h"
#include "platform/qt_text.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"

#include "bench_qsos.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using namespace kvist;

constexpr int kQsos = 10000;

Text qsoLine(int i) {
    Qso f = bench::numberedQso(i, i / 7 % (24 * 60)); // a rate of 420 QSOs an hour
    // Squares over a few fields around the own one, as in a real test.
    f.receivedLocator = bench::locatorLetter(9 + i % 3, 18) +
                        bench::locatorLetter(13 + i / 3 % 3, 18) + toText(i % 10) +
                        toText(i / 10 % 10) + u"AA";
    return composeQsoLine(f, 2);
}

Text logText() {
    std::vector<Text> lines = {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CLAIMED-SCORE: ",
                               u"CONTEST: ZRF-MT-CW"};
    for (int i = 0; i < kQsos; ++i)
        lines.push_back(qsoLine(i));
    lines.push_back(kEndOfLog); // as an opened log that was saved before
    return joinLines(lines);
}

// The program's pieces the overview follows: the log view and its document,
// the entry row, and the overview with its window open.
struct Program {
    ScriptedDialogs dialogs;
    FixedClock clock;
    QWidget main;
    LogView* view = new LogView(&main);
    LogDocument log{view};
    EntryRow* entry = new EntryRow(dialogs, clock, log, &main);
    std::unique_ptr<OverviewLink> link;
    QTemporaryDir settings;
    Program() {
        log.lines().setText(logText());
        link = std::make_unique<OverviewLink>(log, *entry, dialogs,
                                              settings.filePath(QStringLiteral("k.conf")));
        link->setOpen(true);
    }
};

std::unique_ptr<Program> theProgram;
Program& program() {
    if (!theProgram)
        theProgram = std::make_unique<Program>();
    return *theProgram;
}

void ScoreWholeLog(benchmark::State& state) {
    const VectorLines lines = VectorLines::fromText(logText());
    for (auto _ : state) {
        Score s = computeScore(lines);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(ScoreWholeLog)->Unit(benchmark::kMillisecond);

void UpdateAfterQso(benchmark::State& state, bool draw) {
    Program& p = program();
    int n = kQsos;
    for (auto _ : state) {
        state.PauseTiming();
        appendQsoLine(p.log.lines(), qsoLine(n++)); // as logging a QSO does
        state.ResumeTiming();
        p.link->updateNow();
        if (draw)
            p.link->window().repaint();
        state.PauseTiming();
        p.log.lines().remove(p.log.lines().count() - 2);
        p.link->updateNow();
        state.ResumeTiming();
    }
    if (p.link->overview().score.qsos() != kQsos)
        state.SkipWithError("the overview did not follow the log");
}
BENCHMARK_CAPTURE(UpdateAfterQso, update, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UpdateAfterQso, update_and_draw, true)->Unit(benchmark::kMillisecond);

// A hand edit in the middle of the log: everything is read again.
void UpdateAfterEdit(benchmark::State& state) {
    Program& p = program();
    const int middle = kQsos / 2;
    const Text before = p.log.lines().line(middle);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.log.lines().replace(middle, n++ % 2 ? before : qsoLine(kQsos + 1));
        state.ResumeTiming();
        p.link->updateNow();
    }
    p.log.lines().replace(middle, before);
    p.link->updateNow();
}
BENCHMARK(UpdateAfterEdit)->Unit(benchmark::kMillisecond);

void UpdateWhileTyping(benchmark::State& state) {
    Program& p = program();
    const QString calls[] = {QStringLiteral("SM5A"), QStringLiteral("SM5AB")};
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.link->updateNow(); // nothing waiting
        state.ResumeTiming();
        // What a key in the worked-call field leads to once the loop turns.
        p.link->window().showProspect(
            prospectOf(p.link->overview(), fromQ(calls[i++ % 2]), u"JO65AA", u"7000", u"KO18RR"),
            calls[0]);
    }
}
BENCHMARK(UpdateWhileTyping)->Unit(benchmark::kMicrosecond);

void printRatios(const kvist::bench::TimesReporter& t) {
    const auto base = t.cpu("ScoreWholeLog");
    for (const char* name :
         {"UpdateAfterQso/update", "UpdateAfterQso/update_and_draw", "UpdateAfterEdit"}) {
        const auto cpu = t.cpu(name);
        if (base && *base > 0 && cpu)
            std::printf("%s: %.2f ms CPU, %.2fx scoring the whole log once (goal: at most 5 ms)\n",
                        name, *cpu, *cpu / *base);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kvist::bench::TimesReporter reporter(printRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    theProgram.reset(); // before the application goes
    benchmark::Shutdown();
    return 0;
}
