// "Översikt" after each QSO of a log of 10,000 QSO lines, through the real
// main window with the overview window open and shown on the offscreen
// platform, whose windows draw into images of their own: the QSO logged
// (untimed), then what the window's thread does for the overview (the
// update the QSO asked for and the drawing that follows it), in CPU time.
// Without the window open the overview does nothing at all, so this is the
// whole of what it adds to a QSO. Two maps: squares over 3 by 3 fields
// around the own one (900 squares), and over 9 by 9 fields (about 8,500).
// The goals: at most 2 ms and 10 ms. Beside them: how much of the map each
// update drew, a hand edit in the middle (the whole log read again), what a
// typed call and locator add, and, for scale, scoring the whole log once as
// "Resultat" does.
#include "check/score.h"
#include "core/log_format.h"
#include "overview/overview_link.h"
#include "overview/overview_window.h"
#include "platform/qt_text.h"

#include "bench_program.h"
#include "bench_qsos.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QPaintEvent>
#include <QScrollArea>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace {

using namespace kvist;

constexpr int kQsos = 10000;

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// QSO `i` in a square of `fields` by `fields` fields around the own KO18
// (3: fields J-L by N-P; 9: G-O by J-R). The log's QSOs are in the squares
// with an even last digit; a `fresh` one is in a square with an odd one,
// new on the map until they are all taken.
Text qsoLine(int i, int fields, bool fresh = false) {
    Qso f = bench::numberedQso(i, i / 7 % (24 * 60)); // a rate of 420 QSOs an hour
    const int first = fields == 3 ? 9 : 6;
    const int second = fields == 3 ? 13 : 9;
    const int perDigit = fields * fields;
    f.receivedLocator = bench::locatorLetter(first + i % fields, 18) +
                        bench::locatorLetter(second + i / fields % fields, 18) +
                        toText(i / perDigit % 10) +
                        toText(i / (perDigit * 10) % 5 * 2 + (fresh ? 1 : 0)) + u"AA";
    return composeQsoLine(f, 2);
}

Text logText(int fields) {
    std::vector<Text> lines = {u"START-OF-LOG: 2.0", u"CALLSIGN: XZ9K", u"CLAIMED-SCORE: ",
                               u"CONTEST: ZRF-MT-CW"};
    for (int i = 0; i < kQsos; ++i)
        lines.push_back(qsoLine(i, fields));
    lines.push_back(kEndOfLog); // as an opened log that was saved before
    return joinLines(lines);
}

// The area the map drew, in squares.
class PaintCounter : public QObject {
  public:
    double squares = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const QRegion& r = static_cast<QPaintEvent*>(e)->region();
            for (const QRect& rect : r)
                squares += static_cast<double>(rect.width()) * rect.height() / (38.0 * 18.0);
        }
        return QObject::eventFilter(o, e);
    }
};

std::unique_ptr<bench::BenchProgram> gProgram;
std::map<std::string, double> gFigures;

// The program with the log of `fields` and the overview open and drawn.
OverviewLink& openWith(int fields) {
    bench::BenchProgram& p = *gProgram;
    OverviewLink& link = p.window->overviewLink();
    link.setOpen(false);
    p.setLog(logText(fields));
    p.prepareRow();
    link.setOpen(true);
    // At the size it opens with on a screen with room for it (the offscreen
    // screen is small, and a window made smaller shows less of the map).
    link.window().resize(780, 620);
    QWindow* w = link.window().windowHandle();
    while (!w || !w->isExposed()) {
        QCoreApplication::processEvents();
        w = link.window().windowHandle();
    }
    QCoreApplication::processEvents();
    return link;
}

