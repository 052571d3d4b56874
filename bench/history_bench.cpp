// The call history's costs, each against a baseline measured in the same run:
//
// - load: reading a call history of 50,000 lines and building its lookups,
//   against reading the same file and splitting it into lines and fields;
// - key: one key in the worked-call field of the real main window, with a
//   10,000-line log, the 50,000-call history and the "Kontroll" window open:
//   the key delivered as the window system delivers it, the duplicate test,
//   the three lists and the history's line shown in the window and the
//   window drawn, in CPU time of the window's thread. The floor is a plain
//   substring scan of the 50,000 calls; the goal at most 1 ms per key
//   (median). Beside it the lookups alone (no window);
// - log QSO: logging a QSO into a 10,000-line log (the line appended and
//   written on at the end of the backup, synced) with the log's index
//   following the view, against the same without the index;
//   "index_share" is the index's own update for the line over the logging
//   without it (the two whole runs differ by more than that from run to run).
//
// Times are CPU time of this thread where the bound is in CPU time.
#include "core/log_file.h"
#include "core/log_format.h"
#include "entry/call_index.h"
#include "entry/entry_row.h"
#include "entry/log_index_follower.h"
#include "entry/qso_logging.h"
#include "history/call_history.h"
#include "history/history_link.h"
#include "history/partial_call_window.h"
#include "history/partial_lists.h"
#include "platform/editor_lines.h"
#include "platform/log_document.h"
#include "platform/log_view.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include "bench_program.h"
#include "bench_qsos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace kvist;

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Text qsoLine(int i, TextView call) {
    Qso q;
    q.band = i % 2 ? u"3500" : u"7000";
    q.mode = u"CW";
    q.date = u"2026-12-13";
    q.time = u"1408";
    q.ownCall = u"XZ9K";
    q.sentReport = u"599";
    q.sentNumber = serialText(toText(i % 999 + 1));
    q.ownLocator = u"KO18RR";
    q.call = Text(call);
    q.receivedReport = u"599";
    q.receivedNumber = serialText(toText(i % 999 + 1));
    q.receivedLocator = u"JO77QQ";
    return composeQsoLine(q, 2);
}

Text logText(int qsos) {
    Text t = u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\nCATEGORY-OVERLAY: \n"
             u"CLAIMED-SCORE: \nCLUB: SK0AB\nCONTEST: ZRF-MT-CW\nCREATED-BY: XX0ZZQ\nNAME: A\n"
             u"ADDRESS: B\nADDRESS: C\nOPERATORS: XZ9K\nSOAPBOX: \nSOAPBOX: ";
    for (int i = 0; i < qsos; ++i) {
        t += u'\n';
        t += qsoLine(i, fromUtf8(bench::callNumber(i * 5)));
    }
    return t;
}

class TempFile {
  public:
    explicit TempFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_ = QDir::current().filePath(QStringLiteral("history.txt")).toStdString();
};

// Reading the file and splitting it into lines and fields, the least any
// reader of it does.
std::size_t readAndSplit(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const Text text = decodeCp1252(buffer.str());
    std::vector<std::vector<Text>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == Text::npos)
            end = text.size();
        std::vector<Text> fields;
        std::size_t f = start;
        for (;;) {
            const std::size_t comma = text.find(u',', f);
            if (comma == Text::npos || comma >= end) {
                fields.emplace_back(text.substr(f, end - f));
                break;
            }
            fields.emplace_back(text.substr(f, comma - f));
            f = comma + 1;
        }
        rows.push_back(std::move(fields));
        start = end + 1;
    }
    return rows.size();
}

