// expected_picture.hpp - the Mandelbrot picture worked out again from its definition, to check the viewer by.
#pragma once

#include <complex>
#include <cstdint>
#include <ostream>
#include <vector>

namespace testing_support {

struct Rgb8 {
  int red, green, blue;
  bool operator==(const Rgb8 &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Rgb8 &c) {
  return out << '(' << c.red << ", " << c.green << ", " << c.blue << ')';
}

inline Rgb8 FromWord(uint32_t rgb) { return {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)}; }

// The escape count of pixel (x, y), with the standard library's complex numbers: c runs from -2 - 1i
// at the top left in steps of 0.00375 right and 0.0025 down.
inline int ExpectedCount(int x, int y) {
  const std::complex<double> c(1.5 * (x - 400) / 400.0 - 0.5, (y - 400) / 400.0);
  std::complex<double> z = 0;
  for (int k = 0; k < 600; ++k) {
    z = z * z + c;
    if (std::norm(z) > 4.0) return k;
  }
  return 600;
}

// The colour a count is drawn in: the low bytes of the record, with no conversion in between.
inline Rgb8 ExpectedColour(int count) {
  if (count == 600) return {0, 0, 0};
  return {count % 256, (6000 - 10 * count) % 256, 255};
}

// The whole 800 by 800 picture as 0xRRGGBB words, row by row.
inline std::vector<uint32_t> ExpectedPicture() {
  std::vector<uint32_t> words;
  words.reserve(800 * 800);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 800; ++x) {
      const Rgb8 c = ExpectedColour(ExpectedCount(x, y));
      words.push_back(uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | uint32_t(c.blue));
    }
  return words;
}

}  // namespace testing_support
