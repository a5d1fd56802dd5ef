// painted_line.cpp - a line as the graphics runtime paints it, in a surface of its own, for tests and benchmarks.
#include "painted_line.hpp"

#include "text_render.hpp"

PaintedLine painted_line(const char *utf8, int32_t size, SDL_Color colour) {
  const graphics::ShapedLine line = graphics::shape_text_line(utf8, size);
  const graphics::LineArea area = graphics::area_of(line);
  if (area.width == 0 || graphics::too_large(area)) return {nullptr, 0, 0};
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(area.width), static_cast<int>(area.height),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return {nullptr, 0, 0};
  const uint32_t ink = Uint32{colour.a} << 24 | Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
  graphics::paint_line(line, area, surface->pixels, surface->pitch, ink);
  return {surface, static_cast<int>(-area.left), static_cast<int>(-line.ascent - area.top)};
}
