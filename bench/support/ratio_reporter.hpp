// ratio_reporter.hpp - the usual console report, plus each measured case against its reference from the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

// Keeps the processor time per iteration of every benchmark (its median when it is repeated):
// processor time, as the machine may be busy with other work while everything runs on this thread.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.aggregate_name.empty() || run.aggregate_name == "median")
        times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // pairs: {measured, reference} benchmark function names; prints "measured / reference = ratio".
  void print_ratios(const std::vector<std::pair<std::string, std::string>> &pairs) const {
    std::printf("\nratios (processor time per iteration, same run):\n");
    for (const auto &[measured, reference] : pairs) {
      const auto m = times_.find(measured), r = times_.find(reference);
      if (m == times_.end() || r == times_.end() || r->second == 0) continue;
      std::printf("  %-28s / %-28s = %.3f\n", measured.c_str(), reference.c_str(), m->second / r->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace bench_support
