// The preview's review of a log ("Granska loggen") against the committee's
// reading of the same log, measured in the same run: a log of 100 QSOs (a
// test as it is sent) and one of 10,000, their calls in a call history of
// 50,000, every call and locator as the history has them. The review runs
// off the window's thread; what it costs decides how soon the window
// follows a change. The ratios are printed at the end.
#include "committee/names.h"
#include "committee/station_log.h"
#include "core/log_format.h"
#include "history/call_history.h"
#include "review/log_review.h"

#include "times_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace kvist;

constexpr int kHistoryCalls = 50'000;

// Call number i of the history: SM0AAA, SM0AAB, ... over the ten districts.
Text callOf(int i) {
    Text c = u"SM" + toText(i % 10);
    int n = i / 10;
    for (int k = 0; k < 3; ++k) {
        c += static_cast<char16_t>(u'A' + n % 26);
        n /= 26;
    }
    return c;
}

Text locatorOf(int i) {
    Text l;
    l += static_cast<char16_t>(u'A' + i % 18);
    l += static_cast<char16_t>(u'A' + i / 18 % 18);
    l += toText(i % 10);
    l += toText(i / 10 % 10);
    l += static_cast<char16_t>(u'A' + i % 24);
    l += static_cast<char16_t>(u'A' + i / 24 % 24);
    return l;
}

const CallHistory& history() {
    static const CallHistory h = [] {
        std::vector<HistoryEntry> entries;
        for (int i = 0; i < kHistoryCalls; ++i)
            entries.push_back({callOf(i), locatorOf(i), u""});
        return CallHistory(std::move(entries));
    }();
    return h;
}

// `qsos` QSOs, each station on 40 m and then on 80 m, within the hour.
Text makeLog(int qsos) {
    Text text = u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K\nCATEGORY: SINGLE-OP\nCLAIMED-SCORE: \n"
                u"CONTEST: ZRF-MT-CW\nNAME: Anna Ek\nADDRESS: Storgatan 1\nOPERATORS: \n"
                u"SOAPBOX: \n";
    const int stations = (qsos + 1) / 2;
    for (int i = 0; i < qsos; ++i) {
        const int station = i % stations * 7 % kHistoryCalls;
        const bool second = i >= stations;
        Qso f;
        f.band = second ? u"3500" : u"7000";
        f.mode = u"CW";
        f.date = u"2026-12-13";
        const int minute = i * 59 / std::max(1, qsos - 1);
        f.time = u"07" + padLeft(toText(minute), 2, u'0');
        f.ownCall = u"XZ9K";
        f.sentReport = u"599";
        f.sentNumber = serialText(toText(i % 999 + 1));
        f.ownLocator = u"KO18RR";
        f.call = callOf(station);
        f.receivedReport = u"599";
        f.receivedNumber = serialText(toText(second ? 500 + i % 400 : i % 400 + 1));
        f.receivedLocator = locatorOf(station);
        text += composeQsoLine(f, 2) + u"\n";
    }
    return text;
}

const Text& theLog(int qsos) {
    static const Text small = makeLog(100);
    static const Text large = makeLog(10'000);
    return qsos == 100 ? small : large;
}

void CommitteeReading(benchmark::State& state) {
    const Text& log = theLog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        committee::StationLog s =
            committee::readStationLog(std::make_shared<committee::Names>(), u"xz9k.log", log);
        benchmark::DoNotOptimize(s.qsos.data());
    }
}
BENCHMARK(CommitteeReading)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void Review(benchmark::State& state) {
    const Text& log = theLog(static_cast<int>(state.range(0)));
    const CallHistory& h = history();
    for (auto _ : state) {
        review::Review r = review::reviewLog(log, &h);
        if (!r.findings.empty())
            state.SkipWithError("the benchmark's log has a finding");
        benchmark::DoNotOptimize(r.findings.data());
    }
}
BENCHMARK(Review)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void summary(const bench::TimesReporter& times) {
    std::printf("\nThe review against the committee's reading of the same log (CPU time):\n");
    for (const char* qsos : {"100", "10000"}) {
        const auto reading = times.cpu(std::string("CommitteeReading/") + qsos);
        const auto review = times.cpu(std::string("Review/") + qsos);
        if (reading && review && *reading > 0)
            std::printf("  %5s QSOs: %.0f us, %.2fx the reading (%.0f us)\n", qsos, *review,
                        *review / *reading, *reading);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    history(); // built once, before anything is measured
    bench::TimesReporter reporter(summary);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