void BM_LoadHistory(benchmark::State& state) {
    const TempFile file(bench::historyFile(50'000));
    double load = 0;
    double base = 0;
    std::size_t calls = 0;
    for (auto _ : state) {
        const double t0 = cpuNow();
        benchmark::DoNotOptimize(readAndSplit(file.path()));
        const double t1 = cpuNow();
        HistoryRead r = readHistoryFile(file.path());
        const CallHistory h(std::move(r.entries));
        calls = h.size();
        const double t2 = cpuNow();
        base += t1 - t0;
        load += t2 - t1;
        state.SetIterationTime(t2 - t1);
    }
    if (calls != 50'000)
        state.SkipWithError("the history does not hold 50,000 calls");
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_split_ms"] = base / n * 1e3;
    state.counters["load_ms"] = load / n * 1e3;
    state.counters["ratio"] = base > 0 ? load / base : 0;
}

// Typed one key at a time: a call in the history, one near a known call,
// one nowhere.
const char16_t* const kTypedCalls[] = {u"SM5ABD", u"OH2XYZ", u"DL7QQ"};

// A plain substring scan of the history's calls for each text typed: the
// floor of a lookup at a key, in seconds per key.
double plainScan(const CallHistory& history, const std::vector<Text>& keys) {
    std::vector<Text> plain;
    for (std::size_t i = 0; i < history.size(); ++i)
        plain.push_back(history.entry(i).call);
    const double t0 = cpuNow();
    std::size_t found = 0;
    for (const Text& typed : keys)
        for (const Text& c : plain)
            found += c.find(typed) != Text::npos;
    benchmark::DoNotOptimize(found);
    return (cpuNow() - t0) / static_cast<double>(keys.size());
}

std::vector<Text> typedKeys() {
    std::vector<Text> keys;
    for (const char16_t* call : kTypedCalls)
        for (std::size_t n = 1; n <= TextView(call).size(); ++n)
            keys.emplace_back(TextView(call).substr(0, n));
    return keys;
}

// The lookups alone, without the window.
void BM_KeyLookups(benchmark::State& state) {
    HistoryRead r = readHistory(bench::historyFile(50'000), u"history.txt");
    const CallHistory history(std::move(r.entries));
    LogCallIndex log;
    log.reset(logText(10'000));
    const std::vector<Text> keys = typedKeys();
    double key = 0;
    double scan = 0;
    double worst = 0;
    for (auto _ : state) {
        for (const Text& typed : keys) {
            const double t0 = cpuNow();
            benchmark::DoNotOptimize(log.isWorked(typed, u"3500"));
            const PartialLists lists = partialLists(typed, u"3500", log, history, 30);
            benchmark::DoNotOptimize(lists.history.size());
            const double took = cpuNow() - t0;
            key += took;
            worst = std::max(worst, took);
        }
        scan += plainScan(history, keys) * static_cast<double>(keys.size());
    }
    const auto n = static_cast<double>(state.iterations() * keys.size());
    state.counters["key_us"] = key / n * 1e6;
    state.counters["worst_key_us"] = worst * 1e6;
    state.counters["scan_us"] = scan / n * 1e6;
    state.counters["ratio"] = scan > 0 ? key / scan : 0;
}

// A key in the real window with "Kontroll" open, in real-time mode (the
// duplicate test runs at each key).
void BM_KeyInTheWindow(benchmark::State& state) {
    bench::BenchProgram p;
    const TempFile file(bench::historyFile(50'000));
    HistoryLink& history = p.window->historyLink();
    history.apply({QString::fromStdString(file.path())});
    while (history.loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (history.history().size() != 50'000)
        state.SkipWithError("the history was not read");
    p.setLog(logText(10'000));
    p.prepareRow();
    p.window->entryRow().toggleRealTime();
    history.setWindowOpen(true);
    QCoreApplication::processEvents();
    auto* call = p.find(controls::entryRow::workedCallField);
    call->setFocus(Qt::OtherFocusReason);
    const std::vector<Text> keys = typedKeys();
    std::vector<double> us;
    bool shown = false;
    for (auto _ : state) {
        for (const char16_t* typed : kTypedCalls) {
            for (const char16_t c : TextView(typed)) {
                const QString text(QChar(static_cast<char16_t>(c)));
                const double t0 = cpuNow();
                bench::BenchProgram::press(call, Qt::Key_unknown, text);
                bench::BenchProgram::release(call, Qt::Key_unknown, text);
                QCoreApplication::processEvents();
                us.push_back((cpuNow() - t0) * 1e6);
            }
            shown = shown || !history.window().lines().isEmpty();
            call->clear();
            QCoreApplication::processEvents();
        }
    }
    if (!shown)
        state.SkipWithError("the window showed nothing");
    const double scan = plainScan(history.history(), keys) * 1e6;
    const double median = bench::median(us);
    state.counters["key_median_us"] = median;
    state.counters["key_max_us"] = us.back();
    state.counters["scan_us"] = scan;
    std::printf("One key in the worked-call field, \"Kontroll\" open, 10,000-line log, 50,000-call "
                "history: %.0f us CPU median, %.0f us at most; a plain scan of the calls: %.0f us, "
                "%.1fx it (goal: at most 1000 us)\n",
                median, us.back(), scan, scan > 0 ? median / scan : 0.0);
    p.window->historyLink().setWindowOpen(false);
}

EntryValues row() {
    return bench::enteredRow(u"2026-12-13", u"SM5NEW");
}

// Logging as the entry row does it (compose, append, backup), on two views
// of the same log: one followed by the index, one not.
void BM_LogQso(benchmark::State& state) {
    const QString text = toQ(logText(10'000));
    QPlainTextEdit plainView;
    LogView indexedView;
    for (QPlainTextEdit* v :
         {static_cast<QPlainTextEdit*>(&plainView), static_cast<QPlainTextEdit*>(&indexedView)}) {
        v->setLineWrapMode(QPlainTextEdit::NoWrap);
        v->setPlainText(text);
    }
    LogDocument indexedLog(&indexedView);
    LogIndexFollower follower(indexedLog, nullptr);
    // The index's own work for one logged line, on an index of the same log.
    LogCallIndex alone;
    alone.reset(fromQ(text));
    const Text line = logQso(row()).line;
    double indexOnly = 0;
    EditorLines plain(&plainView);
    EditorLines indexed(&indexedView);
    double with = 0;
    double without = 0;
    // Appended, its line written on at the end of the backup and synced, as
    // the program logs a QSO, and the index brought up to it where there is
    // one.
    const QTemporaryDir folder;
    const std::string backup = folder.filePath(QStringLiteral("Backup.log")).toStdString();
    bool written = true;
    auto logOne = [&](EditorLines& lines, bool withIndex) {
        const double t0 = cpuNow();
        const Text qso = logQso(row()).line;
        lines.append(qso);
        const std::string bytes = "\r\n" + encodeLogFile(qso);
        const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0 || ::fdatasync(fd) != 0)
            written = false;
        if (fd >= 0)
            ::close(fd);
        if (withIndex)
            benchmark::DoNotOptimize(follower.index().lineCount());
        return cpuNow() - t0;
    };
    bool indexedFirst = false;
    for (auto _ : state) {
        indexedFirst = !indexedFirst;
        if (indexedFirst) {
            with += logOne(indexed, true);
            without += logOne(plain, false);
        } else {
            without += logOne(plain, false);
            with += logOne(indexed, true);
        }
        if (!written) {
            state.SkipWithError("the backup could not be written");
            break;
        }
        const std::size_t last = alone.lineCount() - 1;
        const Text lastLine = alone.line(last);
        const double t0 = cpuNow();
        alone.replaceLines(last, 1, {lastLine, line});
        indexOnly += cpuNow() - t0;
        state.PauseTiming();
        alone.replaceLines(last, 2, {lastLine});
        plain.remove(plain.count() - 1);
        indexed.remove(indexed.count() - 1);
        state.ResumeTiming();
    }
    if (follower.index().text() != fromQ(indexedView.toPlainText()))
        state.SkipWithError("the index did not follow the log");
    const auto n = static_cast<double>(state.iterations());
    state.counters["without_index_us"] = without / n * 1e6;
    state.counters["with_index_us"] = with / n * 1e6;
    state.counters["ratio"] = without > 0 ? with / without : 0;
    state.counters["index_us"] = indexOnly / n * 1e6;
    state.counters["index_share"] = without > 0 ? indexOnly / without : 0;
}

BENCHMARK(BM_LoadHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeyLookups)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeyInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LogQso)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
