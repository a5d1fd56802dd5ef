// polygon.cpp - polygons: the closed outline through a point array, and regular polygons outlined and filled.
#include <algorithm>

#include "coordinates.hpp"

// A count above INT32_MAX is a negative count from the program: nothing the caller holds is that long.
extern "C" void g_polygon(const Point *points, uint32_t count) {
  if (count > INT32_MAX) return;
  for (uint32_t i = 0; i < count; ++i) {
    const Point &from = points[i];
    const Point &to = points[(i + 1) % count];
    g_line(from.x, from.y, to.x, to.y);
  }
}

// Fewer than 3 sides draws nothing, and so does a negative count from the program (above INT32_MAX as read
// here): -1 sides would otherwise be 4294967295 of them, minutes of work for a dot.
namespace {

bool too_few_sides(uint32_t sides) { return sides < 3 || sides > INT32_MAX; }

}  // namespace

extern "C" void draw_regular_polygon(int32_t cx, int32_t cy, uint32_t radius, uint32_t sides) {
  if (too_few_sides(sides)) return;
  Point from = graphics::regular_polygon_vertex(cx, cy, radius, 0, sides);
  for (uint64_t k = 1; k <= sides; ++k) {  // 64 bits: k reaches sides itself, which may be UINT32_MAX
    const Point to = graphics::regular_polygon_vertex(cx, cy, radius, static_cast<uint32_t>(k), sides);
    g_line(from.x, from.y, to.x, to.y);
    graphics::keep_queue_short(k);
    from = to;
  }
}

// Three sides use the fixed factors 0.5 and 0.866 instead of the angle rule, so its third vertex can sit a
// pixel away from the outline's. Vertices beyond the 32-bit range are held at its ends.
extern "C" void draw_filled_regular_polygon(int32_t cx, int32_t cy, uint32_t radius, uint32_t sides) {
  if (too_few_sides(sides)) return;
  if (sides == 3) {
    const double r = radius;
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{cx} + radius, INT32_MAX));
    const int32_t left = graphics::to_coordinate(cx - r * 0.5);
    g_triangleFill(right, cy, left, graphics::to_coordinate(cy + r * 0.866), left,
                   graphics::to_coordinate(cy - r * 0.866));
    return;
  }
  if (sides >= 30) {
    draw_filled_circle(cx, cy, static_cast<int32_t>(radius));
    return;
  }
  Point from = graphics::regular_polygon_vertex(cx, cy, radius, 0, sides);
  for (uint32_t k = 1; k <= sides; ++k) {
    const Point to = graphics::regular_polygon_vertex(cx, cy, radius, k, sides);
    g_triangleFill(cx, cy, from.x, from.y, to.x, to.y);
    from = to;
  }
}
