// fractal.hpp - the Mandelbrot viewer's own module: the picture, the quit watch and the settings.
#pragma once

#include <cstdint>

// The viewer's fixed settings.
inline constexpr int32_t kFractalWidth = 800;
inline constexpr int32_t kFractalHeight = 800;
inline constexpr int32_t kFractalIterationLimit = 600;
inline constexpr double kFractalEscapeBound = 4.0;  // on the squared magnitude; exactly 4 keeps going

// The picture.
struct FractalPoint {
  double re, im;
};
FractalPoint fractal_point(int32_t x, int32_t y);    // the point c of pixel (x, y)
int32_t fractal_escape_count(int32_t x, int32_t y);  // iterations pixel (x, y) survives; the limit when inside
void fractal_escape_counts(int32_t x,
                           int32_t counts[kFractalHeight]);  // the counts of column x, several points at a time
void fractal_plot(int32_t x, int32_t y, int32_t count);      // draws pixel (x, y) in the colour of its escape count
void fractal_draw_picture();                                 // every pixel of the window, nothing presented

// The quit watch.
extern bool fractal_running;  // true until a quit event is seen
bool fractal_poll_quit();     // takes events up to and including a quit event; true if one was taken
void fractal_watch_quit();    // clears fractal_running once a quit event is taken
