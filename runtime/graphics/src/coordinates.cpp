// coordinates.cpp - the coordinate rules the shapes share.
#include "coordinates.hpp"

#include <cmath>

namespace graphics {

int32_t to_coordinate(double v) {
  if (std::isnan(v) || v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

double regular_polygon_angle(uint32_t k, uint32_t sides) {
  return static_cast<float>(k) * 6.28 / static_cast<float>(sides);
}

// The angle, the cosine and sine and the sums are doubles.
Point regular_polygon_vertex(int32_t cx, int32_t cy, uint32_t radius, uint32_t k, uint32_t sides) {
  const double angle = regular_polygon_angle(k, sides);
  const double r = radius;
  return Point{to_coordinate(cx + r * std::cos(angle)), to_coordinate(cy + r * std::sin(angle))};
}

void keep_queue_short(uint64_t lines_drawn) {
  if (lines_drawn % 65536 == 0) SDL_RenderFlush(renderer);
}

}  // namespace graphics
