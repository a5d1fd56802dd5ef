// text_lines.hpp - finished lines kept for drawing again: a program draws the same labels frame after frame.
#pragma once

#include <cstdint>

#include <SDL.h>

namespace graphics {

// A line ready to copy into the frame: the top-left width x height pixels of a texture of the renderer in 32-bit
// ARGB, the colour where there is ink and transparent elsewhere, blended when copied.
struct FinishedLine {
  SDL_Texture *texture;
  int width, height;
  int x, y;                   // the top-left corner of the line's box in the texture
  int box_width, box_height;  // the line's box: its advances, and the main font's ascent and descent
};

// The line drawn at size points in colour (alpha 0 taken as opaque, as SDL2_ttf's Solid text takes it), made afresh the
// first two times and kept from the second among the recently drawn lines, within a bound on their memory (the newest
// line is kept whatever its size). Null when the line has nothing to draw, when there is no renderer, and for a line
// larger than kLargestSide or kLargestLineBytes (text_render.hpp), which is refused with the text message and a reason
// line on standard error. The result holds until the next call.
const FinishedLine *finished_line(const char *utf8, int32_t size, SDL_Color colour);

// The box finished_line's line has for the same text and size (any colour): 0 x 0 when there is nothing to draw.
// The line laid out for it is kept for the next finished_line, so measuring a line and then drawing it lays it out
// once. False, after the messages finished_line would print, for a line too large to draw or when the main font
// cannot be opened (before the font library is started, for one); false after a reason line for a size below 1.
bool line_box(const char *utf8, int32_t size, SDL_Color colour, int *width, int *height);

// Frees every kept line and its texture: when the font library ends, and before the renderer is destroyed.
void forget_finished_lines();

}  // namespace graphics
