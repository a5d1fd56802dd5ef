// round_ratios.hpp - cases measured in interleaved rounds, and each case against its reference round by round.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

using RoundCase = std::pair<const char *, void (*)(benchmark::State &)>;

// Registers every case once per round, round after round (a, b, a, b, ...), so a change in the machine's
// load during the run falls on the measured case and its reference alike. settings applies to each.
inline void register_rounds(int rounds, const std::vector<RoundCase> &cases,
                            void (*settings)(benchmark::internal::Benchmark *)) {
  for (int round = 0; round < rounds; ++round)
    for (const auto &[name, body] : cases) settings(benchmark::RegisterBenchmark(name, body));
}

// The usual console report; keeps the processor time per iteration of each round of every case (processor
// time, as the machine may be busy with other work while everything runs on this thread).
class RoundReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.aggregate_name.empty()) times_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
    ConsoleReporter::ReportRuns(runs);
  }

  // pairs: {measured, reference}; each round's ratio is the measured time over the reference's time of the
  // same round, and the line gives their min / median / max.
  void print_ratios(const std::vector<std::pair<std::string, std::string>> &pairs) const {
    std::printf("\nratios (processor time per iteration, round by round in one run): min / median / max\n");
    for (const auto &[measured, reference] : pairs) {
      const auto m = times_.find(measured), r = times_.find(reference);
      if (m == times_.end() || r == times_.end()) continue;
      std::vector<double> ratios;
      for (std::size_t i = 0; i < m->second.size() && i < r->second.size(); ++i)
        if (r->second[i] > 0) ratios.push_back(m->second[i] / r->second[i]);
      if (ratios.empty()) continue;
      std::sort(ratios.begin(), ratios.end());
      std::printf("  %-24s / %-24s = %.3f / %.3f / %.3f  (%zu rounds)\n", measured.c_str(), reference.c_str(),
                  ratios.front(), ratios[ratios.size() / 2], ratios.back(), ratios.size());
    }
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace bench_support
