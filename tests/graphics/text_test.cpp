// text_test.cpp - draw_text in the window, the font messages, and the cache of prepared text textures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <hb.h>

#include "arscii/arscii.h"
#include "ink.hpp"
#include "painted_line.hpp"
#include "platform.hpp"
#include "text_render.hpp"
#include "window_fixture.hpp"

// The font library's start, wrapped by the linker (--wrap=TTF_Init) so that a test can make it fail.
bool refuse_font_library = false;
extern "C" int __real_TTF_Init(void);
extern "C" int __wrap_TTF_Init(void) {
  return refuse_font_library ? TTF_SetError("refused by the test"), -1 : __real_TTF_Init();
}

// HarfBuzz's shaping, wrapped (--wrap=hb_shape) and counted: every piece of a line laid out is shaped once.
int pieces_shaped = 0;
extern "C" void __real_hb_shape(hb_font_t *, hb_buffer_t *, const hb_feature_t *, unsigned int);
extern "C" void __wrap_hb_shape(hb_font_t *font, hb_buffer_t *buffer, const hb_feature_t *features,
                                unsigned int count) {
  ++pieces_shaped;
  __real_hb_shape(font, buffer, features, count);
}

namespace {

namespace fs = std::filesystem;
using testing_support::mappings_of;

TEST(FontLibrary, StartFailureSaysSoOnStandardError) {
  refuse_font_library = true;
  ::testing::internal::CaptureStderr();
  g_init_pango();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "خطا عند تهيئة الخطوط\n");
  EXPECT_EQ(TTF_WasInit(), 0);
}

// Text drawn before the font library is started: the font message once, for the main font, and SDL2_ttf's own
// words for why, that its library is not started.
TEST(FontLibrary, TextBeforeTheStartSaysTheLibraryIsNotStarted) {
  ASSERT_EQ(TTF_WasInit(), 0);
  static constexpr auto kWord = arscii::encode(u8"سلام");
  ::testing::internal::CaptureStderr();
  draw_text(kWord.c_str(), 10, 10, 24, 0, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string("لا يمكن فتح ملف الخطوط ") + font_file_name + "\nreason: Library not initialized\n");
}

// Measured before the font library is started: the font message, as draw_text gives it, and -1.
TEST(FontLibrary, TextMeasuredBeforeTheStartIsRefused) {
  static constexpr auto kWord = arscii::encode(u8"سلام");
  int32_t w = 5, h = 5;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(draw_text_size(kWord.c_str(), 24, &w, &h), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string("لا يمكن فتح ملف الخطوط ") + font_file_name + "\nreason: Library not initialized\n");
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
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

// The ink of the laid-out line (Arscii words), its box at (x, y), added to ink.
void add_line_ink(const char *words, int x, int y, int size, PixelSet &ink) {
  const PaintedLine line = painted_line(getArscii(words), size, SDL_Color{255, 255, 255, 255});
  ASSERT_NE(line.surface, nullptr);
  for (int row = 0; row < line.surface->h; ++row)
    for (int column = 0; column < line.surface->w; ++column)
      if (is_ink(line.surface, column, row)) ink.insert({x - line.x + column, y - line.y + row});
  SDL_FreeSurface(line.surface);
}

// The frame shows exactly the ink of the laid-out line, in the current colour, the line's box at (x, y).
TEST_F(DrawText, DrawsTheLaidOutLineInTheCurrentColour) {
  static constexpr auto kWords = arscii::encode(u8"مرحبا بالعالم ٢٠٢٦ (ٱلأول)");
  g_color(255, 200, 0, 255);
  draw_text(kWords.c_str(), 30, 40, 32, 7, 9);

  PixelSet ink;
  add_line_ink(kWords.c_str(), 30, 40, 32, ink);
  ASSERT_FALSE(ink.empty());
  EXPECT_EQ(lit_pixels(), ink);
  EXPECT_EQ(pixel_at(ink.begin()->first, ink.begin()->second), 0xFFC800u);
}

// A colour of alpha 0 draws opaque text, as SDL2_ttf's Solid text does and as programs have always seen it (the
// colour a process starts with is transparent black); any other alpha blends the text as given.
TEST_F(DrawText, AlphaZeroDrawsTheTextOpaque) {
  static constexpr auto kWords = arscii::encode(u8"مرحبا بالعالم ١٢ (٣)");
  auto frame_after = [&](Uint8 alpha) {
    wipe();
    g_color(200, 100, 50, alpha);
    draw_text(kWords.c_str(), 30, 40, 24, 0, 0);
    std::vector<Uint32> frame;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 400; ++x) frame.push_back(pixel_at(x, y));
    return frame;
  };
  const std::vector<Uint32> opaque = frame_after(255);
  ASSERT_NE(std::count(opaque.begin(), opaque.end(), 0xC86432u), 0);
  EXPECT_EQ(frame_after(0), opaque);
  const std::vector<Uint32> half = frame_after(128);
  EXPECT_EQ(std::count(half.begin(), half.end(), 0xC86432u), 0);
  EXPECT_EQ(std::count(half.begin(), half.end(), 0u), std::count(opaque.begin(), opaque.end(), 0u));
}

