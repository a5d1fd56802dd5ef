// expected_picture.hpp - the Mandelbrot picture worked out again from its definition, to check the viewer by.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <complex>
#include <cstdint>
#include <ostream>
#include <thread>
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

// Screenshots from grab (empty while none can be had) until the picture's first pixel appears (nothing is presented
// before the whole picture is drawn), then one more: that screenshot must show the whole expected picture, with
// its landmarks (a corner's colour, the set's black at the centre and on the left edge, the right edge's colour).
template <typename Grab>
std::vector<uint32_t> WaitForPicture(Grab grab, std::chrono::duration<double> limit) {
  const std::vector<uint32_t> expected = ExpectedPicture();
  const auto end = std::chrono::steady_clock::now() + limit;
  std::vector<uint32_t> shown;
  while ((shown = grab()).empty() || shown[0] != expected[0]) {
    if (std::chrono::steady_clock::now() > end) {
      ADD_FAILURE() << "the picture was not shown in time";
      return shown;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  shown = grab();
  EXPECT_EQ(shown.size(), expected.size());
  int wrong = 0;
  for (size_t i = 0; i < shown.size() && i < expected.size(); ++i)
    if (shown[i] != expected[i] && ++wrong <= 5)
      ADD_FAILURE() << "pixel (" << i % 800 << ", " << i / 800 << ") is " << FromWord(shown[i]) << ", expected "
                    << FromWord(expected[i]);
  EXPECT_EQ(wrong, 0) << "wrong pixels in the screenshot";
  if (shown.size() == expected.size()) {
    const auto at = [&](int x, int y) { return FromWord(shown[size_t(y) * 800 + x]); };
    EXPECT_EQ(at(0, 0), (Rgb8{0, 112, 255}));
    EXPECT_EQ(at(400, 400), (Rgb8{0, 0, 0}));
    EXPECT_EQ(at(0, 400), (Rgb8{0, 0, 0}));
    EXPECT_EQ(at(799, 400), (Rgb8{2, 92, 255}));
  }
  return shown;
}

}  // namespace testing_support
