// text_layout_bench.cpp - what laying a line out run by run costs over one plain SDL2_ttf render of the same text,
// and a whole draw_text (font opened and closed, texture made) of an Arscii line.
#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include "arscii/arscii.h"
#include "arscii/graphics.h"
#include "text_layout.hpp"

namespace {

constexpr const char *kMixedLine = "نرسم النص بمكتبة SDL2 (مع HarfBuzz) في 2026";
constexpr int kSize = 24;

TTF_Font *font;

void BM_LaidOutLine(benchmark::State &state) {
  for (auto _ : state) SDL_FreeSurface(graphics::render_text_line(font, kMixedLine, SDL_Color{255, 255, 255, 255}));
}

// The reference: one render of the same bytes, with neither reordering nor per-run shaping.
void BM_PlainSdlTtfLine(benchmark::State &state) {
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, "Zyyy");
  for (auto _ : state) SDL_FreeSurface(TTF_RenderUTF8_Solid(font, kMixedLine, SDL_Color{255, 255, 255, 255}));
}

void BM_DrawTextArscii(benchmark::State &state) {
  static constexpr auto kLine = arscii::encode(u8"مرحبا بالعالم في السطر ٢٠٢٦");
  g_color(255, 255, 255, 255);
  for (auto _ : state) {
    draw_text(kLine.c_str(), 10, 10, kSize, 0, 0);
    SDL_RenderFlush(renderer);
  }
}

BENCHMARK(BM_LaidOutLine);
BENCHMARK(BM_PlainSdlTtfLine);
BENCHMARK(BM_DrawTextArscii);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_init("", 800, 600);
  g_init_pango();
  font = TTF_OpenFont(font_file_name, kSize);
  if (font == nullptr) return 1;
  benchmark::RunSpecifiedBenchmarks();
  TTF_CloseFont(font);
  g_pango_quit();
  g_quit();
  benchmark::Shutdown();
  return 0;
}
