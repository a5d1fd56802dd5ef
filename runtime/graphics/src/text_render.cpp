// text_render.cpp - a line's runs shaped by HarfBuzz in the fonts of the chain and drawn glyph by glyph.
#include "text_render.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include <fribidi.h>

#include "text_fonts.hpp"
#include "text_layout.hpp"

namespace graphics {
namespace {

// Characters no font is asked to have, so they decide no font: controls, and what the shaper hides (joiners,
// direction marks, variation selectors, the byte order mark, tags). Sorted.
struct CodeRange {
  uint32_t first, last;
};
constexpr CodeRange kHidden[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C}, {0x180B, 0x180F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x206F}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
};

bool is_hidden(uint32_t c) {
  return std::any_of(std::begin(kHidden), std::end(kHidden),
                     [c](const CodeRange &r) { return c >= r.first && c <= r.last; });
}

bool has_all(Font &font, std::span<const TextChar> chars) {
  return std::all_of(chars.begin(), chars.end(),
                     [&](const TextChar &c) { return font_has(font, c.code) || is_hidden(c.code); });
}

// The first font with every one of the characters, null when none has them all.
Font *first_with_all(const std::vector<Font *> &fonts, std::span<const TextChar> chars) {
  auto found = std::find_if(fonts.begin(), fonts.end(), [&](Font *font) { return has_all(*font, chars); });
  return found != fonts.end() ? *found : nullptr;
}

// The characters of the text that start within [from, to).
std::span<const TextChar> chars_between(const std::vector<TextChar> &chars, int32_t from, int32_t to) {
  auto before = [](const TextChar &c, int32_t at) { return c.start < at; };
  const auto first = std::lower_bound(chars.begin(), chars.end(), from, before);
  const auto last = std::lower_bound(first, chars.end(), to, before);
  return {first, last};
}

// Appends the pieces of one run, in logical order, with the fonts that draw them. Each word with letters takes the
// first font that has all of its characters. Numbers, spaces and punctuation take the font of the nearest word
// with letters before them, else after them, else the first font with all of the run, if that font has them: a
// number amid Latin words is drawn like them, one amid Arabic words like those.
void choose_fonts(const TextRun &run, std::span<const TextChar> chars, const FontChain &chain,
                  std::vector<FontPiece> &pieces) {
  const std::vector<Font *> &fonts = chain.fonts;
  struct Stretch {  // a word, or what stands between words
    std::span<const TextChar> chars;
    bool letters;
    Font *font;
  };
  static std::vector<Stretch> stretches;  // its memory reused from run to run
  stretches.clear();
  for (size_t from = 0; from < chars.size();) {
    size_t to = from + 1;
    while (to < chars.size() && !chars[to].font_may_change) ++to;
    const std::span<const TextChar> part = chars.subspan(from, to - from);
    const bool letters = std::any_of(part.begin(), part.end(), [](const TextChar &c) { return c.letter; });
    Font *font = letters ? first_with_all(fonts, part) : nullptr;
    stretches.push_back({part, letters, letters && font == nullptr ? chain.main : font});
    from = to;
  }
  Font *near = nullptr;
  for (Stretch &s : stretches) {
    if (s.letters)
      near = s.font;
    else
      s.font = near;
  }
  near = nullptr;
  for (auto s = stretches.rbegin(); s != stretches.rend(); ++s) {
    if (s->letters)
      near = s->font;
    else if (s->font == nullptr)
      s->font = near;
  }
  Font *whole = near == nullptr ? first_with_all(fonts, chars) : nullptr;  // a run without letters
  const size_t first_piece = pieces.size();
  for (Stretch &s : stretches) {
    if (!s.letters) {
      if (s.font == nullptr) s.font = whole;
      if (s.font == nullptr || !has_all(*s.font, s.chars)) s.font = first_with_all(fonts, s.chars);
      if (s.font == nullptr) s.font = chain.main;
    }
    if (pieces.size() == first_piece || pieces.back().font != s.font)
      pieces.push_back({s.chars.front().start, 0, s.font});
  }
  // Each piece reaches to the next, the last to the end of the run.
  for (size_t k = first_piece; k < pieces.size(); ++k)
    pieces[k].length = (k + 1 < pieces.size() ? pieces[k + 1].start : run.start + run.length) - pieces[k].start;
}

// The glyphs HarfBuzz gives one piece, the whole text around it given as context so that letters join across its
// ends.
void shape_by_harfbuzz(hb_buffer_t *buffer, const char *utf8, int32_t length, const FontPiece &piece,
                       hb_direction_t direction, hb_script_t script, hb_buffer_flags_t flags,
                       std::vector<ShapedGlyph> &glyphs) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, utf8, length, static_cast<unsigned>(piece.start), piece.length);
  hb_buffer_set_direction(buffer, direction);
  hb_buffer_set_script(buffer, script);
  hb_buffer_set_flags(buffer, flags);
  hb_shape(piece.font->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t *position = hb_buffer_get_glyph_positions(buffer, nullptr);
  glyphs.clear();
  for (unsigned g = 0; g < count; ++g)
    glyphs.push_back({info[g].codepoint, static_cast<int32_t>(info[g].cluster) - piece.start, position[g].x_offset,
                      position[g].y_offset, position[g].x_advance});
}

