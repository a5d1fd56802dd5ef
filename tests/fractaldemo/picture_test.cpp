// picture_test.cpp - the viewer's picture read back from the software renderer (offscreen driver).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/draw.hpp"
#include "arscii/graphics_sdl.h"
#include "expected_picture.hpp"
#include "fractal.hpp"

namespace {

using testing_support::ExpectedColour;
using testing_support::ExpectedPicture;
using testing_support::FromWord;
using testing_support::Rgb8;

class Picture : public testing::Test {
 protected:
  void SetUp() override {
    draw_init(arscii::encode(u8"اختبار").c_str(), kFractalWidth, kFractalHeight);
    draw_set_background_color(0, 0, 0, 255);
  }
  void TearDown() override { draw_quit(); }

  void ReadBack() {
    pixels_.assign(size_t(kFractalWidth) * kFractalHeight, 0);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), kFractalWidth * 4), 0)
        << SDL_GetError();
  }
  Rgb8 At(int x, int y) const { return FromWord(pixels_[size_t(y) * kFractalWidth + x] & 0xFFFFFF); }

  std::vector<uint32_t> pixels_;
};

TEST_F(Picture, EscapeCountsOfTheKnownPoints) {
  EXPECT_EQ(fractal_escape_count(0, 0), 0);        // -2 - 1i: |z|² = 5 at once
  EXPECT_EQ(fractal_escape_count(400, 400), 600);  // -0.5: inside
  EXPECT_EQ(fractal_escape_count(799, 400), 2);    // 0.99625
  EXPECT_EQ(fractal_escape_count(0, 400), 600);    // -2: |z|² stays exactly 4, which does not stop it
}

// The counts made several points at a time are the scalar loop's, bit for bit, at every point of the picture:
// lanes that escape at different steps, points inside the set and points on the bound included.
TEST(EscapeCounts, EveryColumnEqualsTheScalarLoop) {
  int wrong = 0;
  int32_t counts[kFractalHeight];
  for (int32_t x = 0; x < kFractalWidth; ++x) {
    fractal_escape_counts(x, counts);
    for (int32_t y = 0; y < kFractalHeight; ++y)
      if (counts[y] != fractal_escape_count(x, y) && ++wrong <= 5)
        ADD_FAILURE() << "point (" << x << ", " << y << ") counted " << counts[y] << ", the scalar loop "
                      << fractal_escape_count(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

// Every count the viewer can meet, through both conversions, rounding and the low-byte rule.
TEST_F(Picture, EveryEscapeCountIsDrawnInItsColour) {
  for (int k = 0; k <= 600; ++k) fractal_plot(k, 0, k);
  ReadBack();
  for (int k = 0; k <= 600; ++k) EXPECT_EQ(At(k, 0), ExpectedColour(k)) << "count " << k;
  EXPECT_EQ(At(300, 0), (Rgb8{44, 184, 255}));
}

TEST_F(Picture, WholePictureMatchesIndependentCounts) {
  fractal_draw_picture();
  ReadBack();
  EXPECT_EQ(At(0, 0), (Rgb8{0, 112, 255}));
  EXPECT_EQ(At(400, 400), (Rgb8{0, 0, 0}));
  EXPECT_EQ(At(0, 400), (Rgb8{0, 0, 0}));
  EXPECT_EQ(At(799, 400), (Rgb8{2, 92, 255}));
  const std::vector<uint32_t> expected = ExpectedPicture();
  int wrong = 0;
  for (int y = 0; y < kFractalHeight; ++y)
    for (int x = 0; x < kFractalWidth; ++x)
      if (At(x, y) != FromWord(expected[size_t(y) * kFractalWidth + x]) && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << At(x, y) << ", expected "
                      << FromWord(expected[size_t(y) * kFractalWidth + x]);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
