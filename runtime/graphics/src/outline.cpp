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

// The spacing is the inclusive extent over the count, in single precision: when it divides exactly the last
// line lies one past the far corner, and when it does not (100 / 3) the last one may fall just short of it.
extern "C" void g_grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cols, int32_t rows) {
  const float sx = static_cast<float>(int64_t{x2} - x1 + 1) / static_cast<float>(cols);
  const float sy = static_cast<float>(int64_t{y2} - y1 + 1) / static_cast<float>(rows);
  for (int64_t i = 0; i <= cols; ++i) {
    const int32_t x = graphics::to_coordinate(static_cast<float>(x1) + double{sx} * static_cast<float>(i));
    g_line(x, y1, x, y2);
    graphics::keep_queue_short(i + 1);
  }
  for (int64_t i = 0; i <= rows; ++i) {
    const int32_t y = graphics::to_coordinate(static_cast<float>(y1) + double{sy} * static_cast<float>(i));
    g_line(x1, y, x2, y);
    graphics::keep_queue_short(i + 1);
  }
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
