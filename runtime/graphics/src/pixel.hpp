// pixel.hpp - the ellipse engines' pixel steps, in an explicit colour on an explicit renderer.
#pragma once

#include <cstdint>

#include "arscii/graphics_sdl.h"

namespace graphics {

// The engines' blend rule: an opaque colour overwrites (no blending), any other alpha blends.
int set_blend_for_alpha(SDL_Renderer *rend, uint8_t a);

// The engines' pixel steps on full-width coordinates, so that mirrored positions never wrap around.
int pixel(SDL_Renderer *rend, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
int weighted_pixel(SDL_Renderer *rend, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                   uint32_t weight);

}  // namespace graphics
