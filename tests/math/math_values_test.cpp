// math_values_test.cpp - stored constants, special values, classification codes and the larger of two.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "arscii/math.hpp"

namespace {

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }
uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }
// These build a value from an exact pattern, so signalling NaNs, payloads and signed zeros reach
// the functions as written.
double double_of(uint64_t b) { return std::bit_cast<double>(b); }
float float_of(uint32_t b) { return std::bit_cast<float>(b); }

struct Constant64 {
  const char *name;
  // Each constant is checked twice: as the stored variable and as the function returning it. Both
  // must match expected bit for bit.
  double variable, function;
  uint64_t expected;
};

struct Constant32 {
  const char *name;
  float variable, function;
  uint32_t expected;
};

TEST(MathConstants, Math64BitForBit) {
  const Constant64 table[] = {
      // 1.1920929e-07 as a double: neither the double's own epsilon nor 2^-23 exactly.
      {"epsilon", math64_epsilon_, math64_epsilon(), 0x3E8000000102F4FD},
      {"pi", math64_pi_, math64_pi(), 0x400921FB54442D18},
      {"half_pi", math64_half_pi_, math64_half_pi(), 0x3FF921FB54442D18},
      {"quarter_pi", math64_quarter_pi_, math64_quarter_pi(), 0x3FE921FB54442D18},
      {"e", math64_e_, math64_e(), 0x4005BF0A8B145769},
  };
  for (const auto &c : table) {
    EXPECT_EQ(bits(c.variable), c.expected) << c.name;
    EXPECT_EQ(bits(c.function), c.expected) << c.name;
  }
  // Equality with the literal shows the stored value is that decimal's nearest double, not 2^-23,
  // which is 1.1920928955078125e-07.
  EXPECT_EQ(math64_epsilon(), 1.1920929e-07);
}

TEST(MathConstants, Math32BitForBit) {
  // Each is the float nearest the rounded decimal, one step off the true value for all but pi/4.
  const Constant32 table[] = {
      {"epsilon", math32_epsilon_, math32_epsilon(), 0x34000001},
      {"pi", math32_pi_, math32_pi(), 0x40490FDC},
      {"half_pi", math32_half_pi_, math32_half_pi(), 0x3FC90FD8},
      {"quarter_pi", math32_quarter_pi_, math32_quarter_pi(), 0x3F490FDB},
      {"e", math32_e_, math32_e(), 0x402DF855},
  };
  for (const auto &c : table) {
    EXPECT_EQ(bits(c.variable), c.expected) << c.name;
    EXPECT_EQ(bits(c.function), c.expected) << c.name;
  }
  // Widening a float to a double is exact, so this pins the stored value. 3.1415929794311523 is
  // one float step above 3.1415927410125732, the float nearest pi.
  EXPECT_EQ(static_cast<double>(math32_pi()), 3.1415929794311523);
}

TEST(MathConstants, ClassificationCodes) {
  // Each code, read from a variable or a function, is compared with a fixed integer. Both widths
  // must use the same codes.
  const int32_t table[][2] = {
      {math64_fp_nan_, 256},          {math64_fp_normal_, 1024},      {math64_fp_zero_, 16384},
      {math64_fp_infinite(), 1280},   {math64_fp_subnormal(), 17408}, {math32_fp_nan_, 256},
      {math32_fp_normal_, 1024},      {math32_fp_zero_, 16384},       {math32_fp_infinite(), 1280},
      {math32_fp_subnormal(), 17408},
  };
  for (const auto &row : table) EXPECT_EQ(row[0], row[1]);
}

