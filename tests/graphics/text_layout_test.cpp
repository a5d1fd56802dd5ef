// text_layout_test.cpp - bidirectional runs, their order on screen, fonts taking turns, and the one surface of a line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arscii/graphics_sdl.h"
#include "ink.hpp"
#include "text_fonts.hpp"
#include "text_layout.hpp"
#include "painted_line.hpp"
#include "text_render.hpp"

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
  for (const graphics::TextRun &r : graphics::layout_text_line(text).runs) {
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(r.script), tag);
    out.push_back({std::string(text + r.start, static_cast<size_t>(r.length)), r.level, tag});
  }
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
        LineCase{"ArabicNumberLatin",
                 "مرحبا 123 abc",
                 {{"abc", 2, "Latn"}, {" ", 1, "Arab"}, {"123", 2, "Arab"}, {"مرحبا ", 1, "Arab"}}},
        LineCase{"ArabicIndicDigits", "عدد ١٢٣", {{"١٢٣", 2, "Arab"}, {"عدد ", 1, "Arab"}}},
        // Leading digits do not decide the direction: the first strong letter does.
        LineCase{"LeadingNumber", "123 مرحبا", {{" مرحبا", 1, "Arab"}, {"123", 2, "Arab"}}},
        LineCase{"ArabicInsideLatin",
                 "hello مرحبا world",
                 {{"hello ", 0, "Latn"}, {"مرحبا", 1, "Arab"}, {" ", 0, "Arab"}, {"world", 0, "Latn"}}},
        // Trailing white space goes back to the paragraph level.
        LineCase{"TrailingSpace", "abc مرحبا  ", {{"abc ", 0, "Latn"}, {"مرحبا", 1, "Arab"}, {"  ", 0, "Arab"}}},
        // Brackets around a Latin word in a right-to-left line keep the line's direction.
        LineCase{"Brackets", "مرحبا (abc)", {{")", 1, "Latn"}, {"abc", 2, "Latn"}, {"مرحبا (", 1, "Arab"}}},
        LineCase{"NoLetters", "12 + 3", {{"12 + 3", 0, "Zyyy"}}},
        // Nothing right to left, with marks, joiners, numbers, signs, a left-to-right mark and a line break: one run
        // at level 0, as the bidirectional algorithm finds it.
        LineCase{"LeftToRightOnly",
                 "x 5\u0331 (a\u200Db) 12.5% \u200E!\n+",
                 {{"x 5\u0331 (a\u200Db) 12.5% \u200E!\n+", 0, "Latn"}}},
        // Script_Extensions: the Arabic comma after a Latin word and a bracket is Arabic (its extensions hold no
        // Latin), and the space after it goes with it; so is the Arabic question mark ending a Latin word in an
        // Arabic line. With no Arabic text in the line it keeps the Latin of the word it follows.
        LineCase{"ArabicCommaAfterLatin",
                 "مع HarfBuzz)، ثم",
                 {{"، ثم", 1, "Arab"}, {")", 1, "Latn"}, {"HarfBuzz", 2, "Latn"}, {"مع ", 1, "Arab"}}},
        LineCase{"ArabicQuestionMarkAfterLatin",
                 "ما HarfBuzz؟",
                 {{"؟", 1, "Arab"}, {"HarfBuzz", 2, "Latn"}, {"ما ", 1, "Arab"}}},
        LineCase{
            "ArabicQuestionMarkAmongLatin", "what؟ abc", {{"what", 0, "Latn"}, {"؟", 1, "Latn"}, {" abc", 0, "Latn"}}},
        LineCase{"Empty", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Broken UTF-8 still lays out, every byte in exactly one run, no byte read past the end.
TEST(TextLayout, BrokenUtf8IsCoveredByteForByte) {
  for (const char *text : {"\xE0\x80", "a\xF0", "\xD9\x85\xFF\xD8\xB1", "\xED\xA0\x80 abc", "\xC0\xAF"}) {
    int32_t covered = 0;
    for (const graphics::TextRun &r : graphics::layout_text_line(text).runs) covered += r.length;
    EXPECT_EQ(covered, static_cast<int32_t>(std::strlen(text))) << text;
  }
}

// Where another font may take over: between words and around what is no part of one, never before a mark.
struct CutCase {
  const char *name;
  const char *text;
  std::vector<std::string> parts;  // the text cut at every place a font may change
};

void PrintTo(const CutCase &c, std::ostream *os) { *os << c.name; }

class FontCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(FontCuts, FallBetweenWordsOnly) {
  const CutCase &c = GetParam();
  const std::vector<graphics::TextChar> chars = graphics::layout_text_line(c.text).chars;
  std::vector<std::string> parts;
  for (size_t k = 0; k < chars.size(); ++k) {
    if (chars[k].font_may_change || parts.empty()) parts.emplace_back();
    const int32_t end = k + 1 < chars.size() ? chars[k + 1].start : static_cast<int32_t>(std::strlen(c.text));
    parts.back().append(c.text + chars[k].start, static_cast<size_t>(end - chars[k].start));
  }
  EXPECT_EQ(parts, c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FontCuts,
    ::testing::Values(CutCase{"LatinWords", "SDL2 (x)", {"SDL2", " ", "(", "x", ")"}},
                      // The alef wasla joins no letter after it, yet its word stays whole.
                      CutCase{"ArabicWords", "ٱسم (ٱلأول)", {"ٱسم", " ", "(", "ٱلأول", ")"}},
                      CutCase{"MarksAfterDigitsAndBrackets",
                              "5\u0331 (3)\u0332 ]\u0333",
                              {"5\u0331", " ", "(", "3", ")\u0332", " ", "]\u0333"}},
                      CutCase{"JoinersAndTatweel", "ب\u200Dـب ب\u200Cب", {"ب\u200Dـب", " ", "ب\u200Cب"}},
                      CutCase{"MixedDigits", "٢٠abc 12", {"٢٠abc", " ", "12"}}),
    [](const auto &info) { return std::string(info.param.name); });

constexpr int kSize = 32;

class RenderedLine : public ::testing::Test {
 protected:
  void SetUp() override { g_init_pango(); }
  void TearDown() override {
    for (SDL_Surface *s : surfaces) SDL_FreeSurface(s);
    for (TTF_Font *f : fonts) TTF_CloseFont(f);
    g_pango_quit();
  }
  PaintedLine line(const char *text, int size = kSize) {
    const PaintedLine drawn = painted_line(text, size, SDL_Color{200, 100, 50, 255});
    surfaces.push_back(drawn.surface);
    return drawn;
  }
  // The font the runtime draws the character at that byte with, opened by SDL2_ttf.
  TTF_Font *font_of(const char *text, size_t at, int size = kSize) {
    for (const graphics::FontPiece &p : graphics::shape_text_line(text, size).pieces)
      if (static_cast<int32_t>(at) >= p.start && static_cast<int32_t>(at) < p.start + p.length) {
        fonts.push_back(open_font(p.font->path.c_str(), size));
        return fonts.back();
      }
    return nullptr;
  }
  // A piece of the line rendered alone by SDL2_ttf in the font the runtime chose for it.
  SDL_Surface *alone(const char *text, const char *piece, TTF_Direction direction, const char *script,
                     int size = kSize) {
    TTF_Font *font = font_of(text, std::strstr(text, piece) - text, size);
    surfaces.push_back(font != nullptr ? render_alone(font, piece, direction, script) : nullptr);
    return surfaces.back();
  }
  // Where the piece, set on the line's baseline, starts: its pen's column from the line's start, -1000 when it
  // stands nowhere on the baseline. SDL2_ttf puts the font's ascent at the top of a piece that rises no higher.
  int place_of(const PaintedLine &drawn, const char *text, const char *piece, TTF_Direction direction,
               const char *script) {
    SDL_Surface *ink = alone(text, piece, direction, script);
    const int baseline = drawn.y + graphics::shape_text_line(text, kSize).ascent;
    const int ascent = TTF_FontAscent(fonts.back());
    for (auto [x, y] : places_of(ink, drawn.surface))
      if (y + ascent == baseline) return x - drawn.x;
    return -1000;
  }
  std::vector<SDL_Surface *> surfaces;
  std::vector<TTF_Font *> fonts;
};

// Joined letters are narrower than the same letters standing alone; the line is the shaped word, as SDL2_ttf
// draws it in the same font, on the baseline of the main font's ascent.
TEST_F(RenderedLine, ArabicLettersAreJoined) {
  const char *word = "سلام";
  TTF_Font *font = font_of(word, 0);
  ASSERT_NE(font, nullptr);
  int shaped = 0, isolated = 0, w = 0;
  TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
  TTF_SetFontScriptName(font, "Arab");
  TTF_SizeUTF8(font, word, &shaped, nullptr);
  for (const char *letter : {"س", "ل", "ا", "م"}) isolated += (TTF_SizeUTF8(font, letter, &w, nullptr), w);
  EXPECT_NE(shaped, isolated);
  const PaintedLine drawn = line(word);
  ASSERT_NE(drawn.surface, nullptr);
  EXPECT_EQ(place_of(drawn, word, word, TTF_DIRECTION_RTL, "Arab"), 0);
  EXPECT_EQ(graphics::shape_text_line(word, kSize).width >> 6, shaped);
}

// The runtime's painter sets ink pixels to the colour and leaves every other pixel transparent.
TEST_F(RenderedLine, OneColourOnTransparent) {
  SDL_Surface *s = line("مرحبا abc").surface;
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
  int inked = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 pixel = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(s->pixels) + y * s->pitch)[x];
      inked += pixel != 0;
      ASSERT_TRUE(pixel == 0 || pixel == 0xFFC86432u) << x << ", " << y;
    }
  EXPECT_GT(inked, 0);
}

