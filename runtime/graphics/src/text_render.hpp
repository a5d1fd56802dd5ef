// text_render.hpp - a laid-out line shaped in the fonts of the chain and drawn into one 8-bit surface.
#ifndef ARSCII_GRAPHICS_TEXT_RENDER_HPP
#define ARSCII_GRAPHICS_TEXT_RENDER_HPP

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace graphics {

struct Font;  // text_fonts.hpp

// A stretch of the text shaped in one go with one font.
struct FontPiece {
  int32_t start, length;  // bytes of the UTF-8 text
  Font *font;
};

// One glyph of a shaped line. Positions are in 26.6 fixed point (64ths of a pixel) from where the line starts
// on its baseline, x to the right and y upwards, as the shaper gives them.
struct PlacedGlyph {
  Font *font;
  uint32_t index;   // glyph index in its font
  int32_t cluster;  // first byte, in the UTF-8 text, of the characters it shows
  int32_t x, y;     // its origin: the pen plus the shaper's offset
  int32_t advance;  // how far it moves the pen
};

// A line shaped for drawing: its pieces in logical order, its glyphs in the order they stand on screen, left to
// right, each where the advances before it put it. The line's box runs from its start to the end of the last
// advance, and from ascent pixels above the baseline to descent pixels below, those of font_file_name, on
// whose baseline every font is set. Ink may stand outside the box.
struct ShapedLine {
  std::vector<FontPiece> pieces;
  std::vector<PlacedGlyph> glyphs;
  int32_t width = 0;  // the sum of the advances, 26.6
  int ascent = 0, descent = 0;
};

// The line shaped at size points. Each run goes to the first font of the chain that has all of its characters;
// when none has, the run is cut between words (never before a mark) and each part goes to the first font with
// all of its characters, or to font_file_name. Nothing for an empty text, or when font_file_name cannot be opened.
ShapedLine shape_text_line(const char *utf8, int32_t size);

// A drawn line: an 8-bit palettised surface whose index 1 is the colour and index 0 a colour-keyed transparent
// background, holding the line's box and all of its ink.
struct RenderedLine {
  SDL_Surface *surface;  // null when nothing has width or ink (an empty text), or nothing could be shaped
  int x, y;              // the box's top-left corner in the surface
};

RenderedLine render_text_line(const char *utf8, int32_t size, SDL_Color colour);

}  // namespace graphics

#endif
