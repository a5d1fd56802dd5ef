// constants.cpp - the stored constants and special values of math64 and math32.
#include <bit>

#include "arscii/math.hpp"

// Taken from their bit patterns, since several are deliberately not the nearest to the true value
// (the 64-bit epsilon is 1.1920929e-07 rounded to a double, the 32-bit ones are rounded decimals).
const int32_t math64_fp_nan_ = 256, math64_fp_normal_ = 1024, math64_fp_zero_ = 16384;
const int32_t math32_fp_nan_ = 256, math32_fp_normal_ = 1024, math32_fp_zero_ = 16384;

const double math64_epsilon_ = std::bit_cast<double>(UINT64_C(0x3E8000000102F4FD));
const double math64_pi_ = std::bit_cast<double>(UINT64_C(0x400921FB54442D18));
const double math64_half_pi_ = std::bit_cast<double>(UINT64_C(0x3FF921FB54442D18));
const double math64_quarter_pi_ = std::bit_cast<double>(UINT64_C(0x3FE921FB54442D18));
const double math64_e_ = std::bit_cast<double>(UINT64_C(0x4005BF0A8B145769));

const float math32_epsilon_ = std::bit_cast<float>(UINT32_C(0x34000001));
const float math32_pi_ = std::bit_cast<float>(UINT32_C(0x40490FDC));
const float math32_half_pi_ = std::bit_cast<float>(UINT32_C(0x3FC90FD8));
const float math32_quarter_pi_ = std::bit_cast<float>(UINT32_C(0x3F490FDB));
const float math32_e_ = std::bit_cast<float>(UINT32_C(0x402DF855));

namespace {

// Infinity is made at each call by an IEEE division of these two, never stored.
const float kOne = 1.0f;
const float kZero = 0.0f;

}  // namespace

double math64_nan() { return std::bit_cast<double>(UINT64_C(0xFFF8000000000000)); }
double math64_infinity() { return kOne / kZero; }
double math64_epsilon() { return math64_epsilon_; }
double math64_pi() { return math64_pi_; }
double math64_half_pi() { return math64_half_pi_; }
double math64_quarter_pi() { return math64_quarter_pi_; }
double math64_e() { return math64_e_; }

float math32_nan() { return std::bit_cast<float>(UINT32_C(0xFFC00000)); }
float math32_infinity() { return kOne / kZero; }
float math32_epsilon() { return math32_epsilon_; }
float math32_pi() { return math32_pi_; }
float math32_half_pi() { return math32_half_pi_; }
float math32_quarter_pi() { return math32_quarter_pi_; }
float math32_e() { return math32_e_; }
