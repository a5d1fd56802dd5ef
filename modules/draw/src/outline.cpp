// outline.cpp - the draw module's points, lines and outlines, handed on to the graphics runtime.
#include "arscii/draw.hpp"

void draw_point(int32_t x, int32_t y) { g_point(x, y); }
void draw_points(const Point *points, int32_t count) { g_points(points, count); }
void draw_pixel(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a) { g_put_pixel(x, y, r, g, b, a); }
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { g_line(x1, y1, x2, y2); }
void draw_rectangle(int32_t x, int32_t y, int32_t w, int32_t h) { g_rectangle(x, y, w, h); }

void draw_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  g_triangle(x1, y1, x2, y2, x3, y3);
}

// g_polygon counts in uint32: a negative count arrives above INT32_MAX, which it refuses.
void draw_polygon(const Point *points, int32_t count) { g_polygon(points, static_cast<uint32_t>(count)); }

void draw_grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t columns, int32_t rows) {
  g_grid(x1, y1, x2, y2, columns, rows);
}
