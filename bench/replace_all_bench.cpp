// Replace All of a date over a long log, against a plain one-pass
// replace-all of the same text measured in the same run.
#include "app/main_window.h"
#include "app/main_window_controls.h"
#include "platform/app_paths.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "search/find_replace.h"
#include "search/find_replace_controls.h"
#include "search/find_replace_dialog.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using kvist::Text;

// Both dates are ten characters long and the new one does not contain the old, so the text keeps
// its length and one pass leaves nothing to replace.
const Text kFrom = u"2007-03-18";
const Text kTo = u"2007-04-15";

// Each QSO line holds the date once, so a replace-all has 10,000 occurrences to deal with. The
// numbers run 001 to 999 and start over (i = 999 gives 001 again), which keeps them at three
// digits and all the lines equally long.
Text longLog() {
    Text log = u"START-OF-LOG: 2.0\nCONTEST: ZRF-MT-CW\n";
    for (int i = 0; i < 10000; ++i) {
        const Text nr = kvist::padLeft(kvist::toText(i % 999 + 1), 3);
        log += u"QSO:  3500 CW 2007-03-18 1408 XZ9K          599 " + nr +
               u" KO18RR XX0ZZQ        599 " + nr + u" JO77QQ\n";
    }
    log += u"END-OF-LOG:\n";
    return log;
}

const Text& theLog() {
    // Built on the first call and then shared. The benchmarks fetch it before they start their
    // clocks, so building it is not counted.
    static const Text log = longLog();
    return log;
}

// Seconds per iteration of each benchmark, for the ratios printed at the end.
double gBaseline = 0;
double gCore = 0;
double gEditor = 0;

// The baseline: one walk through the text, each occurrence replaced once.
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

void BM_SinglePassBaseline(benchmark::State& state) {
    const Text& log = theLog();
    // The library calls this function several times while it settles on an iteration count. Each
    // call overwrites gBaseline, so the last run's value stays. The two later benchmarks divide by
    // it, so this one has to be registered first.
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(singlePass(log, kFrom, kTo));
    gBaseline = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                static_cast<double>(state.iterations());
}
BENCHMARK(BM_SinglePassBaseline)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllEdits(benchmark::State& state) {
    const Text& log = theLog();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(kvist::replaceAllEdits(log, kFrom, kTo));
    gCore = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
            static_cast<double>(state.iterations());
    // The baseline is still 0 when a filter left it out of the run; then no ratio is given.
    if (gBaseline > 0)
        state.counters["x_single_pass"] = gCore / gBaseline;
}
BENCHMARK(BM_ReplaceAllEdits)->Unit(benchmark::kMillisecond);

// The whole command in the main window: read the log view, work out the
// edits and apply them to the editor as one edit block.
void BM_ReplaceAllInTheLogView(benchmark::State& state) {
    // Declared first and so destroyed last: the folder, the dialogs and the clock outlive the
    // window that works with them.
    QTemporaryDir dir;
    kvist::ScriptedDialogs dialogs;
    kvist::FixedClock clock{{2026, 12, 16, 14, 8, 0}};
    kvist::AppPaths paths;
    paths.programFolder = dir.path() + QLatin1Char('/');
    paths.dataFolder = dir.path() + QStringLiteral("/data/");
    kvist::MainWindow form(dialogs, clock, paths);
    form.show();
    namespace names = kvist::controls::findReplaceDialog;
    auto* logView = form.findChild<QPlainTextEdit*>(kvist::controls::mainWindow::logView.name());
    auto* dialog = form.findChild<kvist::FindReplaceDialog*>(names::replaceDialog.name());
    dialog->findChild<QLineEdit*>(names::findEdit.name())->setText(kvist::toQ(kFrom));
    dialog->findChild<QLineEdit*>(names::replaceEdit.name())->setText(kvist::toQ(kTo));
    auto* replaceAll = dialog->findChild<QPushButton*>(names::replaceAllButton.name());
    const QString log = kvist::toQ(theLog());
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each click uses up the old dates, so the log is put back before every iteration. The
        // events this raises are handled while the timing is paused.
        logView->setPlainText(log);
        QApplication::processEvents();
        state.ResumeTiming();
        // A clock of its own around the click alone, because one around the whole loop, as in the
        // other two, would also count putting the log back.
        const auto t0 = std::chrono::steady_clock::now();
        replaceAll->click();
        // Inside the timed part, so that work the click leaves in the event queue counts as well.
        QApplication::processEvents();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    gEditor = total / static_cast<double>(state.iterations());
    if (gBaseline > 0)
        state.counters["x_single_pass"] = gEditor / gBaseline;
    // Looks at the outcome of the last click; a command that did nothing would otherwise pass as a
    // very fast one.
    if (logView->toPlainText().contains(kvist::toQ(kFrom)))
        state.SkipWithError("the log view still holds the old date");
    form.logDocument().markSaved();
}
BENCHMARK(BM_ReplaceAllInTheLogView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which picks its platform then. A platform
    // chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the options it knows, so anything left besides the program name is a
    // mistake and ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gBaseline > 0) {
        std::printf("Replace All of a date on 10,000 QSO lines, against one plain pass:\n");
        std::printf("  edits worked out in the core: %.1fx\n", gCore / gBaseline);
        std::printf("  the command in the log view:  %.1fx\n", gEditor / gBaseline);
    }
    return 0;
}
