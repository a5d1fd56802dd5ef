// functions32.cpp - math32: the larger of two, rounding and the 32-bit math library.
#include <cmath>

#include "arscii/math.hpp"

// Every comparison with a NaN is false, so a NaN in either place gives x back.
float math32_max(float x, float y) { return y >= x ? y : x; }

// Rounded through the 64-bit round: every float is exact as a double, so the result equals roundf.
float math32_round(float x) { return static_cast<float>(math64_round(x)); }

// The float overloads of <cmath> are the library's ...f functions (sinf, powf, ...).
float math32_nextafter(float x, float y) { return std::nextafter(x, y); }
float math32_floor(float x) { return std::floor(x); }
float math32_ceil(float x) { return std::ceil(x); }
float math32_fabs(float x) { return std::fabs(x); }
float math32_sin(float x) { return std::sin(x); }
float math32_cos(float x) { return std::cos(x); }
float math32_tan(float x) { return std::tan(x); }
float math32_sinh(float x) { return std::sinh(x); }
float math32_cosh(float x) { return std::cosh(x); }
float math32_tanh(float x) { return std::tanh(x); }
float math32_asin(float x) { return std::asin(x); }
float math32_acos(float x) { return std::acos(x); }
float math32_atan(float x) { return std::atan(x); }
float math32_atan2(float y, float x) { return std::atan2(y, x); }
float math32_exp(float x) { return std::exp(x); }
float math32_pow(float x, float y) { return std::pow(x, y); }
float math32_sqrt(float x) { return std::sqrt(x); }
float math32_log(float x) { return std::log(x); }
float math32_log10(float x) { return std::log10(x); }
float math32_log2(float x) { return std::log2(x); }
