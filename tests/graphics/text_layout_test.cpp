// text_layout_test.cpp - bidirectional runs, their order on screen, shaping and the one surface of a line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arscii/graphics.h"
#include "ink.hpp"
#include "text_layout.hpp"

namespace {

struct ExpectedRun {
  std::string text;
  int level;
  std::string script;
};

struct LineCase {
  const char *name;
  const char *text;
  std::vector<ExpectedRun> runs;  // left to right on screen
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

std::vector<ExpectedRun> runs_of(const char *text) {
  std::vector<ExpectedRun> out;
  for (const graphics::TextRun &r : graphics::layout_text_line(text))
    out.push_back({std::string(text + r.start, static_cast<size_t>(r.length)), r.level, r.script});
  return out;
}

class VisualRuns : public ::testing::TestWithParam<LineCase> {};

TEST_P(VisualRuns, FollowTheBidirectionalAlgorithm) {
  const LineCase &c = GetParam();
  const std::vector<ExpectedRun> got = runs_of(c.text);
  ASSERT_EQ(got.size(), c.runs.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, c.runs[i].text) << "run " << i;
    EXPECT_EQ(got[i].level, c.runs[i].level) << "run " << i;
    EXPECT_EQ(got[i].script, c.runs[i].script) << "run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VisualRuns,
    ::testing::Values(
        LineCase{"LatinOnly", "Hello, world", {{"Hello, world", 0, "Latn"}}},
        LineCase{"ArabicOnly", "مرحبا بالعالم", {{"مرحبا بالعالم", 1, "Arab"}}},
        // Digits and a Latin word inside a right-to-left line: the line reads from the right.
        LineCase{"ArabicNumberLatin", "مرحبا 123 abc",
                 {{"abc", 2, "Latn"}, {" ", 1, "Arab"}, {"123", 2, "Arab"}, {"مرحبا ", 1, "Arab"}}},
        LineCase{"ArabicIndicDigits", "عدد ١٢٣", {{"١٢٣", 2, "Arab"}, {"عدد ", 1, "Arab"}}},
        // Leading digits do not decide the direction: the first strong letter does.
        LineCase{"LeadingNumber", "123 مرحبا", {{" مرحبا", 1, "Arab"}, {"123", 2, "Arab"}}},
        LineCase{"ArabicInsideLatin", "hello مرحبا world",
                 {{"hello ", 0, "Latn"}, {"مرحبا", 1, "Arab"}, {" ", 0, "Arab"}, {"world", 0, "Latn"}}},
        // Trailing white space goes back to the paragraph level.
        LineCase{"TrailingSpace", "abc مرحبا  ", {{"abc ", 0, "Latn"}, {"مرحبا", 1, "Arab"}, {"  ", 0, "Arab"}}},
        // Brackets around a Latin word in a right-to-left line keep the line's direction.
        LineCase{"Brackets", "مرحبا (abc)", {{")", 1, "Latn"}, {"abc", 2, "Latn"}, {"مرحبا (", 1, "Arab"}}},
        LineCase{"NoLetters", "12 + 3", {{"12 + 3", 0, "Zyyy"}}},
        LineCase{"Empty", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Broken UTF-8 still lays out, every byte in exactly one run, no byte read past the end.
TEST(TextLayout, BrokenUtf8IsCoveredByteForByte) {
  for (const char *text : {"\xE0\x80", "a\xF0", "\xD9\x85\xFF\xD8\xB1", "\xED\xA0\x80 abc", "\xC0\xAF"}) {
    int32_t covered = 0;
    for (const graphics::TextRun &r : graphics::layout_text_line(text)) covered += r.length;
    EXPECT_EQ(covered, static_cast<int32_t>(std::strlen(text))) << text;
  }
}

class RenderedLine : public ::testing::Test {
 protected:
  void SetUp() override {
    font = open_runtime_font(32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
  }
  void TearDown() override {
    for (SDL_Surface *s : surfaces) SDL_FreeSurface(s);
    TTF_CloseFont(font);
    TTF_Quit();
  }
  SDL_Surface *keep(SDL_Surface *s) {
    surfaces.push_back(s);
    return s;
  }
  SDL_Surface *line(const char *text) {
    return keep(graphics::render_text_line(font, text, SDL_Color{200, 100, 50, 255}));
  }
  SDL_Surface *alone(const char *text, TTF_Direction direction, const char *script) {
    return keep(render_alone(font, text, direction, script));
  }
  int width_of(const char *text, TTF_Direction direction, const char *script) {
    int w = 0;
    TTF_SetFontDirection(font, direction);
    TTF_SetFontScriptName(font, script);
    TTF_SizeUTF8(font, text, &w, nullptr);
    return w;
  }
  // The leftmost column where the piece, rendered alone, stands inside the line; -1 when nowhere.
  int place_of(SDL_Surface *in, const char *piece, TTF_Direction direction, const char *script) {
    std::vector<int> at = columns_matching(in, alone(piece, direction, script));
    return at.empty() ? -1 : at.front();
  }
  TTF_Font *font = nullptr;
  std::vector<SDL_Surface *> surfaces;
};

// Joined letters are narrower than the same letters standing alone; the line is as wide as the shaped word.
TEST_F(RenderedLine, ArabicLettersAreJoined) {
  const char *word = "سلام";
  const int shaped = width_of(word, TTF_DIRECTION_RTL, "Arab");
  int isolated = 0;
  for (const char *letter : {"س", "ل", "ا", "م"}) isolated += width_of(letter, TTF_DIRECTION_RTL, "Arab");
  EXPECT_NE(shaped, isolated);
  SDL_Surface *s = line(word);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, shaped);
  EXPECT_EQ(columns_matching(s, alone(word, TTF_DIRECTION_RTL, "Arab")), std::vector<int>{0});
}

TEST_F(RenderedLine, OneColourKeyedPalettisedSurface) {
  SDL_Surface *s = line("مرحبا abc");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_INDEX8);
  Uint32 key = 99;
  ASSERT_EQ(SDL_GetColorKey(s, &key), 0);
  EXPECT_EQ(key, 0u);
  const SDL_Color ink = s->format->palette->colors[1];
  EXPECT_EQ((std::vector<int>{ink.r, ink.g, ink.b, ink.a}), (std::vector<int>{200, 100, 50, 255}));
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      ASSERT_LE(static_cast<const Uint8 *>(s->pixels)[y * s->pitch + x], 1);
}

// In a right-to-left line the Latin word stands leftmost, the Arabic word rightmost, the number between.
TEST_F(RenderedLine, RunsStandInVisualOrder) {
  SDL_Surface *s = line("مرحبا 123 abc");
  ASSERT_NE(s, nullptr);
  const int latin = place_of(s, "abc", TTF_DIRECTION_LTR, "Latn");
  const int number = place_of(s, "123", TTF_DIRECTION_LTR, "Latn");
  const int arabic = place_of(s, "مرحبا", TTF_DIRECTION_RTL, "Arab");
  ASSERT_GE(latin, 0);
  EXPECT_LT(latin, number);
  EXPECT_LT(number, arabic);
  EXPECT_EQ(arabic + width_of("مرحبا", TTF_DIRECTION_RTL, "Arab"), s->w);
  EXPECT_EQ(s->w, width_of("مرحبا ", TTF_DIRECTION_RTL, "Arab") + width_of("123", TTF_DIRECTION_LTR, "Latn") +
                      width_of(" ", TTF_DIRECTION_RTL, "Arab") + width_of("abc", TTF_DIRECTION_LTR, "Latn"));
}

// A right-to-left word reads from the right: its first letter, a thin alef, ends the line on the right.
TEST_F(RenderedLine, RightToLeftWordStartsOnTheRight) {
  SDL_Surface *s = line("ا  م");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(place_of(s, "ا", TTF_DIRECTION_RTL, "Arab") + width_of("ا", TTF_DIRECTION_RTL, "Arab"), s->w);
  EXPECT_EQ(place_of(s, "م", TTF_DIRECTION_RTL, "Arab"), 0);
}

// Brackets in a right-to-left run are mirrored: the line shows "(abc)" left of the Arabic word.
TEST_F(RenderedLine, BracketsAreMirroredRightToLeft) {
  SDL_Surface *s = line("مرحبا (abc)");
  ASSERT_NE(s, nullptr);
  const int open = place_of(s, "(", TTF_DIRECTION_LTR, "Latn");
  const int word = place_of(s, "abc", TTF_DIRECTION_LTR, "Latn");
  const int close = place_of(s, ")", TTF_DIRECTION_LTR, "Latn");
  ASSERT_GE(open, 0);
  EXPECT_LT(open, word);
  EXPECT_LT(word, close);
}

// A run with a letter above the font's ascent (alef with hamza) still sits on the line's one baseline.
TEST_F(RenderedLine, RunsShareOneBaseline) {
  const int plain = lowest_ink(alone("l", TTF_DIRECTION_LTR, "Latn"), 0, INT32_MAX);
  ASSERT_EQ(plain, lowest_ink(alone("ا", TTF_DIRECTION_RTL, "Arab"), 0, INT32_MAX));
  ASSERT_GT(lowest_ink(alone("أ", TTF_DIRECTION_RTL, "Arab"), 0, INT32_MAX), plain) << "no glyph rises here";

  SDL_Surface *s = line("l أ");
  ASSERT_NE(s, nullptr);
  const int split = width_of("l ", TTF_DIRECTION_LTR, "Latn");
  EXPECT_EQ(lowest_ink(s, 0, split), lowest_ink(s, split, s->w));
}

TEST_F(RenderedLine, NothingOfWidthGivesNoSurface) {
  EXPECT_EQ(line(""), nullptr);
  EXPECT_EQ(line("\u200D"), nullptr);
}

}  // namespace
