// text_render.hpp - a laid-out line shaped in the fonts of the chain, measured, and painted into 32-bit pixels.
#pragma once

#include <cstdint>
#include <vector>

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
// The same into `line`, whose memory is reused: what a new line drawn costs no allocation.
void shape_text_line(const char *utf8, int32_t size, ShapedLine &line);

// Where a shaped line's pixels fall: its box and all of its ink, in pixels from the line's start on the baseline,
// x to the right and y downwards. Width and height are 0 when there is neither width nor ink.
struct LineArea {
  int64_t left, top, width, height;
};

LineArea area_of(const ShapedLine &line);

// Past kLargestSide or kLargestLineBytes.
bool too_large(const LineArea &area);

// Sets each pixel of the line's ink to ink, in a 32-bit image of its area whose top-left pixel is at pixels and
// whose rows are pitch bytes apart; other pixels are left as they are.
void paint_line(const ShapedLine &line, const LineArea &area, void *pixels, int pitch, uint32_t ink);

}  // namespace graphics
