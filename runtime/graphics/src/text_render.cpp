// text_render.cpp - a line's runs shaped by HarfBuzz in the fonts of the chain and drawn glyph by glyph.
#include "text_render.hpp"

#include <algorithm>
#include <cstring>
#include <span>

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

bool has_all(const Font &font, std::span<const TextChar> chars) {
  return std::all_of(chars.begin(), chars.end(),
                     [&](const TextChar &c) { return is_hidden(c.code) || font_has(font, c.code); });
}

// The first font with every one of the characters, null when none has them all.
Font *first_with_all(const std::vector<Font *> &fonts, std::span<const TextChar> chars) {
  auto found = std::find_if(fonts.begin(), fonts.end(), [&](const Font *font) { return has_all(*font, chars); });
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
  std::vector<Stretch> stretches;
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

// Shapes one piece, the whole text around it given as context so that letters join across its ends, and
// appends its glyphs at the pen.
void shape_piece(hb_buffer_t *buffer, const char *utf8, int32_t length, const FontPiece &piece, const TextRun &run,
                 ShapedLine &line) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf8(buffer, utf8, length, static_cast<unsigned>(piece.start), piece.length);
  hb_buffer_set_direction(buffer, run.level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, run.script);
  unsigned flags = HB_BUFFER_FLAG_DEFAULT;
  if (piece.start == 0) flags |= HB_BUFFER_FLAG_BOT;
  if (piece.start + piece.length == length) flags |= HB_BUFFER_FLAG_EOT;
  hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
  hb_shape(piece.font->shaper, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t *position = hb_buffer_get_glyph_positions(buffer, nullptr);
  for (unsigned g = 0; g < count && line.width <= kWidestLine; ++g) {
    line.glyphs.push_back({piece.font, info[g].codepoint, static_cast<int32_t>(info[g].cluster),
                           line.width + position[g].x_offset, position[g].y_offset, position[g].x_advance});
    line.width += position[g].x_advance;
  }
}

// 26.6 fixed point to the pixel it falls in, counted rightwards or downwards: as SDL2_ttf sets its glyphs.
int64_t pixel_of(int32_t v) { return v >> 6; }

}  // namespace

ShapedLine shape_text_line(const char *utf8, int32_t size) {
  ShapedLine line;
  if (utf8 == nullptr || *utf8 == '\0' || size > kLargestSide) return line;
  const FontChain chain = fonts_at(size);
  if (chain.main == nullptr) return line;
  line.ascent = chain.main->ascent;
  line.descent = chain.main->descent;
  const TextLine laid_out = layout_text_line(utf8);
  const std::vector<TextChar> &chars = laid_out.chars;
  const auto length = static_cast<int32_t>(std::strlen(utf8));
  static hb_buffer_t *const buffer = hb_buffer_create();  // one for every line, its memory reused
  for (const TextRun &run : laid_out.runs) {
    const size_t first = line.pieces.size();
    choose_fonts(run, chars_between(chars, run.start, run.start + run.length), chain, line.pieces);
    const size_t count = line.pieces.size() - first;
    // Right to left, the run's last piece stands leftmost.
    for (size_t k = 0; k < count; ++k)
      shape_piece(buffer, utf8, length, line.pieces[run.level & 1 ? first + count - 1 - k : first + k], run, line);
  }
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

template <typename Pixel>
void paint_line(const ShapedLine &line, const LineArea &area, void *pixels, int pitch, Pixel ink) {
  for (const PlacedGlyph &g : line.glyphs) {
    const Glyph &glyph = glyph_of(*g.font, g.index);
    if (glyph.ink.empty()) continue;
    const int64_t x = pixel_of(g.x) + glyph.left - area.left, y = pixel_of(-g.y) - glyph.top - area.top;
    auto *row = static_cast<uint8_t *>(pixels) + y * pitch;
    for (int r = 0; r < glyph.height; ++r, row += pitch) {
      Pixel *to = reinterpret_cast<Pixel *>(row) + x;
      const uint8_t *bits = glyph.ink.data() + static_cast<size_t>(r) * glyph.pitch;
      for (int b = 0; b < glyph.pitch; ++b, to += 8)
        for (unsigned byte = bits[b], i = 0; byte != 0; byte = byte << 1 & 0xFF, ++i)
          if (byte & 0x80) to[i] = ink;
    }
  }
}

template void paint_line<uint8_t>(const ShapedLine &, const LineArea &, void *, int, uint8_t);
template void paint_line<uint32_t>(const ShapedLine &, const LineArea &, void *, int, uint32_t);

RenderedLine render_text_line(const char *utf8, int32_t size, SDL_Color colour) {
  colour = solid_text_colour(colour);
  const ShapedLine line = shape_text_line(utf8, size);
  const LineArea area = area_of(line);
  if (area.width == 0 || too_large(area)) return {nullptr, 0, 0};
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(area.width),
                                                        static_cast<int>(area.height), 8, SDL_PIXELFORMAT_INDEX8);
  if (surface == nullptr) return {nullptr, 0, 0};
  // SDL2_ttf's solid palette: the background is the colour's inverse, fully transparent.
  const SDL_Color palette[2] = {
      {static_cast<Uint8>(255 - colour.r), static_cast<Uint8>(255 - colour.g), static_cast<Uint8>(255 - colour.b), 0},
      colour};
  SDL_SetPaletteColors(surface->format->palette, palette, 0, 2);
  SDL_SetColorKey(surface, SDL_TRUE, 0);
  paint_line<uint8_t>(line, area, surface->pixels, surface->pitch, 1);
  return {surface, static_cast<int>(-area.left), static_cast<int>(-line.ascent - area.top)};
}

}  // namespace graphics
