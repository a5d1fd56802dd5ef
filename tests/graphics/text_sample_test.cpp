// text_sample_test.cpp - a picture of mixed lines as the runtime draws them, saved as a PNG for the docs.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL_image.h>

#include "arscii/graphics_sdl.h"
#include "text_layout.hpp"
#include "text_render.hpp"

namespace {

// Arabic; a line with the alef wasla (the letter code's R); Arabic with digits of both kinds; Arabic with Latin
// words and brackets; combining marks under a digit and after brackets; Latin only.
constexpr const char *kLines[] = {
    "مرحبا بالعالم",
    "ٱلسلام عليكم، ٱسم البرنامج (ٱلأول)",
    "العدد 2026 والعدد ١٤٤٨ في سطر واحد",
    "نرسم النص بمكتبة SDL2 (مع HarfBuzz)",
    "الرقم 5\u0331 و (3)\u0332 و [7]\u0333",
    "Latin only: Hello, world (1 + 2 = 3)",
};

constexpr int kMargin = 16, kWidth = 640, kSize = 28;

// A paragraph that reads from the right has an odd lowest level; it is set against the right margin.
bool reads_from_the_right(const char *line) {
  const std::vector<graphics::TextRun> runs = graphics::layout_text_line(line).runs;
  return std::min_element(runs.begin(), runs.end(), [](auto &a, auto &b) { return a.level < b.level; })->level & 1;
}

TEST(TextSample, MixedLinesSavedAsPng) {
  g_init_pango();
  const graphics::ShapedLine probe = graphics::shape_text_line(".", kSize);
  const int skip = probe.ascent + probe.descent + kSize / 2;  // room for the Arabic font's longer descenders
  const int height = 2 * kMargin + skip * static_cast<int>(std::size(kLines));
  SDL_Surface *page = SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(page, nullptr, 0xFFFFFFFF);
  int y = kMargin;
  for (const char *text : kLines) {
    const graphics::RenderedLine line = graphics::render_text_line(text, kSize, SDL_Color{20, 40, 120, 255});
    ASSERT_NE(line.surface, nullptr) << text;
    const int width = graphics::shape_text_line(text, kSize).width >> 6;
    SDL_Rect at{(reads_from_the_right(text) ? kWidth - kMargin - width : kMargin) - line.x, y - line.y, 0, 0};
    SDL_BlitSurface(line.surface, nullptr, page, &at);
    SDL_FreeSurface(line.surface);
    y += skip;
  }
  g_pango_quit();

  ASSERT_EQ(IMG_SavePNG(page, ARSCII_TEXT_SAMPLE), 0) << SDL_GetError();
  SDL_FreeSurface(page);
  SDL_Surface *back = IMG_Load(ARSCII_TEXT_SAMPLE);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, kWidth);
  EXPECT_EQ(back->h, height);
  SDL_FreeSurface(back);
}

}  // namespace
