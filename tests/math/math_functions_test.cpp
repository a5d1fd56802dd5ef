// math_functions_test.cpp - rounding, nextafter and the wrapped math library in both widths.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "arscii/math.hpp"

namespace {

// Infinities of each width for the table rows. kPi is the double nearest pi, and halving it only
// lowers the exponent, so kPi / 2 and kPi / 4 are the doubles nearest pi/2 and pi/4.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInf32 = std::numeric_limits<float>::infinity();
constexpr double kPi = 3.141592653589793;

// Compared as integers, results tell -0 from +0 and let two equal NaN patterns match, neither of
// which == can do. The overload picks the pattern's width from the argument type.
uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }
uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }

// Rounding results are exact, signed zeros included, so they are compared bit for bit.
struct Rounding64 {
  const char *name;
  // Any one-argument function of this width, so one table mixes round, floor, ceil and fabs.
  double (*f)(double);
  double x, expected;
};

TEST(MathRounding, Math64) {
  // Two rows that adding 0.5 and flooring would get wrong in doubles. 0.49999999999999994 + 0.5
  // rounds up to 1.0. 2^52 + 1 plus 0.5 is a tie between 2^52 + 1 and 2^52 + 2, which rounds to
  // the even 2^52 + 2.
  const Rounding64 table[] = {
      {"round 2.5", math64_round, 2.5, 3.0},
      {"round -2.5", math64_round, -2.5, -3.0},
      {"round 0.5", math64_round, 0.5, 1.0},
      {"round -0.5 away from zero", math64_round, -0.5, -1.0},
      {"round -0.4 keeps the sign", math64_round, -0.4, -0.0},
      {"round just below a half", math64_round, 0.49999999999999994, 0.0},
      {"round 2^52 + 1 unchanged", math64_round, 4503599627370497.0, 4503599627370497.0},
      {"round -infinity", math64_round, -kInf, -kInf},
      {"floor -0.5", math64_floor, -0.5, -1.0},
      {"floor -0", math64_floor, -0.0, -0.0},
      {"ceil -0.5 is -0", math64_ceil, -0.5, -0.0},
      {"ceil 1.0000000000000002", math64_ceil, 1.0000000000000002, 2.0},
      {"fabs -0", math64_fabs, -0.0, 0.0},
      {"fabs -infinity", math64_fabs, -kInf, kInf},
  };
  // The row's name follows any failure. A wrong sign of zero, such as +0 from round -0.4, fails
  // its row even though +0 == -0.
  for (const auto &c : table) EXPECT_EQ(bits(c.f(c.x)), bits(c.expected)) << c.name;
  // Only NaN-ness is required here, not one particular pattern, so this case stays out of the
  // bitwise table.
  EXPECT_TRUE(std::isnan(math64_round(math64_nan())));
}

struct Rounding32 {
  const char *name;
  float (*f)(float);
  float x, expected;
};

TEST(MathRounding, Math32) {
  // The float rows test the same cases at the float limits. From 2^23 up, floats hold only
  // integers, so 2^23 + 1 must pass through unchanged. 1e-45f, the smallest subnormal, must round
  // to +0.
  const Rounding32 table[] = {
      {"round 0.5", math32_round, 0.5f, 1.0f},
      {"round -0.5 away from zero", math32_round, -0.5f, -1.0f},
      {"round -0.4 keeps the sign", math32_round, -0.4f, -0.0f},
      {"round 2.5", math32_round, 2.5f, 3.0f},
      {"round -2.5", math32_round, -2.5f, -3.0f},
      // Adding a half and flooring in floats would give 1 here.
      {"round just below a half", math32_round, 0.49999997f, 0.0f},
      {"round 2^23 + 1 unchanged", math32_round, 8388609.0f, 8388609.0f},
      {"round largest float", math32_round, 3.4028235e38f, 3.4028235e38f},
      {"round smallest subnormal", math32_round, 1e-45f, 0.0f},
      {"floor -0.5", math32_floor, -0.5f, -1.0f},
      {"ceil -0.5 is -0", math32_ceil, -0.5f, -0.0f},
      {"fabs -2", math32_fabs, -2.0f, 2.0f},
  };
  for (const auto &c : table) EXPECT_EQ(bits(c.f(c.x)), bits(c.expected)) << c.name;
}

