// graphics_bench.cpp - what a runtime point costs over the raw SDL calls, and the shapes at radius 200.
// Runs on the offscreen video driver; the software renderer batches draw calls, so every loop flushes the
// batch regularly and its rasterizing counts in the cost.
#include <benchmark/benchmark.h>

#include "arscii/graphics_sdl.h"

namespace {

constexpr int kFlushEvery = 1024;

void flush_now_and_then(int64_t i) {
  if (i % kFlushEvery == 0) SDL_RenderFlush(renderer);
}

void BM_RuntimeColourAndPoint(benchmark::State &state) {
  int64_t i = 0;
  for (auto _ : state) {
    g_color(static_cast<int32_t>(i), 128, 64, 255);
    g_point(static_cast<int32_t>(i % 800), static_cast<int32_t>(i / 800 % 600));
    flush_now_and_then(++i);
  }
  SDL_RenderFlush(renderer);
}

void BM_RawSdlColourAndPoint(benchmark::State &state) {
  int64_t i = 0;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(i), 128, 64, 255);
    SDL_RenderDrawPoint(renderer, static_cast<int>(i % 800), static_cast<int>(i / 800 % 600));
    flush_now_and_then(++i);
  }
  SDL_RenderFlush(renderer);
}

void BM_FilledEllipseRadius200(benchmark::State &state) {
  g_color(200, 100, 50, 255);
  for (auto _ : state) {
    g_ellipseFill(400, 300, 200, 200);
    SDL_RenderFlush(renderer);
  }
}

void BM_AntiAliasedCircleRadius200(benchmark::State &state) {
  g_color(200, 100, 50, 255);
  for (auto _ : state) {
    g_circle(400, 300, 200);
    SDL_RenderFlush(renderer);
  }
}

// The triangle inscribed in the radius-200 circle, as the filled 3-sided polygon draws it.
void BM_TriangleFillRadius200(benchmark::State &state) {
  g_color(200, 100, 50, 255);
  for (auto _ : state) {
    g_triangleFill(600, 300, 300, 473, 300, 126);
    SDL_RenderFlush(renderer);
  }
}

BENCHMARK(BM_RuntimeColourAndPoint);
BENCHMARK(BM_RawSdlColourAndPoint);
BENCHMARK(BM_FilledEllipseRadius200);
BENCHMARK(BM_AntiAliasedCircleRadius200);
BENCHMARK(BM_TriangleFillRadius200);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_init("", 800, 600);
  benchmark::RunSpecifiedBenchmarks();
  g_quit();
  benchmark::Shutdown();
  return 0;
}