TEST(MathSpecialValues, NaNHasTheSignBitAndInfinityIsPositive) {
  // math64_nan and math32_nan carry both the sign bit and the quiet bit, and the _code forms
  // answer 1 for them.
  EXPECT_EQ(bits(math64_nan()), 0xFFF8000000000000u);
  EXPECT_EQ(bits(math32_nan()), 0xFFC00000u);
  EXPECT_EQ(math64_isnan_code(math64_nan()), 1);
  EXPECT_EQ(math32_isnan_code(math32_nan()), 1);
  EXPECT_EQ(math64_infinity(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(math32_infinity(), std::numeric_limits<float>::infinity());
}

// One value's expected answers from every test, in both widths.
struct ClassCase {
  const char *name;
  // One value given in both widths, so the tests of each width walk the same rows. code is checked
  // only by the 32-bit test.
  uint64_t bits64;
  uint32_t bits32;
  int32_t code;
  bool finite, infinite, nan;
};

// The signalling rows have the quiet bit clear but a nonzero mantissa, which makes them NaN, not
// infinity. The all-ones rows carry the sign bit, the quiet bit and a full payload at once.
const ClassCase kClassCases[] = {
    {"+0", 0x0000000000000000, 0x00000000, 16384, true, false, false},
    {"-0", 0x8000000000000000, 0x80000000, 16384, true, false, false},
    {"smallest subnormal", 0x0000000000000001, 0x00000001, 17408, true, false, false},
    {"largest negative subnormal", 0x800FFFFFFFFFFFFF, 0x807FFFFF, 17408, true, false, false},
    {"smallest normal", 0x0010000000000000, 0x00800000, 1024, true, false, false},
    {"1", 0x3FF0000000000000, 0x3F800000, 1024, true, false, false},
    {"largest finite", 0x7FEFFFFFFFFFFFFF, 0x7F7FFFFF, 1024, true, false, false},
    {"lowest finite", 0xFFEFFFFFFFFFFFFF, 0xFF7FFFFF, 1024, true, false, false},
    {"+infinity", 0x7FF0000000000000, 0x7F800000, 1280, false, true, false},
    {"-infinity", 0xFFF0000000000000, 0xFF800000, 1280, false, true, false},
    {"quiet NaN", 0x7FF8000000000000, 0x7FC00000, 256, false, false, true},
    {"negative quiet NaN", 0xFFF8000000000000, 0xFFC00000, 256, false, false, true},
    {"signalling NaN", 0x7FF0000000000001, 0x7F800001, 256, false, false, true},
    {"negative NaN with payload", 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF, 256, false, false, true},
};

TEST(MathClassification, Math64Tests) {
  for (const auto &c : kClassCases) {
    const double x = double_of(c.bits64);
    EXPECT_EQ(math64_isfinite(x), c.finite) << c.name;
    EXPECT_EQ(math64_isinf(x), c.infinite) << c.name;
    EXPECT_EQ(math64_isnan(x), c.nan) << c.name;
    // isnan_code must give 1 for every NaN pattern, negative and signalling ones included, and 0
    // for everything else.
    EXPECT_EQ(math64_isnan_code(x), c.nan ? 1 : 0) << c.name;
  }
}

TEST(MathClassification, Math32CodesAndTests) {
  for (const auto &c : kClassCases) {
    const float x = float_of(c.bits32);
    EXPECT_EQ(math32_fpclassify(x), c.code) << c.name;
    EXPECT_EQ(math32_isfinite(x), c.finite) << c.name;
    EXPECT_EQ(math32_isinf(x), c.infinite) << c.name;
    EXPECT_EQ(math32_isnan(x), c.nan) << c.name;
    EXPECT_EQ(math32_isnan_code(x), c.nan ? 1 : 0) << c.name;
  }
}

// The larger of two gives one of its arguments back bit for bit: y when y >= x, else x.
struct MaxCase {
  // Patterns are held in 64 bits for both widths; the 32-bit test narrows them.
  const char *name;
  uint64_t x, y, expected;
};

TEST(MathMax, Math64ReturnsTheChosenArgumentItself) {
  const uint64_t one = 0x3FF0000000000000, two = 0x4000000000000000;
  const uint64_t nan = 0x7FF8000000000123, negative_nan = 0xFFF8000000000456;
  const uint64_t plus_zero = 0, minus_zero = 0x8000000000000000;
  const uint64_t infinity = 0x7FF0000000000000, minus_infinity = 0xFFF0000000000000;
  // Traced through y >= x: a NaN on either side makes the comparison false, so x comes back. -0 >=
  // +0 holds, so with +0 first, -0 is returned. 0 >= the smallest subnormal fails, so the
  // subnormal is kept.
  const MaxCase table[] = {
      {"larger second", one, two, two},
      {"larger first", two, one, two},
      {"NaN first is kept", nan, one, nan},
      {"NaN second gives the first", one, nan, one},
      {"two NaNs give the first", negative_nan, nan, negative_nan},
      {"+0 then -0 gives -0", plus_zero, minus_zero, minus_zero},
      {"-0 then +0 gives +0", minus_zero, plus_zero, plus_zero},
      {"infinities", minus_infinity, infinity, infinity},
      {"subnormal above zero", 0x1, plus_zero, 0x1},
  };
  // The result's bits must equal the chosen argument's, so a changed NaN payload or zero sign
  // fails the row.
  for (const auto &c : table) EXPECT_EQ(bits(math64_max(double_of(c.x), double_of(c.y))), c.expected) << c.name;
}

TEST(MathMax, Math32ReturnsTheChosenArgumentItself) {
  const uint32_t one = 0x3F800000, two = 0x40000000, nan = 0x7FC00123;
  const MaxCase table[] = {
      {"larger second", one, two, two},
      {"equal gives the second", two, two, two},
      {"NaN first is kept", nan, one, nan},
      {"NaN second gives the first", one, nan, one},
      {"+0 then -0 gives -0", 0x00000000, 0x80000000, 0x80000000},
      {"-0 then +0 gives +0", 0x80000000, 0x00000000, 0x00000000},
  };
  for (const auto &c : table) {
    // The casts narrow the table's 64-bit fields. Every row here fits in 32 bits, so no bits are
    // lost.
    const float x = float_of(static_cast<uint32_t>(c.x)), y = float_of(static_cast<uint32_t>(c.y));
    EXPECT_EQ(bits(math32_max(x, y)), c.expected) << c.name;
  }
}

}  // namespace
