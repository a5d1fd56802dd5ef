// draw.hpp - the draw module: the language's face of the graphics window, and the RGB/HSV conversions.
// A method form x.f(a) of the language is the call f(x, a): every function here serves both forms.
#pragma once

#include <cstdint>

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
