#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the least CPU time per iteration of each benchmark over its repetitions
// (run with --benchmark_repetitions=N on a busy machine) for the ratios printed
// after the run.
class BestCpuReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const auto known = cpu_.find(name);
            if (known == cpu_.end() || run.GetAdjustedCPUTime() < known->second) cpu_[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // measured / native, or a negative number when either did not run.
    double Ratio(const std::string& measured, const std::string& native) const {
        const auto m = cpu_.find(measured);
        const auto n = cpu_.find(native);
        if (m == cpu_.end() || n == cpu_.end() || n->second <= 0) return -1;
        return m->second / n->second;
    }

private:
    std::map<std::string, double> cpu_;
};
