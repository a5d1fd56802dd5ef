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
// advance, and from ascent pixels above the baseline to descent pixels below, those of the main font, on whose
// baseline every font is set. Ink may stand outside the box.
struct ShapedLine {
  std::vector<FontPiece> pieces;
  std::vector<PlacedGlyph> glyphs;
  int32_t width = 0;  // the sum of the advances, 26.6; shaping stops once it passes kWidestLine
  int ascent = 0, descent = 0;
};

// The largest line drawn: kLargestSide pixels either way and kLargestLineBytes of 32-bit pixels. A line at a size
// above kLargestSide is taller than that in every usual font, so such sizes are refused before any font is opened.
inline constexpr int kLargestSide = 16384;
inline constexpr int64_t kLargestLineBytes = int64_t{64} << 20;
inline constexpr int32_t kWidestLine = int32_t{1} << 30;  // 26.6: far past kLargestSide, far from overflowing

// The line shaped at size points. Each run goes to the first font of the chain that has all of its characters;
// when none has, the run is cut between words (never before a mark) and each part goes to the first font with
// all of its characters, or to the main font. Nothing for an empty text, a size above kLargestSide, or when the
// main font cannot be opened.
ShapedLine shape_text_line(const char *utf8, int32_t size);

// Where a shaped line's pixels fall: its box and all of its ink, in pixels from the line's start on the baseline,
// x to the right and y downwards. Width and height are 0 when there is neither width nor ink.
struct LineArea {
  int64_t left, top, width, height;
};

LineArea area_of(const ShapedLine &line);

// Past kLargestSide or kLargestLineBytes.
bool too_large(const LineArea &area);

// Sets each pixel of the line's ink to ink, in an image of its area whose top-left pixel is at pixels and whose
// rows are pitch bytes apart; other pixels are left as they are. Pixel is uint8_t or uint32_t.
template <typename Pixel>
void paint_line(const ShapedLine &line, const LineArea &area, void *pixels, int pitch, Pixel ink);

// A drawn line: an 8-bit palettised surface whose index 1 is the colour and index 0 a colour-keyed transparent
// background, holding the line's box and all of its ink.
struct RenderedLine {
  SDL_Surface *surface;  // null when nothing has width or ink (an empty text), nothing could be shaped, or too large
  int x, y;              // the box's top-left corner in the surface
};

RenderedLine render_text_line(const char *utf8, int32_t size, SDL_Color colour);

// The colour text is drawn in, as SDL2_ttf's Solid text takes it: an alpha of 0 stands for opaque (so text in the
// colour a process starts with, transparent black, is seen), any other alpha is kept.
inline SDL_Color solid_text_colour(SDL_Color colour) {
  if (colour.a == SDL_ALPHA_TRANSPARENT) colour.a = SDL_ALPHA_OPAQUE;
  return colour;
}

}  // namespace graphics

#endif
