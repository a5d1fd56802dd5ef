// ratio_main.hpp - runs the benchmarks of one binary, then prints each measured case against its reference.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

// Keeps the time per iteration of every run while printing the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// pairs: {measured, reference} benchmark names; prints "measured / reference = ratio".
inline int run_with_ratios(int argc, char **argv, const std::vector<std::pair<std::string, std::string>> &pairs) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratios (CPU time per iteration, same run):\n");
  for (const auto &[measured, reference] : pairs) {
    const auto m = reporter.times.find(measured), r = reporter.times.find(reference);
    if (m == reporter.times.end() || r == reporter.times.end() || r->second == 0) continue;
    std::printf("  %-40s / %-40s = %.2f\n", measured.c_str(), reference.c_str(), m->second / r->second);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
