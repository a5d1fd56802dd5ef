// first_frame_bench.cpp - the viewer's first frame (compute, draw, first present) on the offscreen driver,
// against two references timed in the same run: the escape counts alone, and the same per-pixel SDL
// calls made directly. The second ratio is the runtime's own cost over raw SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "arscii/arscii.h"
#include "arscii/draw.hpp"
#include "arscii/graphics_sdl.h"
#include "fractal.hpp"
#include "ratio_reporter.hpp"

namespace {

void ViewerFirstFrame(benchmark::State &state) {
  for (auto _ : state) {
    draw_set_background_color(0, 0, 0, 255);
    fractal_draw_picture();
    draw_display();
  }
}

void EscapeCountsOnly(benchmark::State &state) {
  for (auto _ : state)
    for (int32_t x = 0; x < kFractalWidth; ++x)
      for (int32_t y = 0; y < kFractalHeight; ++y) benchmark::DoNotOptimize(fractal_escape_count(x, y));
}

// The viewer's work with SDL called straight: the same counts, conversions and rounding, then one
// SDL_SetRenderDrawColor and one SDL_RenderDrawPoint per pixel on the same renderer, and a present.
void DirectSdlCalls(benchmark::State &state) {
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (int32_t x = 0; x < kFractalWidth; ++x)
      for (int32_t y = 0; y < kFractalHeight; ++y) {
        const int32_t k = fractal_escape_count(x, y);
        const Rgb record = k == kFractalIterationLimit ? Rgb{0, 0, 0} : Rgb{double(k), 10.0 * (600 - k), 255};
        const Rgb c = draw_hsv_to_rgb(draw_rgb_to_hsv(record));
        SDL_SetRenderDrawColor(renderer, Uint8(std::nearbyint(c.red)), Uint8(std::nearbyint(c.green)),
                               Uint8(std::nearbyint(c.blue)), 255);
        SDL_RenderDrawPoint(renderer, x, y);
      }
    SDL_RenderPresent(renderer);
  }
}

// A frame takes about a second: two frames a run, five runs, and the median compared.
void Frames(benchmark::internal::Benchmark *b) {
  b->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(ViewerFirstFrame)->Apply(Frames);
BENCHMARK(EscapeCountsOnly)->Apply(Frames);
BENCHMARK(DirectSdlCalls)->Apply(Frames);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  draw_init(arscii::encode(u8"قياس").c_str(), kFractalWidth, kFractalHeight);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  draw_quit();
  // The second ratio is the runtime's own cost over raw SDL.
  reporter.print_ratios({{"ViewerFirstFrame", "EscapeCountsOnly"}, {"ViewerFirstFrame", "DirectSdlCalls"}});
  benchmark::Shutdown();
  return 0;
}
