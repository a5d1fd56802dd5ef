// internal.hpp - helpers the primitives share: coordinate rules and the engines' pixel steps.
#ifndef ARSCII_GRAPHICS_INTERNAL_HPP
#define ARSCII_GRAPHICS_INTERNAL_HPP

#include <cstdint>

#include "arscii/graphics.h"

namespace graphics {

// Truncates toward zero and holds the result to the 32-bit range; NaN goes to INT32_MIN, a column and a row
// that no window reaches.
int32_t to_coordinate(double v);

// Vertex k of the regular polygon around (cx, cy): angle k * 6.28 / sides (6.28, not 2 pi, so the last
// vertex, at angle 6.28, falls a little short of the first).
Point regular_polygon_vertex(int32_t cx, int32_t cy, uint32_t radius, uint32_t k, uint32_t sides);

// The engines' blend rule: an opaque colour overwrites (no blending), any other alpha blends.
int set_blend_for_alpha(SDL_Renderer *rend, uint8_t a);

// The engines' pixel steps on full-width coordinates, so that mirrored positions never wrap around.
int pixel(SDL_Renderer *rend, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
int weighted_pixel(SDL_Renderer *rend, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                   uint32_t weight);

}  // namespace graphics

#endif
