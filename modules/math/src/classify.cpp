// classify.cpp - the module's own classification codes and the tests built on them.
#include <cmath>

#include "arscii/math.hpp"

namespace {

// Maps the platform's floating-point class of a value onto the module's own codes, for 64-bit and
// 32-bit floats alike, and builds the finiteness and infinity tests on those codes; the infinite
// and subnormal codes are made from the stored ones.
struct Codes {
  int32_t nan, infinite, zero, subnormal, normal;
};

// Maps the platform's class of x onto a module's codes.
template <typename Float>
int32_t classify(Float x, const Codes &codes) {
  switch (std::fpclassify(x)) {
    case FP_NAN: return codes.nan;
    case FP_INFINITE: return codes.infinite;
    case FP_ZERO: return codes.zero;
    case FP_SUBNORMAL: return codes.subnormal;
    default: return codes.normal;
  }
}

// Stays internal: only the 32-bit classification is exported, as math32_fpclassify.
int32_t math64_classify(double x) {
  return classify(x, {math64_fp_nan_, math64_fp_infinite(), math64_fp_zero_, math64_fp_subnormal(), math64_fp_normal_});
}

}  // namespace

// 256|1024 gives 1280 and 1024|16384 gives 17408, so only the NaN and infinite codes carry the NaN
// bit.
int32_t math64_fp_infinite() { return math64_fp_nan_ | math64_fp_normal_; }
int32_t math64_fp_subnormal() { return math64_fp_normal_ | math64_fp_zero_; }
// 1280 & 256 is nonzero while 16384 & 256 is zero, so zero, subnormal and normal count as finite.
bool math64_isfinite(double x) { return (math64_classify(x) & math64_fp_nan_) == 0; }
bool math64_isinf(double x) { return math64_classify(x) == math64_fp_infinite(); }
int32_t math64_isnan_code(double x) { return std::isnan(x) ? 1 : 0; }
bool math64_isnan(double x) { return math64_isnan_code(x) != 0; }

int32_t math32_fp_infinite() { return math32_fp_nan_ | math32_fp_normal_; }
int32_t math32_fp_subnormal() { return math32_fp_normal_ | math32_fp_zero_; }
int32_t math32_fpclassify(float x) {
  return classify(x, {math32_fp_nan_, math32_fp_infinite(), math32_fp_zero_, math32_fp_subnormal(), math32_fp_normal_});
}
bool math32_isfinite(float x) { return (math32_fpclassify(x) & math32_fp_nan_) == 0; }
bool math32_isinf(float x) { return math32_fpclassify(x) == math32_fp_infinite(); }
int32_t math32_isnan_code(float x) { return std::isnan(x) ? 1 : 0; }
bool math32_isnan(float x) { return math32_isnan_code(x) != 0; }