// The box is the main font's: its ascent above the baseline and its descent below, as SDL2_ttf measures them.
TEST_F(RenderedLine, BoxAndBaselineComeFromTheMainFont) {
  TTF_Font *main = open_font(font_file_name, kSize);
  ASSERT_NE(main, nullptr);
  fonts.push_back(main);
  for (const char *text : {"abc", "مرحبا", "ٱ", "l أ"}) {
    const graphics::ShapedLine shaped = graphics::shape_text_line(text, kSize);
    EXPECT_EQ(shaped.ascent, TTF_FontAscent(main)) << text;
    EXPECT_EQ(shaped.descent, -TTF_FontDescent(main)) << text;
  }
}

// In a right-to-left line the Latin word stands leftmost, the Arabic word rightmost, the number between, each
// run where the advances before it end.
TEST_F(RenderedLine, RunsStandInVisualOrderAtTheirAdvances) {
  const char *text = "مرحبا 123 abc";
  const PaintedLine drawn = line(text);
  ASSERT_NE(drawn.surface, nullptr);
  const int latin = place_of(drawn, text, "abc", TTF_DIRECTION_LTR, "Latn");
  const int number = place_of(drawn, text, "123", TTF_DIRECTION_LTR, "Arab");
  const int arabic = place_of(drawn, text, "مرحبا", TTF_DIRECTION_RTL, "Arab");
  EXPECT_EQ(latin, 0);
  EXPECT_LT(latin, number);
  EXPECT_LT(number, arabic);
  // Each run starts where the advances before it end: the number at its first digit's pen, the Arabic word as
  // far from the line's end as it is wide.
  const graphics::ShapedLine shaped = graphics::shape_text_line(text, kSize);
  const int32_t one = static_cast<int32_t>(std::strstr(text, "1") - text);
  for (const graphics::PlacedGlyph &g : shaped.glyphs) {
    if (g.cluster == one) {
      EXPECT_EQ(g.x >> 6, number);
    }
  }
  EXPECT_EQ(arabic, (shaped.width - graphics::shape_text_line("مرحبا", kSize).width) >> 6);
}

