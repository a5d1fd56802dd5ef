// pixel.cpp - single pixels in an explicit colour, plain or with a weighted alpha.
#include "pixel.hpp"

namespace graphics {

int set_blend_for_alpha(SDL_Renderer *rend, uint8_t a) {
  return SDL_SetRenderDrawBlendMode(rend, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// All three calls are made even when one fails; their results are ORed.
int pixel(SDL_Renderer *rend, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  int status = set_blend_for_alpha(rend, a);
  status |= SDL_SetRenderDrawColor(rend, r, g, b, a);
  status |= SDL_RenderDrawPoint(rend, x, y);
  return status;
}

// The alpha is scaled by weight / 256, not / 255: weight 255 turns alpha 255 into 254, so every weighted
// pixel of the outline blends.
int weighted_pixel(SDL_Renderer *rend, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                   uint32_t weight) {
  uint32_t scaled = (a * weight) >> 8;
  if (scaled > 255) scaled = 255;
  return pixel(rend, x, y, r, g, b, static_cast<uint8_t>(scaled));
}

}  // namespace graphics

extern "C" int g_pixelRGBA(SDL_Renderer *rend, int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return graphics::pixel(rend, x, y, r, g, b, a);
}

extern "C" int g_pixelRGBAWeight(SDL_Renderer *rend, int16_t x, int16_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                 uint32_t weight) {
  return graphics::weighted_pixel(rend, x, y, r, g, b, a, weight);
}
