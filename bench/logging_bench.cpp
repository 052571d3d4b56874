// Logging one QSO through the real main window: Enter in the received-
// locator field, delivered as the window system delivers it, until the key
// is handled (the line in the log view, "Backup.log" durably in place, the
// row cleared and the log's end drawn), on logs of 1,000, 10,000 and 50,000
// QSO lines. The floors, measured in the same run:
//
// - a keyed durable append: Enter delivered to a bare line edit whose
//   handler appends the same line to a file and syncs its data (write and
//   fdatasync), the least a program that keeps every QSO can do at a key;
//   its keys alternate with the window's, so that both meet the same disk;
// - a durable rewrite: the whole log written atomically (written, synced,
//   renamed, the folder synced), what a copy written whole at each QSO
//   costs.
//
// The goals: at most 2x the keyed append, and flat: the 50,000-line figure
// at most 1.5x the 1,000-line one. Beside them, a hand edit's copy (the whole
// log written anew after the quiet second, off the key path) against the
// durable rewrite. Times are medians of wall-clock time per key.
#include "core/atomic_file.h"
#include "core/log_file.h"
#include "entry/entry_row.h"
#include "entry/qso_logging.h"
#include "files/backup_writer.h"
#include "platform/qt_text.h"

#include "bench_program.h"
#include "bench_qsos.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace kvist;
using bench::BenchProgram;
using Clock = std::chrono::steady_clock;
namespace names = kvist::controls;

const int kSizes[] = {1000, 10000, 50000};

// Medians by benchmark name and log size, in µs.
std::map<std::string, double> gMedian;
void keep(benchmark::State& state, const char* name, std::vector<double>& us) {
    const double m = bench::median(us);
    gMedian[std::string(name) + "/" + std::to_string(state.range(0))] = m;
    state.counters[std::string(name) + "_us"] = m;
}

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

Text qsoLine() {
    return logQso(bench::enteredRow(u"2007-03-18", u"XX0ZZQ")).line;
}

std::unique_ptr<BenchProgram> gProgram;
BenchProgram& program() {
    return *gProgram;
}

// The floor: Enter to a bare line edit whose handler appends the line
// durably, timed the same way.
class KeyedAppend {
  public:
    KeyedAppend() {
        edit_.show();
        QObject::connect(&edit_, &QLineEdit::returnPressed, [this] {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            ok_ = fd >= 0 &&
                  ::write(fd, line_.data(), line_.size()) == static_cast<ssize_t>(line_.size()) &&
                  ::fdatasync(fd) == 0;
            ::close(fd);
        });
    }
    ~KeyedAppend() { ::unlink(path_.c_str()); }
    // The key's time in µs; negative when the append failed.
    double press() {
        const auto t0 = Clock::now();
        BenchProgram::press(&edit_, Qt::Key_Return, QStringLiteral("\r"));
        const double took = seconds(t0);
        BenchProgram::release(&edit_, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        return ok_ ? took * 1e6 : -1;
    }

  private:
    const std::string line_ = "\r\n" + encodeLogFile(qsoLine());
    const std::string path_ = QDir::current().filePath(QStringLiteral("Append.log")).toStdString();
    QLineEdit edit_;
    bool ok_ = false;
};

void BM_LogQsoInTheWindow(benchmark::State& state) {
    BenchProgram& p = program();
    const int n = static_cast<int>(state.range(0));
    p.setLog(bench::numberedLog(n));
    p.prepareRow();
    BackupWriter& backup = p.window->backupWriter();
    backup.writeNow();
    auto* call = p.find(names::entryRow::workedCallField);
    auto* nr = p.find(names::entryRow::receivedNumberField);
    auto* locator = p.find(names::entryRow::receivedLocatorField);
    EditorLines& lines = p.window->logDocument().lines();
    // The moment the copy is in place: connected after the window's own
    // handler of the same signal, this runs right after it.
    Clock::time_point kept;
    const QMetaObject::Connection probe = QObject::connect(
        &p.window->entryRow(), &EntryRow::rowEntered, [&] { kept = Clock::now(); });
    KeyedAppend keyedAppend;
    std::vector<double> append;
    std::vector<double> durable;
    std::vector<double> handled;
    std::vector<double> drawn;
    // Each QSO stays in the log, as in a contest: a few hundred more lines
    // change nothing of what a QSO costs.
    for (auto _ : state) {
        const int before = lines.count();
        call->setText(QStringLiteral("XX0ZZQ"));
        nr->setText(QStringLiteral("8"));
        locator->setText(QStringLiteral("JO77QQ"));
        locator->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        BenchProgram::press(locator, Qt::Key_Return, QStringLiteral("\r"));
        const auto t1 = Clock::now();
        BenchProgram::release(locator, Qt::Key_Return, QStringLiteral("\r"));
        QCoreApplication::processEvents();
        const auto t2 = Clock::now();
        const std::chrono::duration<double> toDurable = kept - t0;
        state.SetIterationTime(toDurable.count());
        durable.push_back(toDurable.count() * 1e6);
        handled.push_back(std::chrono::duration<double>(t1 - t0).count() * 1e6);
        drawn.push_back(std::chrono::duration<double>(t2 - t0).count() * 1e6);
        if (backup.pending() || lines.count() != before + 1 || kept < t0)
            state.SkipWithError("the QSO was not logged and kept");
        // The floor's key right after, out of the iteration's time.
        append.push_back(keyedAppend.press());
        if (append.back() < 0)
            state.SkipWithError("the floor's append failed");
    }
    QObject::disconnect(probe);
    keep(state, "append", append);
    keep(state, "window", durable);
    keep(state, "handled", handled);
    keep(state, "drawn", drawn);
}

// The other floor: the whole log written atomically.
void BM_DurableRewrite(benchmark::State& state) {
    const std::string bytes = encodeLogFile(bench::numberedLog(static_cast<int>(state.range(0))));
    const std::filesystem::path path = "Rewrite.log";
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (writeFileAtomically(path, bytes))
            state.SkipWithError("the rewrite failed");
        const double took = seconds(t0);
        state.SetIterationTime(took);
        us.push_back(took * 1e6);
    }
    keep(state, "rewrite", us);
}

