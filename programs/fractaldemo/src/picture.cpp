// picture.cpp - the Mandelbrot set drawn one point per pixel, coloured by escape count through HSV and back.
#include <cmath>

#include "arscii/draw.hpp"
#include "fractal.hpp"

namespace {

// The language turns a double into an integer to the nearest, a half to the even neighbour:
// nearbyint in the default rounding mode, which this program never changes.
int32_t round_half_even(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

void fractal_plot(int32_t x, int32_t y, int32_t count) {
  const Rgb record = count == kFractalIterationLimit
                         ? Rgb{0, 0, 0}
                         : Rgb{double(count % kFractalIterationLimit), 10.0 * (kFractalIterationLimit - count), 255};
  // The round trip gives the record back up to rounding error; draw_set_color keeps the low bytes.
  const Rgb colour = draw_hsv_to_rgb(draw_rgb_to_hsv(record));
  draw_set_color(round_half_even(colour.red), round_half_even(colour.green), round_half_even(colour.blue), 255);
  draw_point(x, y);
}

// Column by column, top to bottom: the points are drawn in the same order whichever way they were counted.
void fractal_draw_picture() {
  int32_t counts[kFractalHeight];
  for (int32_t x = 0; x < kFractalWidth; ++x) {
    fractal_escape_counts(x, counts);
    for (int32_t y = 0; y < kFractalHeight; ++y) fractal_plot(x, y, counts[y]);
  }
}
