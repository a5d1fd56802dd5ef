// picture.cpp - the Mandelbrot set, one point per pixel, coloured by escape count through HSV and back.
#include <cmath>

#include "arscii/draw.hpp"
#include "fractal.hpp"

namespace {

constexpr double kZoom = 1.0;
constexpr float kOffsetX = -0.5f;  // kept in single precision, as the program stores it; exactly -0.5
constexpr double kOffsetY = 0.0;

// The language turns a double into an integer to the nearest, a half to the even neighbour:
// nearbyint in the default rounding mode, which this program never changes.
int32_t round_half_even(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

FractalPoint fractal_point(int32_t x, int32_t y) {
  return {1.5 * (x - kFractalWidth / 2) / (0.5 * kZoom * kFractalWidth) + kOffsetX,
          (y - kFractalHeight / 2) / (0.5 * kZoom * kFractalHeight) + kOffsetY};
}

// The reference every faster count must equal, point for point.
int32_t fractal_escape_count(int32_t x, int32_t y) {
  const FractalPoint c = fractal_point(x, y);
  double re = 0, im = 0;
  int32_t count = 0;
  while (count < kFractalIterationLimit) {
    const double next_re = re * re - im * im + c.re;
    im = 2 * re * im + c.im;
    re = next_re;
    if (re * re + im * im > kFractalEscapeBound) break;  // exactly 4 keeps going
    ++count;
  }
  return count;
}

void fractal_plot(int32_t x, int32_t y, int32_t count) {
  const Rgb record = count == kFractalIterationLimit
                         ? Rgb{0, 0, 0}
                         : Rgb{double(count % kFractalIterationLimit),
                               10.0 * (kFractalIterationLimit - count), 255};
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
