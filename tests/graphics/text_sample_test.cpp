// text_sample_test.cpp - a picture of mixed lines as the runtime draws them, saved as a PNG for the docs.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL_image.h>

#include "ink.hpp"
#include "text_layout.hpp"

namespace {

// Arabic, Arabic with digits of both kinds, Arabic with Latin words and brackets, Latin only.
constexpr const char *kLines[] = {
    "مرحبا بالعالم",
    "أهلاً وسهلاً بكم في السطر الثاني",
    "العدد 2026 والعدد ١٤٤٨ في سطر واحد",
    "نرسم النص بمكتبة SDL2 (مع HarfBuzz)",
    "Latin only: Hello, world (1 + 2 = 3)",
};

constexpr int kMargin = 16, kWidth = 640;

// A paragraph that reads from the right has an odd lowest level; it is set against the right margin.
bool reads_from_the_right(const char *line) {
  const std::vector<graphics::TextRun> runs = graphics::layout_text_line(line);
  return std::min_element(runs.begin(), runs.end(), [](auto &a, auto &b) { return a.level < b.level; })->level & 1;
}

TEST(TextSample, MixedLinesSavedAsPng) {
  TTF_Font *font = open_runtime_font(28);
  ASSERT_NE(font, nullptr);
  const int skip = TTF_FontLineSkip(font);
  const int height = 2 * kMargin + skip * static_cast<int>(std::size(kLines));
  SDL_Surface *page = SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(page, nullptr, 0xFFFFFFFF);
  int y = kMargin;
  for (const char *text : kLines) {
    SDL_Surface *line = graphics::render_text_line(font, text, SDL_Color{20, 40, 120, 255});
    ASSERT_NE(line, nullptr) << text;
    SDL_Rect at{reads_from_the_right(text) ? kWidth - kMargin - line->w : kMargin, y, 0, 0};
    SDL_BlitSurface(line, nullptr, page, &at);
    SDL_FreeSurface(line);
    y += skip;
  }
  TTF_CloseFont(font);
  TTF_Quit();

  ASSERT_EQ(IMG_SavePNG(page, ARSCII_TEXT_SAMPLE), 0) << SDL_GetError();
  SDL_FreeSurface(page);
  SDL_Surface *back = IMG_Load(ARSCII_TEXT_SAMPLE);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, kWidth);
  EXPECT_EQ(back->h, height);
  SDL_FreeSurface(back);
}

}  // namespace
