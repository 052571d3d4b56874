// "Ersätt alla" of the contest date over logs of 10,000 and 50,000 QSO
// lines, each with a call of its own, through the real main window: the
// button clicked in the replace dialog until the events it leads to are
// done (the edits in the log view as one step, the log's call index taking
// in every changed line, the drawing). The floor, measured in the same run:
// one plain pass over the same text that replaces every occurrence. The
// goals: at most 300 ms at 50,000 lines, and linear: the 50,000-line figure
// at most 6x the 10,000-line one.
#include "entry/call_index.h"
#include "entry/entry_row.h"
#include "platform/qt_text.h"
#include "search/find_replace.h"
#include "search/find_replace_dialog.h"

#include "bench_program.h"
#include "bench_qsos.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace kvist;
using Clock = std::chrono::steady_clock;

// Both dates are ten characters long and the new one does not contain the old, so the text keeps
// its length and one pass leaves nothing to replace.
const Text kFrom = u"2007-03-18";
const Text kTo = u"2007-04-15";

std::unique_ptr<bench::BenchProgram> gProgram;
std::map<std::string, double> gMs;

// The floor: one walk through the text, each occurrence replaced once.
Text singlePass(const Text& text, const Text& from, const Text& to) {
    // The caller must pass a non-empty from: an empty one would be found at pos each time and the
    // loop would never move on.
    Text out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = text.find(from, pos);
        if (hit == Text::npos)
            break;
        out.append(text, pos, hit - pos);
        out.append(to);
        // The search goes on behind the occurrence in the source text, so inserted text is never
        // searched.
        pos = hit + from.size();
    }
    out.append(text, pos);
    return out;
}

void BM_SinglePass(benchmark::State& state) {
    const Text log = bench::numberedLog(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(singlePass(log, kFrom, kTo));
}

// The edits worked out in the core alone.
void BM_ReplaceAllEdits(benchmark::State& state) {
    const Text log = bench::numberedLog(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceAllEdits(log, kFrom, kTo));
}

void BM_ReplaceAllInTheWindow(benchmark::State& state) {
    bench::BenchProgram& p = *gProgram;
    namespace names = controls::findReplaceDialog;
    auto* dialog = p.find(names::replaceDialog);
    dialog->findChild<QLineEdit*>(names::findEdit.name())->setText(toQ(kFrom));
    dialog->findChild<QLineEdit*>(names::replaceEdit.name())->setText(toQ(kTo));
    auto* replaceAll = dialog->findChild<QPushButton*>(names::replaceAllButton.name());
    auto* view = p.find(controls::mainWindow::logView);
    const Text log = bench::numberedLog(static_cast<int>(state.range(0)));
    dialog->show();
    for (auto _ : state) {
        state.PauseTiming();
        p.setLog(log);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        replaceAll->click();
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    if (view->toPlainText().contains(toQ(kFrom)) ||
        p.window->entryRow().callIndex().text() != fromQ(view->toPlainText()))
        state.SkipWithError("the log view or its index still holds the old date");
    dialog->hide();
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SinglePass)->Apply(sizes);
BENCHMARK(BM_ReplaceAllEdits)->Apply(sizes);
BENCHMARK(BM_ReplaceAllInTheWindow)->Apply(sizes)->UseManualTime()->Iterations(5);

void printFigures(const bench::TimesReporter& t) {
    std::printf("\n\"Ersätt alla\" of the date, every line a call of its own:\n");
    for (int n : {10000, 50000}) {
        const std::string at = "/" + std::to_string(n);
        const auto window = t.real("BM_ReplaceAllInTheWindow" + at);
        const auto floor = t.real("BM_SinglePass" + at);
        const auto core = t.real("BM_ReplaceAllEdits" + at);
        if (window && floor && core && *floor > 0) {
            gMs[at] = *window;
            std::printf("  %6d lines: %6.1f ms in the window = %.0fx one plain pass (%.2f ms); the "
                        "edits worked out: %.1fx%s\n",
                        n, *window, *window / *floor, *floor, *core / *floor,
                        n == 50000 ? " (goal: at most 300 ms)" : "");
        }
    }
    if (gMs["/10000"] > 0)
        std::printf("  linear: 50000 lines / 10000 lines = %.2fx (goal: at most 6x)\n",
                    gMs["/50000"] / gMs["/10000"]);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    gProgram = std::make_unique<bench::BenchProgram>();
    bench::TimesReporter reporter(printFigures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gProgram.reset(); // before the application goes
    benchmark::Shutdown();
    return 0;
}