// Punctuation between words often lacks from the words' font (brackets and quotes from an Arabic one) and comes
// again and again, a piece of its own each time, whose cost is mostly HarfBuzz's cost per call: a font keeps the
// glyphs of such pieces by direction, script, ends of the text and text, at most this many. Nothing else changes
// them. HarfBuzz (6.0) reads the text around a piece only to join Arabic letters, where a character that neither
// joins nor is a letter takes the same form whatever stands around it, and to know whether a mark starts the text,
// which the ends say. Numbers are not kept: a number that changes (a counter) would fill the store.
constexpr size_t kPiecesKept = 256;

bool is_punctuation(const TextChar &c) {
  const FriBidiJoiningType joining = fribidi_get_joining_type(c.code);
  return !c.letter && !FRIBIDI_JOINS_RIGHT(joining) && !FRIBIDI_JOINS_LEFT(joining) &&
         !FRIBIDI_IS_NUMBER(fribidi_get_bidi_type(c.code));
}

// Shapes one piece, or takes its kept glyphs, and appends them at the pen.
void shape_piece(hb_buffer_t *buffer, const char *utf8, int32_t length, const FontPiece &piece, const TextRun &run,
                 std::span<const TextChar> chars, ShapedLine &line) {
  const hb_direction_t direction = run.level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;
  unsigned flags = HB_BUFFER_FLAG_DEFAULT;
  if (piece.start == 0) flags |= HB_BUFFER_FLAG_BOT;
  if (piece.start + piece.length == length) flags |= HB_BUFFER_FLAG_EOT;
  const auto shape = [&](std::vector<ShapedGlyph> &glyphs) {
    shape_by_harfbuzz(buffer, utf8, length, piece, direction, run.script, static_cast<hb_buffer_flags_t>(flags),
                      glyphs);
  };
  static std::vector<ShapedGlyph> fresh;  // its memory reused from piece to piece
  const std::vector<ShapedGlyph> *glyphs = &fresh;
  if (std::all_of(chars.begin(), chars.end(), is_punctuation)) {
    static std::string key;  // its memory reused from piece to piece
    const uint32_t head[] = {direction, run.script, flags};
    key.assign(reinterpret_cast<const char *>(head), sizeof head).append(utf8 + piece.start, piece.length);
    auto &pieces = piece.font->pieces;
    auto known = pieces.find(key);
    if (known == pieces.end()) {
      if (pieces.size() == kPiecesKept) pieces.clear();
      known = pieces.emplace(key, std::vector<ShapedGlyph>{}).first;
      shape(known->second);
    }
    glyphs = &known->second;
  } else {
    shape(fresh);
  }
  for (const ShapedGlyph &g : *glyphs) {
    if (line.width > kWidestLine) break;
    line.glyphs.push_back(
        {piece.font, g.index, piece.start + g.cluster, line.width + g.x_offset, g.y_offset, g.x_advance});
    line.width += g.x_advance;
  }
}

