// painted_line.hpp - a line as the graphics runtime paints it, in a surface of its own, for tests and benchmarks.
#pragma once

#include <cstdint>

#include <SDL.h>

// The shaped line painted by the runtime's own painter into a 32-bit ARGB surface holding its box and all of its
// ink: the colour where there is ink, transparent black elsewhere.
struct PaintedLine {
  SDL_Surface *surface;  // null when nothing has width or ink (an empty text), nothing could be shaped, or too large
  int x, y;              // the box's top-left corner in the surface
};

// The caller frees the surface.
PaintedLine painted_line(const char *utf8, int32_t size, SDL_Color colour);