void UpdateAfterQso(benchmark::State& state) {
    const int fields = static_cast<int>(state.range(0));
    OverviewLink& link = openWith(fields);
    EditorLines& lines = gProgram->window->logDocument().lines();
    const SquareMapView& map = link.window().mapView();
    // The map's own scroll area, inside the one of the whole window.
    auto* area = qobject_cast<QScrollArea*>(map.parentWidget()->parentWidget());
    PaintCounter painted;
    int n = kQsos;
    double cpu = 0;
    for (auto _ : state) {
        // Out of the time: the square the QSO goes to brought into sight, as
        // the operator might have scrolled it, and drawn.
        const Text line = qsoLine(n++, fields, true);
        const QRect cell = map.cellRect(fieldOf(line, QsoField::ReceivedLocator).substr(0, 4));
        area->ensureVisible(cell.center().x(), cell.center().y(), cell.width(), cell.height());
        QCoreApplication::processEvents();
        const_cast<SquareMapView&>(map).installEventFilter(&painted);
        appendQsoLine(lines, line); // as logging a QSO does
        const double t0 = cpuNow();
        QCoreApplication::processEvents(); // the update, and the drawing after it
        QCoreApplication::processEvents();
        const double took = cpuNow() - t0;
        const_cast<SquareMapView&>(map).removeEventFilter(&painted);
        cpu += took;
        state.SetIterationTime(took);
    }
    if (link.overview().score.qsos() != n)
        state.SkipWithError("the overview did not follow the log");
    const auto iterations = static_cast<double>(state.iterations());
    const std::string name = std::to_string(fields * fields * 100);
    gFigures["qso/" + name] = cpu / iterations * 1e3;
    gFigures["squares/" + name] = painted.squares / iterations;
    gFigures["map/" + name] = static_cast<double>(map.map().cells.size());
    link.setOpen(false);
}
BENCHMARK(UpdateAfterQso)
    ->Arg(3)
    ->Arg(9)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// A hand edit in the middle of the log: everything is read again.
void UpdateAfterEdit(benchmark::State& state) {
    OverviewLink& link = openWith(3);
    EditorLines& lines = gProgram->window->logDocument().lines();
    const int middle = kQsos / 2;
    const Text before = lines.line(middle);
    int n = 0;
    double cpu = 0;
    for (auto _ : state) {
        lines.replace(middle, n++ % 2 ? before : qsoLine(kQsos + 1, 3));
        const double t0 = cpuNow();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const double took = cpuNow() - t0;
        cpu += took;
        state.SetIterationTime(took);
    }
    gFigures["edit"] = cpu / static_cast<double>(state.iterations()) * 1e3;
    link.setOpen(false);
}
BENCHMARK(UpdateAfterEdit)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// What a key in the worked-call field leads to once the loop turns.
void UpdateWhileTyping(benchmark::State& state) {
    OverviewLink& link = openWith(3);
    const QString calls[] = {QStringLiteral("SM5A"), QStringLiteral("SM5AB")};
    int i = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = cpuNow();
        link.window().showProspect(
            prospectOf(link.overview(), fromQ(calls[i++ % 2]), u"JO65AA", u"7000", u"KO18RR"),
            calls[0]);
        QCoreApplication::processEvents();
        const double took = cpuNow() - t0;
        cpu += took;
        state.SetIterationTime(took);
    }
    gFigures["typing"] = cpu / static_cast<double>(state.iterations()) * 1e3;
    link.setOpen(false);
}
BENCHMARK(UpdateWhileTyping)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void ScoreWholeLog(benchmark::State& state) {
    const VectorLines lines = VectorLines::fromText(logText(3));
    for (auto _ : state) {
        Score s = computeScore(lines);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(ScoreWholeLog)->Unit(benchmark::kMillisecond);

void printFigures(const bench::TimesReporter& t) {
    const auto score = t.cpu("ScoreWholeLog");
    std::printf("\n\"Översikt\" open, one QSO into a log of 10,000 QSO lines (CPU of the window's "
                "thread; without the window nothing runs):\n");
    for (const auto& [squares, goal] : {std::pair{"900", 2.0}, std::pair{"8100", 10.0}}) {
        // Named by the fields' squares; the map has one around them.
        const double ms = gFigures[std::string("qso/") + squares];
        if (ms > 0)
            std::printf("  a map of %5.0f squares: %.2f ms (goal: at most %.0f ms); each QSO in a "
                        "square new on the map and in sight, %.1f squares drawn for it\n",
                        gFigures[std::string("map/") + squares], ms, goal,
                        gFigures[std::string("squares/") + squares]);
    }
    if (score && gFigures["edit"] > 0)
        std::printf("  a hand edit in the middle, the log read again: %.1f ms; scoring the whole "
                    "log once: %.1f ms\n",
                    gFigures["edit"], *score);
    if (gFigures["typing"] > 0)
        std::printf("  a key of the call or locator being typed: %.3f ms\n", gFigures["typing"]);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    gProgram = std::make_unique<bench::BenchProgram>();
    bench::TimesReporter reporter(printFigures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gProgram.reset(); // before the application goes
    benchmark::Shutdown();
    return 0;
}
