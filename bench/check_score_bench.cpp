// The log check and the score on a valid log of 10,000 QSO lines, each
// against the cheapest pass over the same lines, a line scan: each line read
// and the ones that begin with "QSO:" counted. The goal is at most 3x for
// each. The check also looks for its greeting ("XX0Q") anywhere in the text,
// which no line scan does; beside it, a character scan: each line read and
// searched for a character it does not hold.
#include "check/log_check.h"
#include "check/score.h"
#include "core/log_format.h"
#include "core/log_lines.h"

#include "bench_qsos.h"
#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace kvist;

constexpr int kQsos = 10000;

VectorLines makeLog() {
    std::vector<Text> lines = {
        u"START-OF-LOG: 2.0",   u"CALLSIGN: XZ9K",
        u"CATEGORY: SINGLE-OP", u"CATEGORY-OVERLAY: ",
        u"CLAIMED-SCORE: ",     u"CLUB: Kvistklubben",
        u"CONTEST: ZRF-MT-CW",  createdByLine(),
        u"NAME: Anna Ek",       u"ADDRESS: Storgatan 1",
        u"ADDRESS: 123 45 Byn", u"OPERATORS: XZ9K",
        u"SOAPBOX: ",           u"SOAPBOX: ",
    };
    for (int i = 0; i < kQsos; ++i) {
        Qso f = bench::numberedQso(i, i % (24 * 60));
        f.receivedLocator = bench::locatorLetter(i, 18) + bench::locatorLetter(i / 18, 18) +
                            toText(i % 10) + toText(i / 10 % 10) + bench::locatorLetter(i, 24) +
                            bench::locatorLetter(i / 24, 24);
        lines.push_back(composeQsoLine(f, 2));
    }
    lines.push_back(kEndOfLog);
    return VectorLines(lines);
}

const VectorLines& theLog() {
    static const VectorLines log = makeLog();
    return log;
}

void PlainScan(benchmark::State& state) {
    const VectorLines& log = theLog();
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < log.count(); ++i)
            n += log.line(i).starts_with(kQsoTag) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(PlainScan)->Unit(benchmark::kMicrosecond);

void CharacterScan(benchmark::State& state) {
    const VectorLines& log = theLog();
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < log.count(); ++i)
            n += log.line(i).find(u'\t') != Text::npos ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(CharacterScan)->Unit(benchmark::kMicrosecond);

void Check(benchmark::State& state) {
    const VectorLines& log = theLog();
    for (auto _ : state) {
        CheckOutcome out = checkLog(log, u"XZ9K");
        if (!out.messages.empty())
            state.SkipWithError("the benchmark log is not clean");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Check)->Unit(benchmark::kMicrosecond);

void ScoreLog(benchmark::State& state) {
    const VectorLines& log = theLog();
    for (auto _ : state) {
        Score s = computeScore(log);
        std::vector<Text> report = reportHead(s);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(ScoreLog)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // CPU time is the steadier measure on a shared machine; both are shown.
    kvist::bench::TimesReporter reporter([](const kvist::bench::TimesReporter& t) {
        const auto baseReal = t.real("PlainScan");
        const auto baseCpu = t.cpu("PlainScan");
        if (!baseReal || !baseCpu || *baseReal <= 0 || *baseCpu <= 0)
            return;
        for (const char* name : {"Check", "ScoreLog"})
            if (const auto real = t.real(name))
                std::printf(
                    "%s: %.0f us = %.2fx the line scan (%.0f us) in real time, %.2fx in CPU "
                    "time (goal: at most 3x)\n",
                    name, *real, *real / *baseReal, *baseReal, *t.cpu(name) / *baseCpu);
        if (const auto chars = t.real("CharacterScan"); chars && *chars > 0)
            std::printf("Check / the character scan (%.0f us): %.2fx\n", *chars,
                        *t.real("Check") / *chars);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