// 1.0 is 0x3FF0000000000000, so one step up sets the lowest mantissa bit. From zero, the step is
// the smallest subnormal, with its sign taken from the direction of the target. A target equal to
// x gives x back.
TEST(MathNextafter, StepsOneUnitTowardTheTarget) {
  EXPECT_EQ(bits(math64_nextafter(1.0, 2.0)), 0x3FF0000000000001u);
  EXPECT_EQ(bits(math64_nextafter(0.0, 1.0)), 0x0000000000000001u);  // the smallest subnormal
  EXPECT_EQ(bits(math64_nextafter(0.0, -1.0)), 0x8000000000000001u);
  EXPECT_EQ(math64_nextafter(1.0, 1.0), 1.0);
  EXPECT_EQ(bits(math32_nextafter(1.0f, 2.0f)), 0x3F800001u);
  // Downward from 1.0f the exponent drops, so the step halves and lands on 0x3F7FFFFF, the largest
  // float below 1.
  EXPECT_EQ(bits(math32_nextafter(1.0f, 0.0f)), 0x3F7FFFFFu);
  EXPECT_EQ(bits(math32_nextafter(0.0f, 1.0f)), 0x00000001u);
  EXPECT_TRUE(std::isnan(math64_nextafter(math64_nan(), 1.0)));
}

// Results of the library: ordinary arguments within a few units of the true value, special ones exactly.
struct Unary64 {
  const char *name;
  double (*f)(double);
  double x, expected;
};

TEST(MathLibrary, Math64OneArgument) {
  // 4.9406564584124654e-324 is 2^-1074, so log2 must give exactly -1074 for an argument with no
  // normal exponent.
  const Unary64 table[] = {
      {"sin pi/2", math64_sin, kPi / 2, 1.0},
      {"sin -0", math64_sin, -0.0, -0.0},
      {"cos 0", math64_cos, 0.0, 1.0},
      {"cos pi", math64_cos, kPi, -1.0},
      {"tan pi/4", math64_tan, kPi / 4, 1.0},
      {"sinh 1", math64_sinh, 1.0, 1.1752011936438014},
      {"cosh 1", math64_cosh, 1.0, 1.5430806348152437},
      {"tanh infinity", math64_tanh, kInf, 1.0},
      {"asin 1", math64_asin, 1.0, kPi / 2},
      {"acos -1", math64_acos, -1.0, kPi},
      {"atan infinity", math64_atan, kInf, kPi / 2},
      {"exp 1", math64_exp, 1.0, 2.718281828459045},
      {"exp -infinity", math64_exp, -kInf, 0.0},
      {"exp 1000 overflows", math64_exp, 1000.0, kInf},
      {"sqrt 2", math64_sqrt, 2.0, 1.4142135623730951},
      {"sqrt infinity", math64_sqrt, kInf, kInf},
      {"log e", math64_log, 2.718281828459045, 1.0},
      {"log 0", math64_log, 0.0, -kInf},
      {"log10 1000", math64_log10, 1000.0, 3.0},
      {"log2 1024", math64_log2, 1024.0, 10.0},
      {"log2 smallest subnormal", math64_log2, 4.9406564584124654e-324, -1074.0},
  };
  // EXPECT_DOUBLE_EQ allows four units in the last place. That covers inputs built from kPi, which
  // are not pi itself.
  for (const auto &c : table) EXPECT_DOUBLE_EQ(c.f(c.x), c.expected) << c.name;

  // The expected field is ignored here. Each argument lies outside its function's domain, and only
  // a NaN result is required, checked by the library's own math64_isnan.
  const Unary64 domain_errors[] = {
      {"sqrt -1", math64_sqrt, -1.0, 0}, {"log -1", math64_log, -1.0, 0},       {"asin 2", math64_asin, 2.0, 0},
      {"acos -2", math64_acos, -2.0, 0}, {"sin infinity", math64_sin, kInf, 0},
  };
  for (const auto &c : domain_errors) EXPECT_TRUE(math64_isnan(c.f(c.x))) << c.name;
}

