// text_layout_bench.cpp - draw_text against the layout of the same line (drawn again, and new each time), and the
// layout against one plain SDL2_ttf render of it, as ratios from one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "ratio_reporter.hpp"
#include "painted_line.hpp"

namespace {

// Arabic words, one with an alef wasla, Arabic-Indic digits and brackets: fonts of the chain take turns.
constexpr auto kLine = arscii::encode(u8"مرحبا بالعالم في السطر ٢٠٢٦ (ٱلأول)");
constexpr int kSize = 24;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// The display text of kLine, as draw_text hands it on.
const char *display_text() {
  static const std::string text = getArscii(kLine.c_str());
  return text.c_str();
}

// kLine numbered in Arabic-Indic digits: more different lines than draw_text keeps, each drawn as if new.
constexpr int kNumbered = 1000;
const std::vector<std::string> &numbered_lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    for (int n = 0; n < kNumbered; ++n) {
      std::string line = kLine.c_str();
      line += ' ';
      for (char digit : std::to_string(n)) line += static_cast<char>(arscii::byte_for(U'\u0660' + (digit - '0')));
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

// Shaping and drawing the line into its surface: what draw_text does before the texture.
void BM_LayOut(benchmark::State &state) {
  for (auto _ : state) SDL_FreeSurface(painted_line(display_text(), kSize, kWhite).surface);
}

// The whole call as a program makes it, fonts already open.
void BM_DrawText(benchmark::State &state) {
  g_color(255, 255, 255, 255);
  for (auto _ : state) {
    draw_text(kLine.c_str(), 10, 10, kSize, 0, 0);
    SDL_RenderFlush(renderer);
  }
}

// Lines never drawn before, against their layout.
void BM_LayOutNewLines(benchmark::State &state) {
  std::vector<std::string> shown;
  for (const std::string &line : numbered_lines()) shown.emplace_back(getArscii(line.c_str()));
  size_t n = 0;
  for (auto _ : state) {
    SDL_FreeSurface(painted_line(shown[n].c_str(), kSize, kWhite).surface);
    n = (n + 1) % shown.size();
  }
}

void BM_DrawTextNewLines(benchmark::State &state) {
  g_color(255, 255, 255, 255);
  size_t n = 0;
  for (auto _ : state) {
    draw_text(numbered_lines()[n].c_str(), 10, 10, kSize, 0, 0);
    SDL_RenderFlush(renderer);
    n = (n + 1) % numbered_lines().size();
  }
}

// The same with the fonts opened afresh for the call, as when nothing was kept between calls.
void BM_DrawTextOpeningFonts(benchmark::State &state) {
  g_color(255, 255, 255, 255);
  for (auto _ : state) {
    g_pango_quit();
    g_init_pango();
    draw_text(kLine.c_str(), 10, 10, kSize, 0, 0);
    SDL_RenderFlush(renderer);
  }
}

// The reference: one SDL2_ttf render of the same bytes in the main font, neither reordered nor split into runs.
void BM_PlainSdlTtfLine(benchmark::State &state) {
  TTF_Font *font = TTF_OpenFont(font_file_name, kSize);
  if (font == nullptr) {
    state.SkipWithError("the main font cannot be opened");
    return;
  }
  for (auto _ : state) SDL_FreeSurface(TTF_RenderUTF8_Solid(font, display_text(), kWhite));
  TTF_CloseFont(font);
}

BENCHMARK(BM_LayOut);
BENCHMARK(BM_DrawText);
BENCHMARK(BM_LayOutNewLines);
BENCHMARK(BM_DrawTextNewLines);
BENCHMARK(BM_DrawTextOpeningFonts);
BENCHMARK(BM_PlainSdlTtfLine);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_init("", 800, 600);
  g_init_pango();
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios({{"BM_DrawText", "BM_LayOut"},
                         {"BM_DrawTextNewLines", "BM_LayOutNewLines"},
                         {"BM_DrawTextOpeningFonts", "BM_LayOut"},
                         {"BM_LayOut", "BM_PlainSdlTtfLine"}});
  g_pango_quit();
  g_quit();
  benchmark::Shutdown();
  return 0;
}
