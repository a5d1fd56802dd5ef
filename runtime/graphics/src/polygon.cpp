// polygon.cpp - regular polygon outlines and the vertex rule they share with the filled ones.
#include <cmath>

#include "internal.hpp"

namespace graphics {

int32_t to_coordinate(double v) {
  if (std::isnan(v) || v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// k and sides go through single precision first; the angle, the cosine and sine and the sums are doubles.
Point regular_polygon_vertex(int32_t cx, int32_t cy, uint32_t radius, uint32_t k, uint32_t sides) {
  const double angle = static_cast<double>(static_cast<float>(k)) * 6.28 / static_cast<double>(static_cast<float>(sides));
  const double r = radius;
  return Point{to_coordinate(cx + r * std::cos(angle)), to_coordinate(cy + r * std::sin(angle))};
}

}  // namespace graphics

extern "C" void draw_regular_polygon(int32_t cx, int32_t cy, uint32_t radius, uint32_t sides) {
  if (sides < 3) return;
  Point from = graphics::regular_polygon_vertex(cx, cy, radius, 0, sides);
  for (uint64_t k = 1; k <= sides; ++k) {  // 64 bits: k reaches sides itself, which may be UINT32_MAX
    const Point to = graphics::regular_polygon_vertex(cx, cy, radius, static_cast<uint32_t>(k), sides);
    g_line(from.x, from.y, to.x, to.y);
    from = to;
  }
}
