// functions64.cpp - math64: the larger of two, rounding and the 64-bit math library.
#include <cmath>

#include "arscii/math.hpp"

// Every comparison with a NaN is false, so a NaN in either place gives x back.
double math64_max(double x, double y) { return y >= x ? y : x; }

double math64_nextafter(double x, double y) { return std::nextafter(x, y); }
double math64_floor(double x) { return std::floor(x); }
double math64_ceil(double x) { return std::ceil(x); }

// Halves away from zero, worked out here on every system: MinGW-w64's round gives 1 for
// 0.49999999999999994, the largest double below a half. The fraction x - trunc(x) is always exact, so
// the comparison with a half is too; infinities and NaNs come back as trunc gives them.
double math64_round(double x) {
  const double whole = std::trunc(x);
  return std::fabs(x - whole) >= 0.5 ? whole + std::copysign(1.0, x) : whole;
}

double math64_fabs(double x) { return std::fabs(x); }
double math64_sin(double x) { return std::sin(x); }
double math64_cos(double x) { return std::cos(x); }
double math64_tan(double x) { return std::tan(x); }
double math64_sinh(double x) { return std::sinh(x); }
double math64_cosh(double x) { return std::cosh(x); }
double math64_tanh(double x) { return std::tanh(x); }
double math64_asin(double x) { return std::asin(x); }
double math64_acos(double x) { return std::acos(x); }
double math64_atan(double x) { return std::atan(x); }
double math64_atan2(double y, double x) { return std::atan2(y, x); }
double math64_exp(double x) { return std::exp(x); }
double math64_pow(double x, double y) { return std::pow(x, y); }
double math64_sqrt(double x) { return std::sqrt(x); }
double math64_log(double x) { return std::log(x); }
double math64_log10(double x) { return std::log10(x); }
double math64_log2(double x) { return std::log2(x); }
