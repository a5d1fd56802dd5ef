// colour.cpp - the draw module's conversions between RGB and HSV colours, in double precision.
#include <cmath>

#include "arscii/draw.hpp"

namespace {

// Below this spread the colour counts as grey: the single-precision value nearest to 0.00001,
// widened to double, so that results match the language's float constant bit for bit.
constexpr double kGreyThreshold = 9.999999747378752e-06;

// Which of value, p, q and t each sector of the hue circle gives to red, green and blue.
enum Share { kValue, kP, kQ, kT };
constexpr Share kSectors[6][3] = {
    {kValue, kT, kP}, {kQ, kValue, kP}, {kP, kValue, kT},
    {kP, kQ, kValue}, {kT, kP, kValue}, {kValue, kP, kQ},  // the last serves 5 and every other sector
};

}  // namespace

Hsv draw_rgb_to_hsv(Rgb in) {
  const double min_rg = in.red < in.green ? in.red : in.green;
  const double max_rg = in.red > in.green ? in.red : in.green;
  const double min = min_rg < in.blue ? min_rg : in.blue;
  const double max = max_rg > in.blue ? max_rg : in.blue;
  const double delta = max - min;
  if (delta < kGreyThreshold || max <= 0) return Hsv{0, 0, max};

  double h;
  if (!(in.red < max))
    h = (in.green - in.blue) / delta;  // ties: red before green before blue
  else if (!(in.green < max))
    h = 2 + (in.blue - in.red) / delta;
  else
    h = 4 + (in.red - in.green) / delta;
  double hue = 60 * h;
  if (hue < 0) hue += 360;
  return Hsv{delta / max, hue, max};
}

Rgb draw_hsv_to_rgb(Hsv in) {
  if (in.saturation <= 0) return Rgb{in.value, in.value, in.value};
  const double h = (in.hue >= 360 ? 0 : in.hue) / 60;  // 360 and above restart at 0, without a modulo
  const double whole = std::floor(h);
  const double f = h - whole;
  // The sector is picked while still a double: a huge or NaN hue must not be cast to an integer.
  const int sector = whole >= 0 && whole <= 4 ? static_cast<int>(whole) : 5;
  const double shares[4] = {
      in.value,
      in.value * (1 - in.saturation),
      in.value * (1 - in.saturation * f),
      in.value * (1 - in.saturation * (1 - f)),
  };
  const Share *pick = kSectors[sector];
  return Rgb{shares[pick[0]], shares[pick[1]], shares[pick[2]]};
}