struct Binary64 {
  const char *name;
  double (*f)(double, double);
  double a, b, expected;
};

TEST(MathLibrary, Math64TwoArguments) {
  // atan2 takes the ordinate first, and with abscissa -1 the sign of a zero ordinate picks pi or
  // -pi. math64_exp also takes a base and an exponent: 3^4 = 81.
  const Binary64 table[] = {
      {"atan2 (1, 0): the ordinate first", math64_atan2, 1.0, 0.0, kPi / 2},
      {"atan2 (0, -1)", math64_atan2, 0.0, -1.0, kPi},
      {"atan2 (-0, -1)", math64_atan2, -0.0, -1.0, -kPi},
      {"pow 2^10", math64_pow, 2.0, 10.0, 1024.0},
      {"pow 2^-1", math64_pow, 2.0, -1.0, 0.5},
      {"pow 0^-1", math64_pow, 0.0, -1.0, kInf},
      {"pow NaN^0", math64_pow, math64_nan(), 0.0, 1.0},
      {"exp as power", math64_exp, 3.0, 4.0, 81.0},
  };
  for (const auto &c : table) EXPECT_DOUBLE_EQ(c.f(c.a, c.b), c.expected) << c.name;
  // 1.0 / 3 is not an integer, so a negative base yields NaN rather than the real cube root -2.
  EXPECT_TRUE(math64_isnan(math64_pow(-8.0, 1.0 / 3)));
}

// The 32-bit functions compute in floats: compared with the float value nearest the true result.
struct Unary32 {
  const char *name;
  float (*f)(float);
  float x, expected;
};

TEST(MathLibrary, Math32OneArgument) {
  // EXPECT_FLOAT_EQ allows four float units, and the inputs are the floats nearest pi/2 and pi/4.
  // e^89 is about 4.5e38, past the largest float of about 3.4e38, so it overflows. 1e-45f is
  // 2^-149, so its log2 is -149.
  const Unary32 table[] = {
      {"sin pi/2", math32_sin, 1.5707964f, 1.0f},
      {"cos 0", math32_cos, 0.0f, 1.0f},
      {"tan pi/4", math32_tan, 0.7853982f, 1.0f},
      {"sinh 1", math32_sinh, 1.0f, 1.1752012f},
      {"cosh 1", math32_cosh, 1.0f, 1.5430806f},
      {"tanh -infinity", math32_tanh, -kInf32, -1.0f},
      {"asin 1", math32_asin, 1.0f, 1.5707964f},
      {"acos -1", math32_acos, -1.0f, 3.1415927f},
      {"atan 1", math32_atan, 1.0f, 0.7853982f},
      {"exp 1", math32_exp, 1.0f, 2.7182817f},
      {"exp 89 overflows the float", math32_exp, 89.0f, kInf32},
      {"sqrt 2", math32_sqrt, 2.0f, 1.4142135f},
      {"log 0", math32_log, 0.0f, -kInf32},
      {"log10 1000", math32_log10, 1000.0f, 3.0f},
      {"log2 smallest subnormal", math32_log2, 1e-45f, -149.0f},
  };
  for (const auto &c : table) EXPECT_FLOAT_EQ(c.f(c.x), c.expected) << c.name;
  EXPECT_TRUE(math32_isnan(math32_sqrt(-1.0f)));
  EXPECT_TRUE(math32_isnan(math32_log(-1.0f)));
  // e computed by the library is the nearest float to e, one below the stored constant.
  EXPECT_EQ(bits(math32_exp(1.0f)), 0x402DF854u);
}

// pow and two-argument exp are held to exact results with EXPECT_EQ, since 1024 and 81 are exact
// in floats.
TEST(MathLibrary, Math32TwoArguments) {
  EXPECT_FLOAT_EQ(math32_atan2(1.0f, 0.0f), 1.5707964f);
  EXPECT_FLOAT_EQ(math32_atan2(0.0f, -1.0f), 3.1415927f);
  EXPECT_EQ(math32_pow(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(math32_pow(2.0f, 128.0f), kInf32);  // beyond the float range, though fine as a double
  EXPECT_EQ(math32_exp(3.0f, 4.0f), 81.0f);
}

}  // namespace
