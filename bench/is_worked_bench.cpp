// The duplicate test runs at every key release in the call field, over the
// whole log. Each iteration times it and, on the same text, a plain substring
// scan for the same call; "ratio" is the duplicate test's time over the scan's.
#include "core/log_format.h"
#include "entry/is_worked.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace kvist {
namespace {

Text header() {
    return u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\nCATEGORY-OVERLAY: \n"
           u"CLAIMED-SCORE: \nCLUB: SK0AB\nCONTEST: ZRF-MT-CW\n"
           u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06\nNAME: Åsa Berg\n"
           u"ADDRESS: Storgatan 1\nADDRESS: 123 45 Byn\nOPERATORS: XZ9K\nSOAPBOX: \nSOAPBOX: \n";
}

// Calls like "SM3ABC", all different, most of them starting as the looked-for
// ones do so that the first-character test is kept busy.
Text callNumber(int i) {
    Text c = u"SM";
    c += static_cast<char16_t>(u'0' + i % 10);
    i /= 10;
    for (int k = 0; k < 3; ++k) {
        c += static_cast<char16_t>(u'A' + i % 26);
        i /= 26;
    }
    return c;
}

// `count` QSO lines, alternating bands; the worked call "OH2WRK" is the last
// line (on 3500), so both the quick test and the line scan read the whole log.
Text makeLog(int count) {
    Text log = header();
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        Qso q;
        q.band = last || i % 2 ? u"3500" : u"7000";
        q.mode = u"CW";
        q.date = u"2026-12-13";
        q.time = u"1408";
        q.ownCall = u"XZ9K";
        q.sentReport = u"599";
        q.sentNumber = serialText(toText(i % 9999 + 1));
        q.ownLocator = u"KO18RR";
        q.call = last ? Text(u"OH2WRK") : callNumber(i);
        q.receivedReport = u"599";
        q.receivedNumber = serialText(toText(i % 999 + 1));
        q.receivedLocator = u"JO77QQ";
        log += composeQsoLine(q, 2);
        log += u"\n";
    }
    return log;
}

void BM_IsWorked(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const bool worked = state.range(1) != 0;
    const Text log = makeLog(lines);
    // Not worked: a call of the same shape that is nowhere in the log.
    const Text call = worked ? u"OH2WRK" : u"SM9ZZZ";
    if (isWorked(call, log, u"3500") != worked) {
        state.SkipWithError("the log does not hold what the benchmark expects");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double test = 0;
    double scan = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(isWorked(call, log, u"3500"));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(TextView(log).find(call));
        const auto t2 = Clock::now();
        test += std::chrono::duration<double>(t1 - t0).count();
        scan += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["scan_us"] = scan / n * 1e6;
    state.counters["ratio"] = scan > 0 ? test / scan : 0;
    state.SetLabel(worked ? "worked" : "not worked");
}

BENCHMARK(BM_IsWorked)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"lines", "worked"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kvist

BENCHMARK_MAIN();
