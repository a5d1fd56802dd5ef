// draw.hpp - the draw module: the language's face of the graphics window, and the RGB/HSV conversions.
// A method form x.f(a) of the language is the call f(x, a): every function here serves both forms.
//
// FIXED NAMES: compiled programs call these by exactly these names and types; renaming one breaks them.
#pragma once

#include <cstdint>

// The members the graphics runtime implements itself, reached directly: draw_delay,
// draw_filled_rectangle, draw_regular_polygon, draw_filled_circle, draw_filled_regular_polygon,
// draw_image and draw_text; and the Point record of point arrays.
#include "arscii/graphics.h"

// Colours as three doubles; any scale works, and both records travel by value.
struct Rgb {
  double red, green, blue;
};
struct Hsv {
  double saturation;  // 0 to 1
  double hue;         // degrees, 0 up to but not including 360
  double value;       // on the scale of the Rgb it came from
};

// Colour conversions; each is the inverse of the other up to rounding, for colours that are not grey.
Hsv draw_rgb_to_hsv(Rgb colour);  // grey (spread below 1e-5) or a max of 0 or less gives saturation 0, hue 0
Rgb draw_hsv_to_rgb(Hsv colour);  // saturation 0 or less gives grey; a hue of 360 or more counts as 0

// Window and frame.
void draw_init(const char *title, int32_t width, int32_t height);  // opens the window (Arscii title), then starts text
void draw_quit();                                                  // closes window, renderer and SDL, then ends text
void draw_init_text();                                             // starts the font library
void draw_quit_text();                                             // ends the font library
void draw_display();                                               // presents the frame
void draw_clear();      // clears the frame in the renderer's present draw colour
uint32_t draw_ticks();  // milliseconds since SDL started

// Colours: only the low 8 bits of each component are used.
void draw_set_background_color(int32_t r, int32_t g, int32_t b, int32_t a);  // also becomes the draw colour
void draw_set_color(int32_t r, int32_t g, int32_t b, int32_t a);             // the drawing colour

// Shapes, in the drawing colour unless said otherwise; points and the rectangle in device coordinates (y down),
// the rest y-up (y counted from the bottom row).
void draw_point(int32_t x, int32_t y);                                              // one point
void draw_points(const Point *points, int32_t count);                               // count points
void draw_pixel(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t a);  // one pixel in its own colour
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);                     // both ends included
void draw_rectangle(int32_t x, int32_t y, int32_t w, int32_t h);                    // outline, top-left corner (x, y)
void draw_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);         // outline
void draw_filled_triangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);  // filled
void draw_circle(int32_t x, int32_t y, int32_t radius);                  // anti-aliased outline
void draw_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry);         // anti-aliased outline
void draw_filled_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry);  // filled
void draw_polygon(const Point *points, int32_t count);                   // closed outline; none for a negative count
void draw_grid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t columns, int32_t rows);  // lines of a grid
