// text_fonts.hpp - the fonts text is drawn with, each opened once per size and kept until the font library ends.
#ifndef ARSCII_GRAPHICS_TEXT_FONTS_HPP
#define ARSCII_GRAPHICS_TEXT_FONTS_HPP

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace graphics {

// A glyph as it is drawn: one byte a pixel, 1 for ink and 0 for none.
struct Glyph {
  int left, top;  // the bitmap's first column right of the glyph's origin, its first row above the baseline
  int width, height;
  std::vector<uint8_t> ink;  // row by row
};

// One font file at one size: FreeType's face, HarfBuzz's view of the same face, and the glyphs drawn so far.
struct Font {
  std::string path;
  FT_Face face;
  hb_font_t *shaper;
  int ascent, descent;  // whole pixels the font reserves above and below the baseline
  std::unordered_map<uint32_t, Glyph> glyphs;            // by glyph index
  std::unordered_map<uint32_t, hb_position_t> advances;  // hinted advances the shaper asked for, by glyph index
};

// The fonts of the chain at size points, in the chain's order: the fonts named before font_file_name when the
// runtime was built, then font_file_name, the last one. Each is opened the first time it is asked for and kept
// until the font library ends. A font that cannot be opened prints the font message and is tried again next
// time; without font_file_name the result is empty. Empty too for a size below 1.
std::vector<Font *> fonts_at(int32_t size);

bool font_has(const Font &font, uint32_t code);

// The glyph with that index as 1-bit rendering draws it (hinted outline, no anti-aliasing), made once and kept
// with its font; the reference holds until the next call.
const Glyph &glyph_of(Font &font, uint32_t index);

// The font library: FreeType, started and ended with SDL2_ttf. Starting reports whether it could.
bool start_font_library();
void end_font_library();

}  // namespace graphics

#endif
