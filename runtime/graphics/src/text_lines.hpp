// text_lines.hpp - finished lines kept for drawing again: a program draws the same labels frame after frame.
#ifndef ARSCII_GRAPHICS_TEXT_LINES_HPP
#define ARSCII_GRAPHICS_TEXT_LINES_HPP

#include <cstdint>

#include <SDL.h>

namespace graphics {

// A line ready to become a texture: 32-bit ARGB, the colour where there is ink and transparent elsewhere.
struct FinishedLine {
  SDL_Surface *surface;
  int x, y;  // the top-left corner of the line's box in the surface
};

// The line drawn at size points in colour, made the first time and kept among the recently drawn lines, within
// a bound on their memory (the newest line is kept whatever its size). Null when the line has nothing to draw.
// The result holds until the next call.
const FinishedLine *finished_line(const char *utf8, int32_t size, SDL_Color colour);

// Frees every kept line.
void forget_finished_lines();

}  // namespace graphics

#endif
