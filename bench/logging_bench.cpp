// Logging one QSO: compose the line, append it to the log view and write the
// backup copy, on logs of 100, 1,000 and 10,000 QSO lines. The baseline
// writes the same bytes with a plain file write in the same run; the ratio is
// printed at the end. The backup's own cost is shown twice: as the program
// writes it (file synced, renamed, folder synced) and without the folder's
// sync, so the ratio between them is what the folder sync costs.
#include "core/log_file.h"
#include "entry/qso_logging.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

using namespace kvist;

EntryValues row() {
    EntryValues r;
    r.qso.band = u"3500";
    r.qso.mode = u"CW";
    r.qso.date = u"2007-03-18";
    r.dateSelected = true;
    r.qso.time = u"1408";
    r.qso.ownCall = u"XZ9K";
    r.qso.sentReport = u"599";
    r.qso.sentNumber = u"10";
    r.qso.ownLocator = u"KO18RR";
    r.qso.call = u"XX0ZZQ";
    r.qso.receivedReport = u"599";
    r.qso.receivedNumber = u"8";
    r.qso.receivedLocator = u"JO77QQ";
    return r;
}

QString logOf(int qsos) {
    QStringList l{QStringLiteral("START-OF-LOG: 2.0")};
    const QString line = toQ(logQso(row()).line);
    for (int i = 0; i < qsos; ++i)
        l << line;
    return l.join(QLatin1Char('\n'));
}

void BM_LogOneQso(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QPlainTextEdit editor;
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.setPlainText(logOf(n));
    EditorLines lines(&editor);
    for (auto _ : state) {
        const LogDecision d = logQso(row());
        lines.append(d.line);
        writeLogFile(QStringLiteral("Backup.log"), lines.text());
        state.PauseTiming();
        lines.remove(lines.count() - 1);
        state.ResumeTiming();
    }
}

void BM_PlainWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string bytes = encodeLogFile(fromQ(logOf(n + 1)));
    for (auto _ : state) {
        std::FILE* f = std::fopen("Plain.log", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The backup write alone, as the program does it.
void BM_BackupWrite(benchmark::State& state) {
    const Text text = fromQ(logOf(static_cast<int>(state.range(0)) + 1));
    for (auto _ : state)
        writeLogFile(QStringLiteral("Backup.log"), text);
}

// The same bytes through QSaveFile alone: the file synced and renamed, the
// folder not synced.
void BM_BackupWriteWithoutFolderSync(benchmark::State& state) {
    const std::string bytes = encodeLogFile(fromQ(logOf(static_cast<int>(state.range(0)) + 1)));
    for (auto _ : state) {
        QSaveFile f(QStringLiteral("Backup.log"));
        f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.commit();
    }
}

// The append alone: its cost must not grow with the log.
void BM_AppendOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QPlainTextEdit editor;
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.setPlainText(logOf(n));
    editor.resize(665, 233);
    editor.show();
    EditorLines lines(&editor);
    const Text line = logQso(row()).line;
    for (auto _ : state) {
        lines.append(line);
        editor.ensureCursorVisible();
        QCoreApplication::processEvents();
        state.PauseTiming();
        lines.remove(lines.count() - 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LogOneQso)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWrite)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackupWrite)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackupWriteWithoutFolderSync)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// Collects the mean real time of each run to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int n : {100, 1000, 10000}) {
            const auto log = times_.find("BM_LogOneQso/" + std::to_string(n));
            const auto plain = times_.find("BM_PlainWrite/" + std::to_string(n));
            if (log != times_.end() && plain != times_.end() && plain->second > 0)
                std::printf("ratio log-one-QSO / plain write at %5d lines: %.2fx\n", n,
                            log->second / plain->second);
        }
        for (int n : {100, 1000, 10000}) {
            const auto with = times_.find("BM_BackupWrite/" + std::to_string(n));
            const auto without =
                times_.find("BM_BackupWriteWithoutFolderSync/" + std::to_string(n));
            if (with != times_.end() && without != times_.end() && without->second > 0)
                std::printf("backup with folder sync / without at %5d lines: %.2fx "
                            "(%.0f us against %.0f us)\n",
                            n, with->second / without->second, with->second, without->second);
        }
        const auto a = times_.find("BM_AppendOnly/100");
        const auto b = times_.find("BM_AppendOnly/10000");
        if (a != times_.end() && b != times_.end() && a->second > 0)
            std::printf("append at 10000 lines / append at 100 lines: %.2fx\n",
                        b->second / a->second);
    }

  private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