// A right-to-left word reads from the right: its first letter, a thin alef, stands right of the last.
TEST_F(RenderedLine, RightToLeftWordStartsOnTheRight) {
  const char *text = "ا  م";
  const PaintedLine drawn = line(text);
  ASSERT_NE(drawn.surface, nullptr);
  EXPECT_EQ(place_of(drawn, text, "م", TTF_DIRECTION_RTL, "Arab"), 0);
  EXPECT_GT(place_of(drawn, text, "ا", TTF_DIRECTION_RTL, "Arab"), 0);
}

// Brackets in a right-to-left run are mirrored: the line shows "(abc)" left of the Arabic word.
TEST_F(RenderedLine, BracketsAreMirroredRightToLeft) {
  const char *text = "مرحبا (abc)";
  const PaintedLine drawn = line(text);
  ASSERT_NE(drawn.surface, nullptr);
  const int open = place_of(drawn, text, "(", TTF_DIRECTION_LTR, "Latn");
  const int word = place_of(drawn, text, "abc", TTF_DIRECTION_LTR, "Latn");
  const int close = place_of(drawn, text, ")", TTF_DIRECTION_LTR, "Latn");
  ASSERT_GE(open, 0);
  EXPECT_LT(open, word);
  EXPECT_LT(word, close);
}