// 26.6 fixed point to the pixel it falls in, counted rightwards or downwards: as SDL2_ttf sets its glyphs.
int64_t pixel_of(int32_t v) { return v >> 6; }

}  // namespace

void shape_text_line(const char *utf8, int32_t size, ShapedLine &line) {
  line.pieces.clear();
  line.glyphs.clear();
  line.width = line.ascent = line.descent = 0;
  if (utf8 == nullptr || *utf8 == '\0' || size > kLargestSide) return;
  const FontChain &chain = fonts_at(size);
  if (chain.main == nullptr) return;
  line.ascent = chain.main->ascent;
  line.descent = chain.main->descent;
  static TextLine laid_out;  // its memory reused from line to line
  layout_text_line(utf8, laid_out);
  const std::vector<TextChar> &chars = laid_out.chars;
  const auto length = static_cast<int32_t>(std::strlen(utf8));
  static hb_buffer_t *const buffer = hb_buffer_create();  // one for every line, its memory reused
  for (const TextRun &run : laid_out.runs) {
    const size_t first = line.pieces.size();
    choose_fonts(run, chars_between(chars, run.start, run.start + run.length), chain, line.pieces);
    const size_t count = line.pieces.size() - first;
    // Right to left, the run's last piece stands leftmost.
    for (size_t k = 0; k < count; ++k) {
      const FontPiece &piece = line.pieces[run.level & 1 ? first + count - 1 - k : first + k];
      shape_piece(buffer, utf8, length, piece, run, chars_between(chars, piece.start, piece.start + piece.length),
                  line);
    }
  }
}

ShapedLine shape_text_line(const char *utf8, int32_t size) {
  ShapedLine line;
  shape_text_line(utf8, size, line);
  return line;
}

LineArea area_of(const ShapedLine &line) {
  int64_t left = 0, top = -line.ascent, right = pixel_of(line.width), bottom = line.descent;
  bool ink = false;
  for (const PlacedGlyph &g : line.glyphs) {
    const Glyph &glyph = glyph_of(*g.font, g.index);
    if (glyph.ink.empty()) continue;
    ink = true;
    const int64_t x = pixel_of(g.x) + glyph.left, y = pixel_of(-g.y) - glyph.top;
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + glyph.width);
    bottom = std::max(bottom, y + glyph.height);
  }
  if (!ink && right == 0) return {0, 0, 0, 0};
  return {left, top, right - left, bottom - top};
}

bool too_large(const LineArea &area) {
  return area.width > kLargestSide || area.height > kLargestSide || area.width * area.height * 4 > kLargestLineBytes;
}

void paint_line(const ShapedLine &line, const LineArea &area, void *pixels, int pitch, uint32_t ink) {
  for (const PlacedGlyph &g : line.glyphs) {
    const Glyph &glyph = glyph_of(*g.font, g.index);
    if (glyph.ink.empty()) continue;
    const int64_t x = pixel_of(g.x) + glyph.left - area.left, y = pixel_of(-g.y) - glyph.top - area.top;
    auto *row = static_cast<uint8_t *>(pixels) + y * pitch;
    for (int r = 0; r < glyph.height; ++r, row += pitch) {
      uint32_t *to = reinterpret_cast<uint32_t *>(row) + x;
      const uint8_t *bits = glyph.ink.data() + static_cast<size_t>(r) * glyph.pitch;
      for (int b = 0; b < glyph.pitch; ++b, to += 8)
        for (uint8_t byte = bits[b]; byte != 0; byte &= static_cast<uint8_t>(byte - 1))  // its lowest bit cleared
          to[7 - std::countr_zero(byte)] = ink;
    }
  }
}

}  // namespace graphics
