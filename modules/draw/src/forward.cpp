// forward.cpp - the draw module's window, frame, colours and shapes, each handed on to the graphics runtime.
#include <SDL.h>

#include "arscii/draw.hpp"

// Window and frame.
void draw_init(const char *title, int32_t width, int32_t height) {
  g_init(title, width, height);
  g_init_pango();
}

void draw_quit() {
  g_quit();
  g_pango_quit();
}

void draw_init_text() { g_init_pango(); }
void draw_quit_text() { g_pango_quit(); }
void draw_display() { g_display(); }
void draw_clear() { clear(); }
uint32_t draw_ticks() { return SDL_GetTicks(); }

// Colours. The conversions to uint8_t keep the low byte: a component is taken modulo 256.
void draw_set_background_color(int32_t r, int32_t g, int32_t b, int32_t a) {
  g_backgroundColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}

void draw_set_color(int32_t r, int32_t g, int32_t b, int32_t a) {
  g_color(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}

// Points, lines and outlines.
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

// Circles, ellipses and the filled triangle.
void draw_circle(int32_t x, int32_t y, int32_t radius) { g_circle(x, y, radius); }
void draw_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) { g_ellipse(x, y, rx, ry); }
void draw_filled_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) { g_ellipseFill(x, y, rx, ry); }

void draw_filled_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  g_triangleFill(x1, y1, x2, y2, x3, y3);
}