// The ink of the glyph of the character at byte `at` alone, from its pen to its advance: its lowest row.
int lowest_ink_of_glyph(const PaintedLine &drawn, const graphics::ShapedLine &shaped, int32_t at) {
  for (const graphics::PlacedGlyph &g : shaped.glyphs)
    if (g.cluster == at) return lowest_ink(drawn.surface, drawn.x + (g.x >> 6), drawn.x + ((g.x + g.advance) >> 6));
  return -2;
}

// Latin in the main font and Arabic in a font of another ascent stand on the one baseline: letters that end on
// it end on the row above the main font's ascent below the box's top, alef with hamza (taller) too.
TEST_F(RenderedLine, FontsShareOneBaseline) {
  const char *text = "l ا أ";
  const PaintedLine drawn = line(text);
  ASSERT_NE(drawn.surface, nullptr);
  const graphics::ShapedLine shaped = graphics::shape_text_line(text, kSize);
  ASSERT_EQ(shaped.pieces.size(), 2u);
  ASSERT_NE(shaped.pieces[0].font->ascent, shaped.pieces[1].font->ascent) << "the fonts do not differ";
  const int last_row = drawn.y + shaped.ascent - 1;
  for (const char *letter : {"l", "ا", "أ"})
    EXPECT_EQ(lowest_ink_of_glyph(drawn, shaped, std::strstr(text, letter) - text), last_row) << letter;
}

// Ink left of a glyph's origin ("J" reaches left of its pen) is drawn, outside the box, and moves nothing.
TEST_F(RenderedLine, OverhangingInkIsDrawnWhereItFalls) {
  const char *text = "Jaj";
  TTF_Font *font = font_of(text, 0);
  int min_x = 0, advance = 0;
  ASSERT_EQ(TTF_GlyphMetrics32(font, 'J', &min_x, nullptr, nullptr, nullptr, &advance), 0);
  if (min_x >= 0) GTEST_SKIP() << "J does not reach left of its origin in this font";
  const PaintedLine drawn = line(text);
  ASSERT_NE(drawn.surface, nullptr);
  EXPECT_EQ(drawn.x, -min_x);
  EXPECT_GT(lowest_ink(drawn.surface, 0, drawn.x), 0);
  const graphics::ShapedLine shaped = graphics::shape_text_line(text, kSize);
  ASSERT_EQ(shaped.glyphs.size(), 3u);
  EXPECT_EQ(shaped.glyphs[0].advance, advance * 64);
  EXPECT_EQ(place_of(drawn, text, "aj", TTF_DIRECTION_LTR, "Latn"), shaped.glyphs[1].x >> 6);
}

