// ellipse.cpp - the draw module's circles and ellipses, handed on to the graphics runtime.
#include "arscii/draw.hpp"

void draw_circle(int32_t x, int32_t y, int32_t radius) { g_circle(x, y, radius); }
void draw_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) { g_ellipse(x, y, rx, ry); }
void draw_filled_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) { g_ellipseFill(x, y, rx, ry); }
