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

namespace {

// Fewer than 3 sides draws nothing, and so does a negative count from the program (above INT32_MAX as read
// here): -1 sides would otherwise be 4294967295 of them, minutes of work for a dot.
bool too_few_sides(uint32_t sides) { return sides < 3 || sides > INT32_MAX; }

// The largest j in [k, end] where holds(j), given holds(k) and that holds is true up to some point of
// [k, end] and false after it: steps doubling from k, then halving.
template <typename Holds>
uint64_t last_where(uint64_t k, uint64_t end, Holds holds) {
  uint64_t good = k;
  for (uint64_t step = 1; good < end; step *= 2) {
    const uint64_t probe = std::min(end, good + step);
    if (!holds(probe)) {
      for (uint64_t bad = probe; bad - good > 1;) {
        const uint64_t mid = good + (bad - good) / 2;
        (holds(mid) ? good : bad) = mid;
      }
      return good;
    }
    good = probe;
  }
  return good;
}

// Which side of the viewport a device point lies beyond (0: it is inside).
int beyond(int64_t x, int64_t row, const SDL_Rect &view) {
  if (x < 0) return 1;
  if (x >= view.w) return 2;
  if (row < 0) return 3;
  return row >= view.h ? 4 : 0;
}

}  // namespace

// Within a quarter turn both coordinates of the vertices move one way only. So a run of vertices all
// beyond one side of the viewport is known from its ends, and its edges, which cannot be seen, are
// skipped; and a run of vertices on one pixel draws that pixel as often as its edges do, at most 256
// times (a blend repeated settles within 255 steps). A count of billions of sides thus costs about
// what the window shows, with the pixels of every edge drawn.
extern "C" void draw_regular_polygon(int32_t cx, int32_t cy, uint32_t radius, uint32_t sides) {
  if (too_few_sides(sides)) return;
  const auto vertex = [&](uint64_t k) {
    return graphics::regular_polygon_vertex(cx, cy, radius, static_cast<uint32_t>(k), sides);
  };
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  const int64_t top = g_inverseY(0);  // the device row of y = 0
  const auto side_of = [&](Point p) { return beyond(p.x, top - p.y, view); };
  uint64_t quarter_end[4];  // the last vertex of each quarter turn
  for (int q = 1; q <= 4; ++q)
    quarter_end[q - 1] = q == 4 ? sides : last_where(0, sides, [&](uint64_t k) {
      return graphics::regular_polygon_angle(static_cast<uint32_t>(k), sides) < q * 1.5707963267948966;
    });
  uint64_t lines = 0;
  Point from = vertex(0);
  for (uint64_t k = 0; k < sides;) {  // 64 bits: k reaches sides itself
    const uint64_t end = *std::find_if(quarter_end, quarter_end + 4, [&](uint64_t e) { return e >= k; });
    if (const int side = side_of(from); side != 0) {
      k = last_where(k, end, [&](uint64_t j) { return side_of(vertex(j)) == side; });
      from = vertex(k);
    } else {
      const uint64_t same = last_where(k, end, [&](uint64_t j) {
        const Point p = vertex(j);
        return p.x == from.x && p.y == from.y;
      });
      for (uint64_t n = std::min<uint64_t>(same - k, 256); n > 0; --n) {
        g_line(from.x, from.y, from.x, from.y);
        graphics::keep_queue_short(++lines);
      }
      k = same;
    }
    if (k == sides) break;
    const Point to = vertex(++k);
    g_line(from.x, from.y, to.x, to.y);
    graphics::keep_queue_short(++lines);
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
