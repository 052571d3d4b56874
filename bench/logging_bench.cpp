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

#include "bench_qsos.h"
#include "times_reporter.h"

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
    return bench::enteredRow(u"2007-03-18", u"XX0ZZQ");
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

// The ratios against the plain write, and what the folder sync and a long
// log cost.
void printRatios(const kvist::bench::TimesReporter& t) {
    for (int n : {100, 1000, 10000}) {
        const auto log = t.real("BM_LogOneQso/" + std::to_string(n));
        const auto plain = t.real("BM_PlainWrite/" + std::to_string(n));
        if (log && plain && *plain > 0)
            std::printf("ratio log-one-QSO / plain write at %5d lines: %.2fx\n", n, *log / *plain);
    }
    for (int n : {100, 1000, 10000}) {
        const auto with = t.real("BM_BackupWrite/" + std::to_string(n));
        const auto without = t.real("BM_BackupWriteWithoutFolderSync/" + std::to_string(n));
        if (with && without && *without > 0)
            std::printf("backup with folder sync / without at %5d lines: %.2fx "
                        "(%.0f us against %.0f us)\n",
                        n, *with / *without, *with, *without);
    }
    const auto a = t.real("BM_AppendOnly/100");
    const auto b = t.real("BM_AppendOnly/10000");
    if (a && b && *a > 0)
        std::printf("append at 10000 lines / append at 100 lines: %.2fx\n", *b / *a);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    benchmark::Initialize(&argc, argv);
    kvist::bench::TimesReporter reporter(printRatios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