// Each font is opened once for a size and stays open until the font library ends.
TEST_F(DrawText, FontsStayOpenForEachSizeUntilTheLibraryEnds) {
  static constexpr auto kWord = arscii::encode(u8"سلام");
  draw_text("", 10, 10, 24, 0, 0);
  EXPECT_TRUE(lit_pixels().empty());
  EXPECT_EQ(mappings_of(font_file_name), 0);
  draw_text(kWord.c_str(), 10, 10, 24, 0, 0);
  EXPECT_FALSE(lit_pixels().empty());
  ASSERT_EQ(mappings_of(font_file_name), 1) << "an open font does not show as a mapped file here";
  draw_text(kWord.c_str(), 10, 50, 24, 0, 0);
  draw_text(kWord.c_str(), 10, 90, 24, 0, 0);
  EXPECT_EQ(mappings_of(font_file_name), 1);
  draw_text(kWord.c_str(), 10, 130, 30, 0, 0);
  EXPECT_EQ(mappings_of(font_file_name), 2);
  g_pango_quit();
  EXPECT_EQ(mappings_of(font_file_name), 0);
  g_init_pango();
}

// Kept fonts and kept lines draw the same pixels as fonts opened afresh.
TEST_F(DrawText, KeptFontsDrawTheSamePixels) {
  static constexpr auto kWords = arscii::encode(u8"ٱلسلام عليكم ١٢ (٣)");
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  const PixelSet first = lit_pixels();
  ASSERT_FALSE(first.empty());
  wipe();
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  EXPECT_EQ(lit_pixels(), first);
  wipe();
  g_pango_quit();
  g_init_pango();
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  EXPECT_EQ(lit_pixels(), first);
}

// A line drawn once lends its texture to the next new line, and a line is kept from its second draw. In one frame,
// before anything is shown, lines drawn for the first, second and third time, in turns, each show their own ink.
TEST_F(DrawText, FirstSecondAndKeptDrawsShareOneFrame) {
  static constexpr auto kFirst = arscii::encode(u8"مرحبا ١٢"), kSecond = arscii::encode(u8"(ٱلأول) ٣");
  static constexpr auto kThird = arscii::encode(u8"في المكتبة");
  const char *const lines[] = {kFirst.c_str(), kSecond.c_str(), kThird.c_str()};
  PixelSet ink;
  for (int draw = 0; draw < 3; ++draw)
    for (int k = 0; k < 3; ++k) {
      const int x = 20 + 200 * draw, y = 20 + 60 * k;
      draw_text(lines[k], x, y, 24, 0, 0);
      add_line_ink(lines[k], x, y, 24, ink);
    }
  EXPECT_EQ(lit_pixels(), ink);
}

// Kept lines are textures of the renderer: a new window after g_quit draws them afresh, not from freed textures.
TEST_F(DrawText, KeptLinesOutliveTheWindowThatDrewThem) {
  static constexpr auto kWords = arscii::encode(u8"مرحبا ١٢");
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);  // the second draw keeps it
  const PixelSet first = lit_pixels();
  ASSERT_FALSE(first.empty());
  g_quit();
  WindowTest::SetUp();
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  EXPECT_EQ(lit_pixels(), first);
}

// A program that names another font gets it at once, also for a line it has drawn before.
TEST_F(DrawText, AnotherFontIsTakenAtOnce) {
  static constexpr auto kWords = arscii::encode(u8"(١٢) [٣]");  // brackets and digits: the main font's
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  const PixelSet regular = lit_pixels();
  const char *const kept = font_file_name;
  const fs::path bold = fs::path(font_file_name).replace_filename("DejaVuSans-Bold.ttf");
  if (!fs::exists(bold)) GTEST_SKIP() << bold << " is not installed";
  const std::string bold_name = bold.string();
  font_file_name = bold_name.c_str();
  wipe();
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  EXPECT_NE(lit_pixels(), regular);
  font_file_name = kept;
  wipe();
  draw_text(kWords.c_str(), 20, 20, 28, 0, 0);
  EXPECT_EQ(lit_pixels(), regular);
}