// A hand edit's copy: one character typed in the log's header, then the
// whole copy as the quiet second writes it: the window's thread takes the
// text, a thread of the writer's own encodes and writes it. Timed: the
// window thread's part, and until the copy is on the disk.
void BM_HandEditCopy(benchmark::State& state) {
    BenchProgram& p = program();
    p.setLog(bench::numberedLog(static_cast<int>(state.range(0))));
    BackupWriter& backup = p.window->backupWriter();
    backup.writeNow();
    QPlainTextEdit* view = p.find(names::mainWindow::logView);
    auto* quiet = p.window->findChild<QTimer*>(QStringLiteral("backupQuietTimer"));
    std::vector<double> window;
    std::vector<double> done;
    bool add = true;
    for (auto _ : state) {
        QTextCursor c(view->document());
        c.setPosition(2);
        if (add)
            c.insertText(QStringLiteral("X"));
        else
            c.deleteChar();
        add = !add;
        const auto t0 = Clock::now();
        QMetaObject::invokeMethod(quiet, "timeout"); // the quiet second is over
        const auto t1 = Clock::now();
        while (backup.pending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double took = seconds(t0);
        state.SetIterationTime(took);
        done.push_back(took * 1e6);
        window.push_back(std::chrono::duration<double>(t1 - t0).count() * 1e6);
    }
    keep(state, "hand edit", done);
    keep(state, "hand edit window", window);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_LogQsoInTheWindow)->Apply(sizes)->Iterations(400);
BENCHMARK(BM_DurableRewrite)->Apply(sizes);
BENCHMARK(BM_HandEditCopy)->Apply(sizes);

void printFigures(const bench::TimesReporter&) {
    std::printf("\nOne QSO logged in the window, Enter until \"Backup.log\" holds it durably "
                "(medians):\n");
    for (int n : kSizes) {
        const std::string at = "/" + std::to_string(n);
        const double w = gMedian["window" + at];
        const double append = gMedian["append" + at];
        if (w > 0 && append > 0)
            std::printf("  %6d lines: %6.0f us = %.2fx the keyed durable append (%.0f us; goal: at "
                        "most 2x); a durable rewrite of the log: %.0f us; the key handled: "
                        "%.0f us, and drawn: %.0f us\n",
                        n, w, w / append, append, gMedian["rewrite" + at], gMedian["handled" + at],
                        gMedian["drawn" + at]);
    }
    const double small = gMedian["window/1000"];
    const double big = gMedian["window/50000"];
    if (small > 0 && big > 0)
        std::printf("  flat: 50000 lines / 1000 lines = %.2fx (goal: at most 1.5x)\n", big / small);
    std::printf("A hand edit's copy, written whole after the quiet second (medians):\n");
    for (int n : kSizes) {
        const std::string at = "/" + std::to_string(n);
        const double h = gMedian["hand edit" + at];
        const double r = gMedian["rewrite" + at];
        if (h > 0 && r > 0)
            std::printf(
                "  %6d lines: on the disk after %6.0f us = %.2fx the durable rewrite of the "
                "same log; the window's thread busy %.0f us of it\n",
                n, h, h / r, gMedian["hand edit window" + at]);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    gProgram = std::make_unique<BenchProgram>();
    bench::TimesReporter reporter(printFigures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gProgram.reset(); // before the application goes
    benchmark::Shutdown();
    return 0;
}
