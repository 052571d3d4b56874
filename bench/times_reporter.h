// The console reporter every benchmark program here prints its ratios with:
// it keeps the time per iteration of each run, by name, and once all have run
// hands them to the program's summary, which prints ratios against the
// baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvist::bench {

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    using Summary = std::function<void(const TimesReporter&)>;
    explicit TimesReporter(Summary summary) : summary_(std::move(summary)) {}

    // Real or CPU time per iteration, in the benchmark's own unit, of the run
    // named as registered with its argument ("BM_Open/big_log",
    // "BM_LogOneQso/100"); nothing when that run did not take place.
    std::optional<double> real(const std::string& name) const { return find(real_, name); }
    std::optional<double> cpu(const std::string& name) const { return find(cpu_, name); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration)
                continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            real_[name] = r.GetAdjustedRealTime();
            cpu_[name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (summary_)
            summary_(*this);
    }

  private:
    static std::optional<double> find(const std::map<std::string, double>& times,
                                      const std::string& name) {
        const auto it = times.find(name);
        if (it == times.end())
            return std::nullopt;
        return it->second;
    }

    Summary summary_;
    std::map<std::string, double> real_;
    std::map<std::string, double> cpu_;
};

} // namespace kvist::bench
