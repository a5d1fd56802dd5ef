// text_letters_test.cpp - every letter of the letter code is drawn with a glyph of its own, never the empty box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "ink.hpp"
#include "text_fonts.hpp"
#include "painted_line.hpp"
#include "text_render.hpp"

namespace {

constexpr int kSize = 24;
constexpr uint32_t kNoFontHasThis = 0xE000;  // a private-use character: every font shows its empty box

// The ink of a surface as rows of 0 and 1 cut to its inked rectangle: the shape, wherever it stands.
std::vector<std::string> shape_of(const SDL_Surface *s) {
  int left = s->w, top = s->h, right = -1, bottom = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (is_ink(s, x, y))
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    rows.emplace_back();
    for (int x = left; x <= right; ++x) rows.back() += is_ink(s, x, y) ? '1' : '0';
  }
  return rows;
}

class Letters : public ::testing::Test {
 protected:
  void SetUp() override { g_init_pango(); }
  void TearDown() override { g_pango_quit(); }
};

// Each of the 94 letters, alone as a program would draw it: the font the runtime chose has it, every glyph
// drawn for it is a real one, and what is drawn is not that font's box for a missing character.
TEST_F(Letters, EachIsDrawnWithAGlyphOfItsOwn) {
  for (int i = 0; i < arscii::kLetterCount; ++i) {
    const char letter[2] = {static_cast<char>(arscii::kFirstLetterByte + i), '\0'};
    const std::string shown = getArscii(letter);
    const uint32_t code = arscii::kCodePoints[i];
    SCOPED_TRACE("letter '" + std::string(letter) + "', U+" + std::to_string(code) + " " + shown);

    const graphics::ShapedLine shaped = graphics::shape_text_line(shown.c_str(), kSize);
    ASSERT_EQ(shaped.pieces.size(), 1u);
    ASSERT_FALSE(shaped.glyphs.empty());
    for (const graphics::PlacedGlyph &g : shaped.glyphs) EXPECT_NE(g.index, 0u) << "the glyph for a missing character";

    TTF_Font *font = open_font(shaped.pieces[0].font->path.c_str(), kSize);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, code));
    SDL_Surface *box = TTF_RenderGlyph32_Solid(font, kNoFontHasThis, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(box, nullptr);
    const PaintedLine drawn = painted_line(shown.c_str(), kSize, SDL_Color{1, 2, 3, 255});
    ASSERT_NE(drawn.surface, nullptr);
    const std::vector<std::string> ink = shape_of(drawn.surface);
    EXPECT_FALSE(ink.empty());
    EXPECT_NE(ink, shape_of(box));
    SDL_FreeSurface(drawn.surface);
    SDL_FreeSurface(box);
    TTF_CloseFont(font);
  }
}

// The alef wasla, which the main font lacks, comes from the Arabic font, with its whole word.
TEST_F(Letters, AlefWaslaTakesItsWordToTheArabicFont) {
  const char *text = "ٱسم البرنامج";
  const graphics::ShapedLine shaped = graphics::shape_text_line(text, kSize);
  ASSERT_EQ(shaped.pieces.size(), 1u);
  EXPECT_NE(shaped.pieces[0].font->path, font_file_name);
  EXPECT_NE(FT_Get_Char_Index(shaped.pieces[0].font->face, 0x0671), 0u);
}

// The Arabic comma after a Latin word and a bracket is drawn with the Arabic font of the chain, as after an Arabic
// word, at every size: its Script_Extensions make it Arabic, not Latin. The bracket stays with the main font.
TEST_F(Letters, ArabicCommaAfterALatinWordTakesTheArabicFont) {
  const char *text = "نرسم النص بمكتبة SDL2 (مع HarfBuzz)، ثم نعرضه";
  const size_t comma = std::strstr(text, "،") - text, bracket = std::strstr(text, ")") - text;
  for (int size : {16, 24, 32}) {
    SCOPED_TRACE(size);
    const graphics::ShapedLine shaped = graphics::shape_text_line(text, size);
    auto font_at = [&](size_t at) -> const graphics::Font * {
      for (const graphics::FontPiece &p : shaped.pieces)
        if (static_cast<int32_t>(at) >= p.start && static_cast<int32_t>(at) < p.start + p.length) return p.font;
      return nullptr;
    };
    const graphics::FontChain chain = graphics::fonts_at(size);
    ASSERT_GE(chain.fonts.size(), 2u) << "the chain has no font before the main one";
    EXPECT_EQ(font_at(comma), chain.fonts.front()) << font_at(comma)->path;
    EXPECT_EQ(font_at(bracket), chain.main);
  }
}

}  // namespace