// A combining mark after a digit or a bracket takes no room of its own and moves nothing else: the line with it
// is as wide as without it (in the same fonts) and holds all of the other's ink at the same places.
TEST_F(RenderedLine, MarksAfterDigitsAndBracketsTakeNoRoom) {
  const std::pair<const char *, const char *> lines[] = {{"x 5\u0331", "x 5"},
                                                         {"(3)\u0332", "(3)"},
                                                         {"[7]\u0333", "[7]"},
                                                         {"و (3)\u0332 و", "و (3) و"},
                                                         {"الرقم [7]\u0333", "الرقم [7]"},
                                                         {"x 12\u0331 y", "x 12 y"}};
  for (auto [marked, bare] : lines) {
    const PaintedLine with = line(marked), without = line(bare);
    ASSERT_NE(with.surface, nullptr);
    EXPECT_EQ(graphics::shape_text_line(marked, kSize).width, graphics::shape_text_line(bare, kSize).width) << marked;
    for (int y = 0; y < without.surface->h; ++y)
      for (int x = 0; x < without.surface->w; ++x) {
        if (is_ink(without.surface, x, y)) {
          ASSERT_TRUE(is_ink(with.surface, x - without.x + with.x, y - without.y + with.y)) << marked;
        }
      }
  }
}

// The glyphs are those SDL2_ttf draws: a run in one font, kerned or with marks, matches its rendering there.
TEST_F(RenderedLine, GlyphsAreDrawnAsSdlTtfDrawsThem) {
  const std::tuple<const char *, TTF_Direction, const char *> runs[] = {{"AVAToWa LTAY", TTF_DIRECTION_LTR, "Latn"},
                                                                        {"أهلاً وسهلاً", TTF_DIRECTION_RTL, "Arab"},
                                                                        {"ٱلسلام عليكم", TTF_DIRECTION_RTL, "Arab"}};
  for (int size : {12, 24, 32})
    for (auto [text, direction, script] : runs) {
      const PaintedLine drawn = line(text, size);
      ASSERT_NE(drawn.surface, nullptr);
      SDL_Surface *ink = alone(text, text, direction, script, size);
      EXPECT_FALSE(places_of(ink, drawn.surface).empty()) << text << " at " << size;
    }
}

// What a run shows, in the order it stands: each glyph's font, index and pen from the run's first glyph, leaving out
// the glyphs of the bytes [skip, skip + skipped), which another text has not.
struct RunGlyph {
  std::string font;
  uint32_t index;
  int32_t x, y;
  bool operator==(const RunGlyph &) const = default;
};

void PrintTo(const RunGlyph &g, std::ostream *os) {
  *os << g.font << " glyph " << g.index << " at " << g.x << ", " << g.y;
}

std::vector<RunGlyph> run_glyphs(const graphics::ShapedLine &shaped, int32_t from, int32_t to, int32_t skip,
                                 int32_t skipped) {
  std::vector<RunGlyph> out;
  int32_t first = 0;
  for (const graphics::PlacedGlyph &g : shaped.glyphs) {
    if (g.cluster < from || g.cluster >= to || (g.cluster >= skip && g.cluster < skip + skipped)) continue;
    if (out.empty()) first = g.x;
    out.push_back({g.font->path, g.index, g.x - first, g.y});
  }
  return out;
}

// A direction mark is no word: with only spaces and brackets about it, the run is drawn like the same run without
// the mark, in the first font that has all of it (the Arabic font has no brackets, so it is not that one).
TEST_F(RenderedLine, DirectionMarkIsNoWord) {
  const std::string marked = "اخترع توماس ألفا إديسون (Thomas Alva Edison) \u200F (1847-1931)، المصباح الكهربائي";
  const std::string run = ") \u200F (", mark = "\u200F";
  const auto from = static_cast<int32_t>(marked.find(run)), at = static_cast<int32_t>(marked.find(mark));
  std::string bare = marked;
  bare.erase(static_cast<size_t>(at), mark.size());
  bool run_alone = false;  // the mark's run holds the brackets, the spaces and the mark, and nothing else
  for (const graphics::TextRun &r : graphics::layout_text_line(marked.c_str()).runs)
    run_alone |= marked.compare(static_cast<size_t>(r.start), static_cast<size_t>(r.length), run) == 0;
  ASSERT_TRUE(run_alone);
  for (int size : {16, 24, 32}) {
    const graphics::ShapedLine with = graphics::shape_text_line(marked.c_str(), size);
    const graphics::ShapedLine without = graphics::shape_text_line(bare.c_str(), size);
    const std::vector<RunGlyph> shown =
        run_glyphs(with, from, from + static_cast<int32_t>(run.size()), at, static_cast<int32_t>(mark.size()));
    ASSERT_EQ(shown.size(), 4u) << size;
    EXPECT_EQ(shown, run_glyphs(without, from, from + static_cast<int32_t>(run.size() - mark.size()), 0, 0)) << size;
    EXPECT_EQ(shown.front().font, font_file_name) << size;
  }
}

