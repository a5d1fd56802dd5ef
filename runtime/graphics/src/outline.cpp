// outline.cpp - lines, rectangles, triangles, grids and points.
#include <algorithm>
#include <cmath>

#include "coordinates.hpp"

namespace {

// SDL's software renderer walks every point of a line, seen or not, and past the float-exact range its
// arithmetic breaks down: a line a billion pixels long takes minutes, exhausts memory or crashes. Lines
// with an end this far out are therefore cut to the viewport first; every nearer line reaches SDL as it is.
constexpr int32_t kFar = 1 << 16;
constexpr double kRoom = 4;  // the cut ends lie this far outside the viewport, so no seen pixel is an end

bool is_far(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const auto far = [](int32_t v) { return v > kFar || v < -kFar; };
  return far(x1) || far(y1) || far(x2) || far(y2);
}

// Cuts the segment to the viewport (plus kRoom) by its parameter range (Liang-Barsky); false when no part of
// it is inside.
bool cut_to_view(int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2) {
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double limits[4][2] = {
      {-dx, x1 + kRoom}, {dx, view.w + kRoom - x1}, {-dy, y1 + kRoom}, {dy, view.h + kRoom - y1}};
  double t0 = 0, t1 = 1;
  for (const auto &[p, q] : limits) {
    if (p == 0) {
      if (q < 0) return false;
    } else if (p < 0) {
      t0 = std::max(t0, q / p);
    } else {
      t1 = std::min(t1, q / p);
    }
  }
  if (t0 > t1) return false;
  const double sx = x1, sy = y1;
  x1 = static_cast<int32_t>(std::lround(sx + t0 * dx));
  y1 = static_cast<int32_t>(std::lround(sy + t0 * dy));
  x2 = static_cast<int32_t>(std::lround(sx + t1 * dx));
  y2 = static_cast<int32_t>(std::lround(sy + t1 * dy));
  return true;
}

}  // namespace

extern "C" void g_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t row1 = g_inverseY(y1), row2 = g_inverseY(y2);
  if (is_far(x1, row1, x2, row2) && !cut_to_view(x1, row1, x2, row2)) return;
  SDL_RenderDrawLine(renderer, x1, row1, x2, row2);
}

extern "C" void g_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  g_line(x1, y1, x2, y2);
  g_line(x2, y2, x3, y3);
  g_line(x3, y3, x1, y1);
}

extern "C" void g_rectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
  const SDL_Rect rect{x, y, w, h};
  SDL_RenderDrawRect(renderer, &rect);
}

extern "C" void draw_filled_rectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
  const SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(SDL_GetRenderer(window), &rect);
}

namespace {

// The lines of one direction of a grid, i = 0..last, line i at device position at(i) (a column or a row),
// which moves one way only as i grows. Only positions in [0, extent) can be seen. A line drawn again over
// itself changes its pixels at most 255 more times: every blend maps a channel's value monotonically, so
// repeats settle within 255 steps. So each seen position is drawn as often as it occurs, at most 256 times,
// and unseen ones are skipped: the pixels are those of every line drawn, and a count of billions costs
// at most 256 lines per column or row of the window.
template <typename At, typename Draw>
void draw_grid_lines(int64_t last, int64_t extent, At at, Draw draw) {
  if (last < 0) return;
  const bool rising = at(last) >= at(0);
  const auto first_past = [&](int64_t i, int64_t p) {  // the first line after i beyond p, or last + 1
    int64_t lo = i + 1, hi = last + 1;
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      if (rising ? at(mid) > p : at(mid) < p)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  uint64_t drawn = 0;
  for (int64_t i = 0; i <= last;) {
    const int64_t p = at(i);
    if (rising ? p >= extent : p < 0) return;  // so is every line after it
    if (rising ? p < 0 : p >= extent) {
      i = first_past(i, rising ? -1 : extent);
      continue;
    }
    const int64_t next = first_past(i, p);
    for (int64_t n = std::min<int64_t>(next - i, 256); n > 0; --n) {
      draw(i);
      graphics::keep_queue_short(++drawn);
    }
    i = next;
  }
}

}  // namespace

// The spacing is the inclusive extent over the count, in single precision: when it divides exactly the last
// line lies one past the far corner, and when it does not (100 / 3) the last one may fall just short of it.
extern "C" void g_grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cols, int32_t rows) {
  const float sx = static_cast<float>(int64_t{x2} - x1 + 1) / static_cast<float>(cols);
  const float sy = static_cast<float>(int64_t{y2} - y1 + 1) / static_cast<float>(rows);
  const auto column = [&](int64_t i) {
    return graphics::to_coordinate(static_cast<float>(x1) + double{sx} * static_cast<float>(i));
  };
  const auto row = [&](int64_t i) {
    return graphics::to_coordinate(static_cast<float>(y1) + double{sy} * static_cast<float>(i));
  };
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  const int64_t top = g_inverseY(0);  // the device row of y = 0; y-up row y is device row top - y
  draw_grid_lines(
      cols, view.w, [&](int64_t i) -> int64_t { return column(i); },
      [&](int64_t i) { g_line(column(i), y1, column(i), y2); });
  draw_grid_lines(
      rows, view.h, [&](int64_t i) { return top - row(i); }, [&](int64_t i) { g_line(x1, row(i), x2, row(i)); });
}

extern "C" void g_point(int32_t x, int32_t y) { SDL_RenderDrawPoint(renderer, x, y); }

extern "C" void g_points(const Point *points, int32_t count) {
  static_assert(sizeof(Point) == sizeof(SDL_Point), "a Point array is handed to SDL as it is");
  SDL_RenderDrawPoints(renderer, reinterpret_cast<const SDL_Point *>(points), count);
}

extern "C" void g_put_pixel(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a) {
  const uint32_t saved = g_getColor();
  g_color(r, g, b, a);
  SDL_RenderDrawPoint(renderer, x, g_inverseY(y));
  g_color(saved & 0xFF, saved >> 8 & 0xFF, saved >> 16 & 0xFF, saved >> 24);
}

extern "C" void g_print_(void) {}
