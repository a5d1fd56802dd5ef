// outline.cpp - lines, rectangles, triangles, polygons, grids and points.
#include "internal.hpp"

extern "C" void g_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  SDL_RenderDrawLine(renderer, x1, g_inverseY(y1), x2, g_inverseY(y2));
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

// A count above INT32_MAX is a negative count from the program: nothing the caller holds is that long.
extern "C" void g_polygon(const Point *points, uint32_t count) {
  if (count > INT32_MAX) return;
  for (uint32_t i = 0; i < count; ++i) {
    const Point &from = points[i];
    const Point &to = points[(i + 1) % count];
    g_line(from.x, from.y, to.x, to.y);
  }
}

// The spacing is the inclusive extent over the count, in single precision: when it divides exactly the last
// line lies one past the far corner, and when it does not (100 / 3) the last one may fall just short of it.
extern "C" void g_grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cols, int32_t rows) {
  const float sx = static_cast<float>(int64_t{x2} - x1 + 1) / static_cast<float>(cols);
  const float sy = static_cast<float>(int64_t{y2} - y1 + 1) / static_cast<float>(rows);
  for (int64_t i = 0; i <= cols; ++i) {
    const int32_t x = graphics::to_coordinate(double{static_cast<float>(x1)} + double{sx} * static_cast<float>(i));
    g_line(x, y1, x, y2);
  }
  for (int64_t i = 0; i <= rows; ++i) {
    const int32_t y = graphics::to_coordinate(double{static_cast<float>(y1)} + double{sy} * static_cast<float>(i));
    g_line(x1, y, x2, y);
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
