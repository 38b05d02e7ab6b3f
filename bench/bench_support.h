#pragma once
// What the benchmarks share: a console reporter that keeps, per size (the
// run's argument), one counter (per wardrobe, per move) and the CPU time of
// one iteration, so the program can check its limits after the runs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pelvok_bench {

class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(std::string counter = "per_wardrobe") : m_counter(std::move(counter)) {}

    struct Figures {
        double perItem = 0;  // seconds per item of the counter
        double iteration = 0;    // seconds of CPU time
    };
    // The median when the runs are repeated, else the single run.
    std::map<long, Figures> BySize() const {
        std::map<long, Figures> out = m_single;
        for (const auto& [size, f] : m_median) out[size] = f;
        return out;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            auto it = r.counters.find(m_counter);
            if (it == r.counters.end()) continue;
            const long size = std::stol(r.run_name.args);
            const double unit = r.time_unit == benchmark::kMillisecond   ? 1e-3
                                : r.time_unit == benchmark::kMicrosecond ? 1e-6
                                : r.time_unit == benchmark::kNanosecond  ? 1e-9
                                                                         : 1.0;
            Figures f{it->second.value, r.GetAdjustedCPUTime() * unit};
            if (r.run_type == Run::RT_Iteration)
                m_single[size] = f;
            else if (r.aggregate_name == "median")
                m_median[size] = f;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::string m_counter;
    std::map<long, Figures> m_single, m_median;
};

}  // namespace pelvok_bench
