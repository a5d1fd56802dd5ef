// colour_test.cpp - the RGB/HSV conversions: sectors, ties, the grey threshold, odd inputs, round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "arscii/draw.hpp"

namespace {

constexpr double kThreshold = 9.999999747378752e-06;

struct RgbCase {
  Rgb in;
  Hsv out;
};

void ExpectHsv(const Hsv &got, const Hsv &want) {
  EXPECT_DOUBLE_EQ(got.saturation, want.saturation);
  EXPECT_DOUBLE_EQ(got.hue, want.hue);
  EXPECT_DOUBLE_EQ(got.value, want.value);
}

void ExpectRgb(const Rgb &got, const Rgb &want, double tolerance) {
  EXPECT_NEAR(got.red, want.red, tolerance);
  EXPECT_NEAR(got.green, want.green, tolerance);
  EXPECT_NEAR(got.blue, want.blue, tolerance);
}

TEST(RgbToHsv, KnownColours) {
  const RgbCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{255, 255, 255}, {0, 0, 255}},
      {{255, 0, 0}, {1, 0, 255}},
      {{0, 255, 0}, {1, 120, 255}},
      {{0, 0, 255}, {1, 240, 255}},
      {{255, 0, 255}, {1, 300, 255}},  // red takes the tie with blue: -60 wraps to 300
      {{255, 255, 0}, {1, 60, 255}},
      {{0, 255, 255}, {1, 180, 255}},
      {{1, 1.000001, 1}, {0, 0, 1.000001}},  // spread below the threshold: grey
      {{-1, -2, -3}, {0, 0, -1}},            // max below 0
      {{0, -5, -5}, {0, 0, 0}},              // max exactly 0 with a wide spread
      {{5, 5950, 255}, {5945.0 / 5950, 60 * (2 + 250.0 / 5945), 5950}},
      {{6000, 3000, 1500}, {0.75, 60 * (1500.0 / 4500), 6000}},  // above 255 passes through
  };
  for (const RgbCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.red << ", " << c.in.green << ", " << c.in.blue);
    ExpectHsv(draw_rgb_to_hsv(c.in), c.out);
  }
}

TEST(RgbToHsv, SpreadEqualToTheThresholdStillHasAHue) {
  ExpectHsv(draw_rgb_to_hsv({0, kThreshold, 0}), {1, 120, kThreshold});
  const double below = std::nextafter(kThreshold, 0.0);
  ExpectHsv(draw_rgb_to_hsv({0, below, 0}), {0, 0, below});
}

TEST(HsvToRgb, KnownColours) {
  const struct {
    Hsv in;
    Rgb out;
  } cases[] = {
      {{0.5, 360, 100}, {100, 50, 50}},  // 360 counts as 0
      {{1, 90, 255}, {127.5, 255, 0}},  {{1, 30, 255}, {255, 127.5, 0}},  {{1, 150, 255}, {0, 255, 127.5}},
      {{1, 210, 255}, {0, 127.5, 255}}, {{1, 270, 255}, {127.5, 0, 255}}, {{1, 330, 255}, {255, 0, 127.5}},
      {{1, 400, 255}, {255, 0, 0}},    // no modulo: 400 also counts as 0
      {{1, -60, 255}, {255, 0, 255}},  // a negative hue falls to the last sector
      {{0, 200, 42}, {42, 42, 42}},     {{-0.5, 200, 7}, {7, 7, 7}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.saturation << ", " << c.in.hue << ", " << c.in.value);
    ExpectRgb(draw_hsv_to_rgb(c.in), c.out, 1e-12);
  }
}

TEST(HsvToRgb, HugeAndNanHuesStayInTheLastSector) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(draw_hsv_to_rgb({1, -1e300, 255}).red, 255);
  const Rgb from_nan = draw_hsv_to_rgb({1, nan, 255});
  EXPECT_EQ(from_nan.red, 255);  // value, as the last sector gives it
  EXPECT_TRUE(std::isnan(from_nan.blue));
}

TEST(RoundTrip, ColoursComeBack) {
  const Rgb colours[] = {
      {5, 5950, 255}, {255, 0, 0},        {12.5, 200, 99}, {200, 12.5, 99},    {99, 12.5, 200},
      {1e6, 3, 5e5},  {0.25, 0.5, 0.125}, {255, 254, 253}, {0, kThreshold, 0},
  };
  for (const Rgb &c : colours) {
    SCOPED_TRACE(testing::Message() << c.red << ", " << c.green << ", " << c.blue);
    const double scale = std::fmax(c.red, std::fmax(c.green, c.blue));
    ExpectRgb(draw_hsv_to_rgb(draw_rgb_to_hsv(c)), c, scale * 1e-12);
  }
}

// The viewer's colour record for each escape count comes back near enough that rounding
// to the nearest integer restores it exactly, whatever rule breaks ties.
TEST(RoundTrip, EveryEscapeCountRecordRoundsBackExactly) {
  for (int k = 0; k < 600; ++k) {
    SCOPED_TRACE(k);
    const Rgb record{double(k % 600), double(10 * (600 - k)), 255};
    const Rgb back = draw_hsv_to_rgb(draw_rgb_to_hsv(record));
    ExpectRgb(back, record, 1e-6);
  }
}

}  // namespace
