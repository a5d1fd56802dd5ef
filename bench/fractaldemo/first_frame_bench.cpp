// first_frame_bench.cpp - the viewer's first frame (compute, draw, first present) on the offscreen driver,
// against references timed in the same run, round by round: the first frame made with the scalar counts (the
// frame as it was before the counts went several points at a time), the scalar counts alone, and the same
// per-pixel SDL calls made directly. The last ratio is the runtime's own cost over raw SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "arscii/arscii.h"
#include "arscii/draw.hpp"
#include "arscii/graphics_sdl.h"
#include "fractal.hpp"
#include "round_ratios.hpp"

namespace {

void ViewerFirstFrame(benchmark::State &state) {
  for (auto _ : state) {
    draw_set_background_color(0, 0, 0, 255);
    fractal_draw_picture();
    draw_display();
  }
}

// The same frame, each point counted alone by the scalar loop.
void ScalarFirstFrame(benchmark::State &state) {
  for (auto _ : state) {
    draw_set_background_color(0, 0, 0, 255);
    for (int32_t x = 0; x < kFractalWidth; ++x)
      for (int32_t y = 0; y < kFractalHeight; ++y) fractal_plot(x, y, fractal_escape_count(x, y));
    draw_display();
  }
}

void EscapeCountsOnly(benchmark::State &state) {
  for (auto _ : state)
    for (int32_t x = 0; x < kFractalWidth; ++x)
      for (int32_t y = 0; y < kFractalHeight; ++y) benchmark::DoNotOptimize(fractal_escape_count(x, y));
}

void ColumnCountsOnly(benchmark::State &state) {
  int32_t counts[kFractalHeight];
  for (auto _ : state)
    for (int32_t x = 0; x < kFractalWidth; ++x) {
      fractal_escape_counts(x, counts);
      benchmark::DoNotOptimize(counts);
    }
}

// The viewer's work with SDL called straight: the same counts, conversions and rounding, then one
// SDL_SetRenderDrawColor and one SDL_RenderDrawPoint per pixel on the same renderer, and a present.
void DirectSdlCalls(benchmark::State &state) {
  int32_t counts[kFractalHeight];
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (int32_t x = 0; x < kFractalWidth; ++x) {
      fractal_escape_counts(x, counts);
      for (int32_t y = 0; y < kFractalHeight; ++y) {
        const int32_t k = counts[y];
        const Rgb record = k == kFractalIterationLimit ? Rgb{0, 0, 0} : Rgb{double(k), 10.0 * (600 - k), 255};
        const Rgb c = draw_hsv_to_rgb(draw_rgb_to_hsv(record));
        SDL_SetRenderDrawColor(renderer, Uint8(std::nearbyint(c.red)), Uint8(std::nearbyint(c.green)),
                               Uint8(std::nearbyint(c.blue)), 255);
        SDL_RenderDrawPoint(renderer, x, y);
      }
    }
    SDL_RenderPresent(renderer);
  }
}

// A scalar frame takes about a second: two frames a round, seven rounds.
void Frames(benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(2); }

}  // namespace

int main(int argc, char **argv) {
  bench_support::register_rounds(7,
                                 {{"ViewerFirstFrame", ViewerFirstFrame},
                                  {"ScalarFirstFrame", ScalarFirstFrame},
                                  {"EscapeCountsOnly", EscapeCountsOnly},
                                  {"ColumnCountsOnly", ColumnCountsOnly},
                                  {"DirectSdlCalls", DirectSdlCalls}},
                                 Frames);
  benchmark::Initialize(&argc, argv);
  draw_init(arscii::encode(u8"قياس").c_str(), kFractalWidth, kFractalHeight);
  fractal_draw_picture();  // one frame first, so the first round does not alone pay for the renderer's first touches
  bench_support::RoundReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  draw_quit();
  reporter.print_ratios({{"ViewerFirstFrame", "ScalarFirstFrame"},
                         {"ViewerFirstFrame", "EscapeCountsOnly"},
                         {"ColumnCountsOnly", "EscapeCountsOnly"},
                         {"ViewerFirstFrame", "DirectSdlCalls"}});
  benchmark::Shutdown();
  return 0;
}