TEST_F(DrawText, MissingFontSaysSoOnStandardError) {
  font_file_name = "/nonexistent/arscii-font.ttf";
  static constexpr auto kWord = arscii::encode(u8"سلام");
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  draw_text(kWord.c_str(), 10, 10, 24, 0, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "لا يمكن فتح ملف الخطوط /nonexistent/arscii-font.ttf\n"
            "reason: Couldn't open /nonexistent/arscii-font.ttf\n");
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

// Lines too large to draw (a 32-bit line of more than 64 MiB, or more than 16,384 pixels either way) are refused
// with the text message and a reason, and draw nothing: no overflowing pixel arithmetic, no gigabytes spent, no
// font blamed for a size it cannot take.
TEST_F(DrawText, HugeLinesAreRefusedWithAReason) {
  static constexpr auto kShort = arscii::encode(u8"السلام عليكم ي");  // 14 letters and a space
  static const std::string kLong(127, kShort.c_str()[0]);
  const std::pair<const char *, int32_t> cases[] = {
      {kShort.c_str(), 10000}, {kLong.c_str(), 1000}, {kShort.c_str(), 65536}, {kShort.c_str(), INT32_MAX}};
  for (auto [words, size] : cases) {
    ::testing::internal::CaptureStderr();
    draw_text(words, 10, 10, size, 0, 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("لا يمكن رسم النص : السطر اكبر من المسموح\nreason: ", 0), 0u) << size << ": " << said;
    EXPECT_EQ(said.find("الخطوط"), std::string::npos) << size << ": " << said;
    EXPECT_TRUE(lit_pixels().empty()) << size;
  }
  // The largest size still draws a line that fits: one narrow letter at 3,000 is some 10 MiB.
  static constexpr auto kDot = arscii::encode(u8".");
  ::testing::internal::CaptureStderr();
  draw_text(kDot.c_str(), 0, -3000, 3000, 0, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The box of a line: its advances and the main font's ascent and descent, as the layout gives them.
TEST_F(DrawText, SizeIsTheBoxOfTheLaidOutLine) {
  static constexpr auto kArabic = arscii::encode(u8"مرحبا بالعالم");
  static constexpr auto kMixed = arscii::encode(u8"النقاط: ١٢٣ (ٱلأول)");
  static constexpr auto kDot = arscii::encode(u8".");
  for (const char *words : {kArabic.c_str(), kMixed.c_str(), kDot.c_str(), "   "})
    for (const int32_t size : {12, 24, 61}) {
      const graphics::ShapedLine shaped = graphics::shape_text_line(getArscii(words), size);
      int32_t w = -1, h = -1;
      ASSERT_EQ(draw_text_size(words, size, &w, &h), 0) << words << " " << size;
      EXPECT_EQ(w, shaped.width >> 6) << words << " " << size;
      EXPECT_EQ(h, shaped.ascent + shaped.descent) << words << " " << size;
      EXPECT_GT(w, 0);
    }
}

// A line drawn at x = right - w ends at right: its ink reaches right within the letters' own side bearings and
// never passes it by more; centred, it stands as far from either edge. Nothing is drawn by measuring.
TEST_F(DrawText, SizeRightAlignsAndCentresArabic) {
  static constexpr auto kLine = arscii::encode(u8"السلام عليكم");
  constexpr int kRight = 700, kSize = 40, kSlack = 3;
  int32_t w = 0, h = 0;
  ASSERT_EQ(draw_text_size(kLine.c_str(), kSize, &w, &h), 0);
  EXPECT_TRUE(lit_pixels().empty());
  const auto span = [](const PixelSet &ink) {
    int left = kWidth, right = -1, top = kHeight, bottom = -1;  // of the ink
    for (const auto &[x, y] : ink) {
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return std::array<int, 4>{left, right, top, bottom};
  };
  draw_text(kLine.c_str(), kRight - w, 100, kSize, 0, 0);
  const auto [left, right, top, bottom] = span(lit_pixels());
  EXPECT_LE(right, kRight - 1 + kSlack);
  EXPECT_GE(right, kRight - 1 - kSlack);
  EXPECT_GE(left, kRight - w - kSlack);
  EXPECT_LT(top, 100 + h);  // the Arabic font's tails may reach below the main font's descent
  EXPECT_GT(bottom, 100);
  wipe();
  draw_text(kLine.c_str(), (kWidth - w) / 2, 300, kSize, 0, 0);
  const auto centred = span(lit_pixels());
  EXPECT_NEAR(centred[0], kWidth - 1 - centred[1], 2 * kSlack) << "as far from either edge";
}

// Nothing to measure is 0 x 0, whatever the font library's state; either place may be left out.
TEST_F(DrawText, SizeOfNothingIsZeroAndEitherPlaceMayBeNull) {
  for (const char *words : {"", static_cast<const char *>(nullptr)}) {
    int32_t w = 9, h = 9;
    EXPECT_EQ(draw_text_size(words, 24, &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
  }
  static constexpr auto kWord = arscii::encode(u8"سلام");
  int32_t w = 0, h = 0;
  ASSERT_EQ(draw_text_size(kWord.c_str(), 24, &w, &h), 0);
  int32_t only = 0;
  EXPECT_EQ(draw_text_size(kWord.c_str(), 24, &only, nullptr), 0);
  EXPECT_EQ(only, w);
  EXPECT_EQ(draw_text_size(kWord.c_str(), 24, nullptr, &only), 0);
  EXPECT_EQ(only, h);
  EXPECT_EQ(draw_text_size(kWord.c_str(), 24, nullptr, nullptr), 0);
}

// Sizes below 1 are refused with a reason; sizes and lines past draw_text's limits with its text message and the
// same reason; each measures 0 x 0 and draws nothing.
TEST_F(DrawText, SizesPastTheLimitsAreRefusedWhenMeasured) {
  static constexpr auto kShort = arscii::encode(u8"السلام عليكم ي");
  static const std::string kLong(127, kShort.c_str()[0]);
  static const std::string kTooLarge = "لا يمكن رسم النص : السطر اكبر من المسموح\n";
  const struct {
    const char *words;
    int32_t size;
    std::string said;
  } kCases[] = {
      {kShort.c_str(), 0, "reason: text size 0 is below the smallest, 1\n"},
      {kShort.c_str(), -12, "reason: text size -12 is below the smallest, 1\n"},
      {kShort.c_str(), 16385, kTooLarge + "reason: text size 16385 is above the largest, 16384\n"},
      {kShort.c_str(), INT32_MAX, kTooLarge + "reason: text size 2147483647 is above the largest, 16384\n"},
      {kLong.c_str(), 1000, kTooLarge + "reason: the line would be "},
  };
  for (const auto &c : kCases) {
    int32_t w = 7, h = 7;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(draw_text_size(c.words, c.size, &w, &h), -1) << c.size;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.substr(0, c.said.size()), c.said) << c.size;
    EXPECT_EQ(w, 0) << c.size;
    EXPECT_EQ(h, 0) << c.size;
  }
  EXPECT_TRUE(lit_pixels().empty());
}

// A line measured and then drawn is shaped once, when measured, and shows the same pixels as one drawn alone;
// a line drawn before is measured without shaping. Measuring another line in between, or choosing another colour,
// costs a second shaping at most, never other pixels.
TEST_F(DrawText, MeasuringThenDrawingShapesTheLineOnce) {
  static constexpr auto kLine = arscii::encode(u8"النقاط: ١٢٣");
  static constexpr auto kOther = arscii::encode(u8"في المكتبة");
  draw_text(kLine.c_str(), 40, 40, 30, 0, 0);
  const PixelSet alone = lit_pixels();
  g_pango_quit();
  g_init_pango();
  wipe();

  int32_t w = 0, h = 0;
  pieces_shaped = 0;
  ASSERT_EQ(draw_text_size(kLine.c_str(), 30, &w, &h), 0);
  const int measuring = pieces_shaped;
  EXPECT_GT(measuring, 0);
  draw_text(kLine.c_str(), 40, 40, 30, 0, 0);
  EXPECT_EQ(pieces_shaped, measuring) << "drawing shaped the measured line again";
  EXPECT_EQ(lit_pixels(), alone);
  ASSERT_EQ(draw_text_size(kLine.c_str(), 30, &w, &h), 0);
  EXPECT_EQ(pieces_shaped, measuring) << "a line drawn before was shaped to be measured";

  g_pango_quit();
  g_init_pango();
  wipe();
  ASSERT_EQ(draw_text_size(kLine.c_str(), 30, &w, &h), 0);
  ASSERT_EQ(draw_text_size(kOther.c_str(), 30, &w, &h), 0);
  g_color(255, 255, 254, 255);
  draw_text(kLine.c_str(), 40, 40, 30, 0, 0);
  EXPECT_EQ(lit_pixels(), alone);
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
  EXPECT_EQ(lit_pixels(), rows_of(
                              kHeight - 15, kHeight - 5, [](int) { return 5; }, [](int) { return 24; }));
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
