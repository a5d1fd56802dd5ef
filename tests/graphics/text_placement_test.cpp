// text_placement_test.cpp - where the runtime sets each glyph of a line, against libraqm's layout of the same line.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include <raqm.h>

#include "arscii/graphics_sdl.h"
#include "text_fonts.hpp"
#include "text_render.hpp"

namespace {

// One line to lay out, with the name that the parameter printer and the generated test names use.
struct PlacementCase {
  const char *name;
  const char *text;
};

// Prints only the case's name in failure messages, so the line's bytes are not dumped.
void PrintTo(const PlacementCase &c, std::ostream *os) { *os << c.name; }

// libraqm lays the line out on its own: FriBidi for the order, its own script runs, HarfBuzz for the glyphs, with
// the same font files at the same size for the same characters and the same hinted outlines.
class Placement : public ::testing::TestWithParam<std::tuple<PlacementCase, int>> {
 protected:
  void SetUp() override {
    g_init_pango();
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
  }
  void TearDown() override {
    for (auto &[path, face] : faces) FT_Done_Face(face);
    FT_Done_FreeType(library);
    g_pango_quit();
  }
  // Keeps one FT_Face per font path. faces[path] inserts a null entry on first lookup, so the face
  // is opened and sized only once. The size is given in 26.6 points at the default resolution: 24
  // becomes 1536.
  FT_Face face_of(const std::string &path, int size) {
    FT_Face &face = faces[path];
    if (face == nullptr && FT_New_Face(library, path.c_str(), 0, &face) == 0)
      FT_Set_Char_Size(face, 0, size * 64, 0, 0);
    return face;
  }
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> faces;
};

TEST_P(Placement, PensAreLibraqms) {
  const auto &[c, size] = GetParam();
  const graphics::ShapedLine ours = graphics::shape_text_line(c.text, size);
  ASSERT_FALSE(ours.glyphs.empty());

  raqm_t *rq = raqm_create();
  ASSERT_TRUE(raqm_set_text_utf8(rq, c.text, std::strlen(c.text)));
  ASSERT_TRUE(raqm_set_par_direction(rq, RAQM_DIRECTION_DEFAULT));
  // Each font piece of our layout goes to libraqm for the same byte range. Both layouts then shape
  // with the same faces, so what is compared is placement, not the choice of font.
  for (const graphics::FontPiece &p : ours.pieces)
    ASSERT_TRUE(raqm_set_freetype_face_range(rq, face_of(p.font->path, size), p.start, p.length));
  // Normal hinted loading, so libraqm's advances come from the same hinted outlines.
  ASSERT_TRUE(raqm_set_freetype_load_flags(rq, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL));
  ASSERT_TRUE(raqm_layout(rq));
  size_t count = 0;
  const raqm_glyph_t *theirs = raqm_get_glyphs(rq, &count);

  // Our glyphs and libraqm's are compared index by index. The counts must match before that walk
  // can read theirs[k] for every k.
  ASSERT_EQ(ours.glyphs.size(), count);
  // pen sums libraqm's advances, since our x is absolute and libraqm's x_offset is relative to the
  // pen. With advances 640 and 512, the third glyph's x must be 1152 plus its offset.
  int pen = 0;  // 26.6, left to right
  for (size_t k = 0; k < count; ++k) {
    const graphics::PlacedGlyph &g = ours.glyphs[k];
    SCOPED_TRACE("glyph " + std::to_string(k) + " of byte " + std::to_string(theirs[k].cluster));
    EXPECT_EQ(g.index, theirs[k].index);
    EXPECT_EQ(g.cluster, static_cast<int32_t>(theirs[k].cluster));
    // The same path always yields the same cached FT_Face, so comparing pointers checks the font.
    EXPECT_EQ(theirs[k].ftface, face_of(g.font->path, size));
    EXPECT_EQ(g.x, pen + theirs[k].x_offset);
    EXPECT_EQ(g.y, theirs[k].y_offset);
    EXPECT_EQ(g.advance, theirs[k].x_advance);
    pen += theirs[k].x_advance;
  }
  // The line's width must be the sum of every advance.
  EXPECT_EQ(ours.width, pen);
  raqm_destroy(rq);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Placement,
    ::testing::Combine(::testing::Values(PlacementCase{"LatinWordsInsideArabic", "نرسم النص بمكتبة SDL2 (مع HarfBuzz)"},
                                         PlacementCase{"OverhangingLatinInsideArabic", "مرحبا Jaj fjord بالعالم"},
                                         PlacementCase{"ArabicInsideLatin", "hello مرحبا world"},
                                         PlacementCase{"MacronBelowAfterDigit", "الرقم 5\u0331 هنا"},
                                         PlacementCase{"LowLineAfterBracket", "و (3)\u0332 و"},
                                         PlacementCase{"DoubleLowLineAfterBracket", "الرقم [7]\u0333"},
                                         PlacementCase{"MarksAfterDigitsAndBracketsInLatin",
                                                       "x 5\u0331 (3)\u0332 [7]\u0333 y"},
                                         PlacementCase{"MixedDigits", "العدد 2026 والعدد ١٤٤٨ و 3.5"},
                                         PlacementCase{"AlefWasla", "ٱلسلام عليكم، ٱسم البرنامج (ٱلأول)"}),
                       ::testing::Values(24, 32)),
    [](const auto &info) {
      // The test name joins the case name and the size, as in LatinWordsInsideArabicAt24.
      return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param));
    });

}  // namespace
