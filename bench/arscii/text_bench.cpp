// text_bench.cpp - getArscii per input byte against a plain copy, and the arena against malloc.
#include <cstdlib>
#include <cstring>
#include <string>

#include "arscii/arscii.h"
#include "ratio_reporter.hpp"

namespace {

// 127 two-byte letters: the longest text that converts whole.
const std::string kLetters(127, 'b');
constexpr int kAllocations = 1 << 22;  // fixed: arena memory is never given back

void BM_getArscii(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(getArscii(kLetters.c_str()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLetters.size()));
}

// Reference: copying the same bytes, the least any conversion has to do.
void BM_strcpy(benchmark::State &state) {
  static char out[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strcpy(out, kLetters.c_str()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLetters.size()));
}

void BM_alloc(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(alloc(24));
}

// References: malloc of the same size, kept like arena memory (every request is fresh memory, so
// both pay the page faults), and freed at once (the same memory reused: a floor, not a rival).
void BM_malloc_kept(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::malloc(24));
}

void BM_malloc_free(benchmark::State &state) {
  for (auto _ : state) {
    void *p = std::malloc(24);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}

}  // namespace

BENCHMARK(BM_getArscii);
BENCHMARK(BM_strcpy);
BENCHMARK(BM_alloc)->Iterations(kAllocations);
BENCHMARK(BM_malloc_kept)->Iterations(kAllocations);
BENCHMARK(BM_malloc_free)->Iterations(kAllocations);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios({{"BM_getArscii", "BM_strcpy"}, {"BM_alloc", "BM_malloc_kept"},
                         {"BM_alloc", "BM_malloc_free"}});
  benchmark::Shutdown();
  return 0;
}
