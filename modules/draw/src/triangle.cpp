// triangle.cpp - the draw module's filled triangle, handed on to the graphics runtime.
#include "arscii/draw.hpp"

void draw_filled_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  g_triangleFill(x1, y1, x2, y2, x3, y3);
}
