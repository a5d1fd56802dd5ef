// text_sample_test.cpp - the README's picture of text, drawn as a program draws it (draw_text on a window), saved
// as a PNG for the docs.
#include <gtest/gtest.h>

#include <vector>

#include <SDL_image.h>

#include "arscii/draw.hpp"
#include "arscii/graphics_sdl.h"
#include "arscii/letter_code.hpp"

namespace {

// Lines a program can write in the letter code: Arabic; the alef wasla (the code's R) with brackets; Arabic-Indic
// digits (the code's 0 to 9); harakat and tanwin; mirrored brackets; a score line as itoa_x writes it.
constexpr auto kLine1 = arscii::encode(u8"مرحبا بالعالم");
constexpr auto kLine2 = arscii::encode(u8"ٱلسلام عليكم، ٱسم البرنامج (ٱلأول)");
constexpr auto kLine3 = arscii::encode(u8"العدد ٢٠٢٦ والعدد ١٤٤٨ في سطر واحد");
constexpr auto kLine4 = arscii::encode(u8"مَرْحَبًا بِكُمْ فِي ٱلْبَرْنَامَجِ");
constexpr auto kLine5 = arscii::encode(u8"القائمة [١، ٢، ٣] و{٤} و<٥>؟");
constexpr auto kLine6 = arscii::encode(u8"النقاط: ١٢٣٤٥");
const char *const kLines[] = {kLine1, kLine2, kLine3, kLine4, kLine5, kLine6};

constexpr int kMargin = 16, kWidth = 640, kSize = 28, kSkip = 56;
constexpr int kHeight = 2 * kMargin + kSkip * static_cast<int>(std::size(kLines));

TEST(TextSample, LinesAProgramDrawsSavedAsPng) {
  draw_init("", kWidth, kHeight);
  draw_set_background_color(255, 255, 255, 255);
  draw_clear();
  draw_set_color(20, 40, 120, 255);
  int y = kMargin;
  for (const char *line : kLines) {
    draw_text(line, kMargin, y, kSize, 0, 0);
    y += kSkip;
  }

  SDL_Surface *page = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, page->pixels, page->pitch), 0)
      << SDL_GetError();
  draw_quit();
  // Every line left ink on its own band of the page.
  for (int band = 0; band < static_cast<int>(std::size(kLines)); ++band) {
    int inked = 0;
    for (int row = kMargin + band * kSkip; row < kMargin + (band + 1) * kSkip; ++row)
      for (int x = 0; x < kWidth; ++x)
        inked += static_cast<const uint32_t *>(page->pixels)[row * page->pitch / 4 + x] == 0xFF142878;
    EXPECT_GT(inked, 50) << "line " << band + 1;
  }
  ASSERT_EQ(IMG_SavePNG(page, ARSCII_TEXT_SAMPLE), 0) << SDL_GetError();
  SDL_FreeSurface(page);
  SDL_Surface *back = IMG_Load(ARSCII_TEXT_SAMPLE);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, kWidth);
  EXPECT_EQ(back->h, kHeight);
  SDL_FreeSurface(back);
}

}  // namespace