TEST_F(RenderedLine, NothingOfWidthGivesNoSurface) {
  EXPECT_EQ(line("").surface, nullptr);
  EXPECT_EQ(line("\u200D").surface, nullptr);
  EXPECT_EQ(line("abc", 0).surface, nullptr);
}

// Each piece is shaped as HarfBuzz shapes it alone with the whole line around it, whether shaped now or its glyphs
// kept from an earlier line, as punctuation's are: lines of Arabic and Latin words, punctuation, marks, joiners and
// digits, each shaped after all those before it, at two sizes.
TEST_F(RenderedLine, EveryPieceIsWhatHarfBuzzMakesOfItInItsLine) {
  const char *const kParts[] = {"ب",  "مع", "ٱل",     "لا",     "فيه",    "x",  "Jaj", "(",      ")",      "«",     "»",
                                "\"", "؟",  "?",      "!",      "[",      "]",  "/",   "%",      " ",      " ",     "،",
                                ":",  "ـ",  "\u064E", "\u0651", "\u0670", "١٢", "7",   "\u200D", "\u200C", "\u200F"};
  hb_buffer_t *buffer = hb_buffer_create();
  std::mt19937 random(31);
  for (int n = 0; n < 800 && !HasFailure(); ++n) {
    std::string text;
    for (size_t k = 1 + random() % 12; k > 0; --k) text += kParts[random() % std::size(kParts)];
    const int size = n % 2 ? 16 : 24;
    SCOPED_TRACE(text + " at " + std::to_string(size));
    const graphics::ShapedLine ours = graphics::shape_text_line(text.c_str(), size);
    const std::vector<graphics::TextRun> runs = graphics::layout_text_line(text.c_str()).runs;
    for (const graphics::FontPiece &p : ours.pieces) {
      const auto run = std::find_if(runs.begin(), runs.end(), [&](const graphics::TextRun &r) {
        return p.start >= r.start && p.start < r.start + r.length;
      });
      ASSERT_NE(run, runs.end());
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf8(buffer, text.c_str(), static_cast<int>(text.size()), static_cast<unsigned>(p.start), p.length);
      hb_buffer_set_direction(buffer, run->level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, run->script);
      hb_buffer_set_flags(buffer,
                          static_cast<hb_buffer_flags_t>(
                              (p.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                              (p.start + p.length == static_cast<int32_t>(text.size()) ? HB_BUFFER_FLAG_EOT : 0)));
      hb_shape(p.font->shaper, buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t *position = hb_buffer_get_glyph_positions(buffer, nullptr);
      std::vector<graphics::PlacedGlyph> piece;
      for (const graphics::PlacedGlyph &g : ours.glyphs)
        if (g.font == p.font && g.cluster >= p.start && g.cluster < p.start + p.length) piece.push_back(g);
      ASSERT_EQ(piece.size(), count) << "piece at byte " << p.start;
      for (unsigned k = 0, pen = piece.empty() ? 0 : piece[0].x - position[0].x_offset; k < count; ++k) {
        EXPECT_EQ(piece[k].index, info[k].codepoint) << "glyph " << k << " of the piece at byte " << p.start;
        EXPECT_EQ(piece[k].cluster, static_cast<int32_t>(info[k].cluster));
        EXPECT_EQ(piece[k].x, static_cast<int32_t>(pen) + position[k].x_offset);
        EXPECT_EQ(piece[k].y, position[k].y_offset);
        EXPECT_EQ(piece[k].advance, position[k].x_advance);
        pen += position[k].x_advance;
      }
    }
  }
  hb_buffer_destroy(buffer);
}

}  // namespace
