// picture.cpp - the Mandelbrot set, one point per pixel, coloured by escape count through HSV and back.
#include <cmath>

#include "arscii/draw.hpp"
#include "fractal.hpp"

namespace {

constexpr double kZoom = 1.0;
constexpr float kOffsetX = -0.5f;  // kept in single precision, as the program stores it; exactly -0.5
constexpr double kOffsetY = 0.0;
constexpr double kEscapeBound = 4.0;

// The language turns a double into an integer to the nearest, a half to the even neighbour:
// nearbyint in the default rounding mode, which this program never changes.
int32_t round_half_even(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

int32_t fractal_escape_count(int32_t x, int32_t y) {
  const double c_re = 1.5 * (x - kFractalWidth / 2) / (0.5 * kZoom * kFractalWidth) + kOffsetX;
  const double c_im = (y - kFractalHeight / 2) / (0.5 * kZoom * kFractalHeight) + kOffsetY;
  double re = 0, im = 0;
  int32_t count = 0;
  while (count < kFractalIterationLimit) {
    const double next_re = re * re - im * im + c_re;
    im = 2 * re * im + c_im;
    re = next_re;
    if (re * re + im * im > kEscapeBound) break;  // exactly 4 keeps going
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

void fractal_draw_picture() {
  for (int32_t x = 0; x < kFractalWidth; ++x)
    for (int32_t y = 0; y < kFractalHeight; ++y) fractal_plot(x, y, fractal_escape_count(x, y));
}
