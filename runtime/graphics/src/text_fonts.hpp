// text_fonts.hpp - the fonts text is drawn with, each opened once per size and kept until the font library ends.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace graphics {

// A glyph as 1-bit rendering draws it: one bit a pixel, set for ink, eight pixels a byte with the first in the top
// bit, each row starting on a new byte.
struct Glyph {
  int left, top;  // the bitmap's first column right of the glyph's origin, its first row above the baseline
  int width, height;
  int pitch;                 // bytes a row
  std::vector<uint8_t> ink;  // row by row; empty for a glyph without ink
};

// A glyph as the shaper set it in a piece of text, its cluster counted from the piece's first byte.
struct ShapedGlyph {
  uint32_t index;
  int32_t cluster;
  int32_t x_offset, y_offset, x_advance;
};

// One font file at one size: FreeType's face, HarfBuzz's view of the same face, and what was asked of it so far.
struct Font {
  std::string path;
  FT_Face face;
  hb_font_t *shaper;
  int ascent, descent;                  // whole pixels the font reserves above and below the baseline
  std::vector<Glyph> glyphs;            // drawn so far, in the order they were drawn
  std::vector<int32_t> glyph_slots;     // each glyph index's place in glyphs, once drawn
  std::vector<hb_position_t> advances;  // the hinted advance of each glyph index, once the shaper asked for it
  std::vector<uint16_t> char_glyphs;    // FreeType's glyph index of each code point of the first few blocks
  std::unordered_map<std::string, std::vector<ShapedGlyph>> pieces;  // punctuation shaped so far (text_render.cpp)
};

// The fonts of the chain open at one size: the fonts named before font_file_name when the runtime was built, in
// their order, then the main font, font_file_name, the last of all.
struct FontChain {
  std::vector<Font *> fonts;
  Font *main = nullptr;  // null, and fonts empty, when the main font cannot be opened
};

// The chain at size points. Each font is opened the first time it is asked for and kept until the font library
// ends. A font that cannot be opened prints the font message, and the reason when it is known, and is tried again
// next time. Before the font library is started it is the main font's message alone, with the reason. Empty for a
// size below 1. The chain holds until the next call.
const FontChain &fonts_at(int32_t size);

// The main font as the program names it now ("" for none). This is where a program's assignment to font_file_name
// is noticed: the generation counts the main fonts named so far, so that what was made with an older one is known
// stale.
struct MainFont {
  const char *path;
  uint64_t generation;
};
MainFont main_font();

// Whether the font has a glyph for the character. Asked for every character of a line, once for each font tried.
bool font_has(Font &font, uint32_t code);

// The glyph with that index as 1-bit rendering draws it (hinted outline, no anti-aliasing), made once and kept
// with its font; the reference holds until the next call.
const Glyph &glyph_of(Font &font, uint32_t index);

// The font library: FreeType, started and ended with SDL2_ttf. Starting reports whether it could.
bool start_font_library();
void end_font_library();

}  // namespace graphics
