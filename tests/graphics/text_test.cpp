// text_test.cpp - draw_text in the window, the font messages, and the cache of prepared text textures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "arscii/arscii.h"
#include "ink.hpp"
#include "text_layout.hpp"
#include "window_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// How many of this process's open files are the runtime's font file.
int open_font_files() {
  const fs::path font = fs::canonical(font_file_name);
  int count = 0;
  for (const auto &fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (fs::read_symlink(fd.path(), error) == font) ++count;
  }
  return count;
}

class DrawText : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_init_pango();
  }
  void TearDown() override {
    g_pango_quit();
    WindowTest::TearDown();
  }
};

// The frame shows exactly the ink of the laid-out line, in the current colour, with its corner at (x, y).
TEST_F(DrawText, DrawsTheLaidOutLineInTheCurrentColour) {
  static constexpr auto kWords = arscii::encode(u8"مرحبا بالعالم ٢٠٢٦");
  g_color(255, 200, 0, 255);
  draw_text(kWords.c_str(), 30, 40, 32, 7, 9);

  TTF_Font *font = open_runtime_font(32);
  ASSERT_NE(font, nullptr);
  SDL_Surface *line = graphics::render_text_line(font, getArscii(kWords.c_str()), SDL_Color{});
  ASSERT_NE(line, nullptr);
  PixelSet ink;
  for (int y = 0; y < line->h; ++y)
    for (int x = 0; x < line->w; ++x)
      if (is_ink(line, x, y)) ink.insert({30 + x, 40 + y});
  SDL_FreeSurface(line);
  TTF_CloseFont(font);

  ASSERT_FALSE(ink.empty());
  EXPECT_EQ(lit_pixels(), ink);
  EXPECT_EQ(pixel_at(ink.begin()->first, ink.begin()->second), 0xFFC800u);
}

TEST_F(DrawText, EmptyTextDrawsNothingAndLeavesNoFontOpen) {
  TTF_Font *font = open_runtime_font(20);
  ASSERT_EQ(open_font_files(), 1) << "an open font does not show as an open file here";
  TTF_CloseFont(font);

  draw_text("", 10, 10, 24, 0, 0);
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_EQ(open_font_files(), 0);
  static constexpr auto kWord = arscii::encode(u8"سلام");
  draw_text(kWord.c_str(), 10, 10, 24, 0, 0);
  EXPECT_FALSE(lit_pixels().empty());
  EXPECT_EQ(open_font_files(), 0);
}

TEST_F(DrawText, MissingFontSaysSoOnStandardError) {
  font_file_name = "/nonexistent/arscii-font.ttf";
  static constexpr auto kWord = arscii::encode(u8"سلام");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  draw_text(kWord.c_str(), 10, 10, 24, 0, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "لا يمكن فتح ملف الخطوط /nonexistent/arscii-font.ttf\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(lit_pixels().empty());
}

// Sizes no font has, and no text at all, draw nothing and do not fail.
TEST_F(DrawText, OddArgumentsDrawNothing) {
  static constexpr auto kWord = arscii::encode(u8"سلام");
  for (int size : {0, -12}) draw_text(kWord.c_str(), 10, 10, size, 0, 0);
  draw_text(nullptr, 10, 10, 24, 0, 0);
  EXPECT_TRUE(lit_pixels().empty());
}

// A texture of w x h pixels of one colour (0xRRGGBB).
SDL_Texture *block(int w, int h, Uint32 rgb) {
  SDL_Texture *t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h, 0xFF000000u | rgb);
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  return t;
}

class TextCache : public WindowTest {
 protected:
  void add(const char *name, SDL_Texture *texture) { text[text_count++] = {name, texture}; }
  void TearDown() override {
    graphics_wipe_text();
    WindowTest::TearDown();
  }
};

TEST_F(TextCache, EmptyCacheMeasuresZeroAndDrawsNothing) {
  EXPECT_EQ(graphics_string_width("abc"), 0);
  graphics_draw_string("abc", 10, 10);
  graphics_draw_int(507, 100, 0);
  graphics_wipe_text();
  EXPECT_EQ(text_count, 0);
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(TextCache, StringsAreFoundByTheirBytes) {
  add("ab", block(20, 10, 0xFF0000));
  add("cd", block(30, 12, 0x00FF00));
  EXPECT_EQ(graphics_string_width("ab"), 20);
  EXPECT_EQ(graphics_string_width("cd"), 30);
  EXPECT_EQ(graphics_string_width("abc"), 0);
  EXPECT_EQ(graphics_string_width(""), 0);

  graphics_draw_string("ab", 5, 5);
  EXPECT_EQ(lit_pixels(), rows_of(kHeight - 15, kHeight - 5, [](int) { return 5; }, [](int) { return 24; }));
  EXPECT_EQ(pixel_at(5, 5), 0xFF0000u);
  graphics_draw_string("", 200, 200);
  EXPECT_EQ(pixel_at(200, 200), 0u);
  // A string nobody prepared shows the newest entry.
  graphics_draw_string("zz", 100, 100);
  EXPECT_EQ(pixel_at(100, 100), 0x00FF00u);
  EXPECT_EQ(pixel_at(129, 111), 0x00FF00u);
  EXPECT_EQ(pixel_at(130, 111), 0u);
}

class Digits : public TextCache {
 protected:
  void SetUp() override {
    TextCache::SetUp();
    for (int d = 0; d < 10; ++d) add(kNames[d], block(12, 10, colour(d)));
  }
  static Uint32 colour(int digit) { return static_cast<Uint32>(20 + 20 * digit) << 16 | 0x40; }
  static constexpr const char *kNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
};

TEST_F(Digits, DigitsGoLeftwardsFromTwelvePixelsBeforeX) {
  graphics_draw_int(507, 100, 0);
  EXPECT_EQ(pixel_at(88, 0), colour(7));
  EXPECT_EQ(pixel_at(76, 0), colour(0));
  EXPECT_EQ(pixel_at(64, 0), colour(5));
  EXPECT_EQ(pixel_at(63, 0), 0u);
  EXPECT_EQ(pixel_at(100, 0), 0u);
  graphics_draw_int(0, 300, 50);
  EXPECT_EQ(pixel_at(288, 50), colour(0));
  EXPECT_EQ(pixel_at(276, 50), 0u);
}

TEST_F(Digits, NegativeNumbersDrawNothing) {
  graphics_draw_int(-5, 100, 0);
  graphics_draw_int(-507, 100, 0);
  graphics_draw_int(INT32_MIN, INT32_MIN + 5, 0);
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(Digits, WipingEmptiesTheCache) {
  graphics_wipe_text();
  EXPECT_EQ(text_count, 0);
  graphics_draw_int(7, 100, 0);
  EXPECT_EQ(graphics_string_width("7"), 0);
  EXPECT_TRUE(lit_pixels().empty());
}

}  // namespace
