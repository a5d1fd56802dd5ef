// escape_counts.cpp - the escape counts: the point of each pixel, the reference count, and a column's counts
// several points at a time in SSE2 registers where the target has them.
#include "fractal.hpp"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr double kZoom = 1.0;
constexpr float kOffsetX = -0.5f;  // kept in single precision, as the program stores it; exactly -0.5
constexpr double kOffsetY = 0.0;

}  // namespace

FractalPoint fractal_point(int32_t x, int32_t y) {
  return {1.5 * (x - kFractalWidth / 2) / (0.5 * kZoom * kFractalWidth) + kOffsetX,
          (y - kFractalHeight / 2) / (0.5 * kZoom * kFractalHeight) + kOffsetY};
}

// The reference every faster count must equal, point for point.
int32_t fractal_escape_count(int32_t x, int32_t y) {
  const FractalPoint c = fractal_point(x, y);
  double re = 0, im = 0;
  int32_t count = 0;
  while (count < kFractalIterationLimit) {
    const double next_re = re * re - im * im + c.re;
    im = 2 * re * im + c.im;
    re = next_re;
    if (re * re + im * im > kFractalEscapeBound) break;  // exactly 4 keeps going
    ++count;
  }
  return count;
}

namespace {

#ifdef __SSE2__
constexpr int kLanes = 2;                 // doubles in one SSE2 register
constexpr int kChains = 4;                // registers in flight: one point's steps wait on each other
constexpr int kGroup = kLanes * kChains;  // points counted together

// The counts of the kGroup points of column x from row y on. Every lane makes the scalar loop's operations in
// its order (no fused multiply-add is ever formed: -ffp-contract=off), so each count equals the scalar one.
// A lane that has escaped stops counting but keeps iterating until every lane is done; its values no
// longer matter. re² and im² of the test are the next step's squares, computed once.
void count_group(int32_t x, int32_t y, int32_t *counts) {
  const __m128d c_re = _mm_set1_pd(fractal_point(x, y).re);
  const __m128d bound = _mm_set1_pd(kFractalEscapeBound);
  __m128d c_im[kChains], re[kChains], im[kChains], re2[kChains], im2[kChains], going[kChains];
  __m128i count[kChains];
  for (int r = 0; r < kChains; ++r) {
    c_im[r] = _mm_setr_pd(fractal_point(x, y + kLanes * r).im, fractal_point(x, y + kLanes * r + 1).im);
    re[r] = im[r] = re2[r] = im2[r] = _mm_setzero_pd();
    going[r] = _mm_castsi128_pd(_mm_set1_epi64x(-1));
    count[r] = _mm_setzero_si128();
  }
  for (int32_t step = 0; step < kFractalIterationLimit; ++step) {
    int any_going = 0;
#pragma GCC unroll 16  // whole, so every chain's values stay in registers
    for (int r = 0; r < kChains; ++r) {
      const __m128d next_re = _mm_add_pd(_mm_sub_pd(re2[r], im2[r]), c_re);
      im[r] = _mm_add_pd(_mm_mul_pd(_mm_add_pd(re[r], re[r]), im[r]), c_im[r]);  // re + re is 2 * re exactly
      re[r] = next_re;
      re2[r] = _mm_mul_pd(re[r], re[r]);
      im2[r] = _mm_mul_pd(im[r], im[r]);
      going[r] = _mm_andnot_pd(_mm_cmpgt_pd(_mm_add_pd(re2[r], im2[r]), bound), going[r]);
      count[r] = _mm_sub_epi64(count[r], _mm_castpd_si128(going[r]));  // a going lane's mask is -1
      any_going |= _mm_movemask_pd(going[r]);
    }
    if (any_going == 0) break;
  }
  for (int r = 0; r < kChains; ++r) {
    alignas(16) int64_t lanes[kLanes];
    _mm_store_si128(reinterpret_cast<__m128i *>(lanes), count[r]);
    for (int l = 0; l < kLanes; ++l) counts[kLanes * r + l] = static_cast<int32_t>(lanes[l]);
  }
}
#endif

}  // namespace

void fractal_escape_counts(int32_t x, int32_t counts[kFractalHeight]) {
  int32_t y = 0;
#ifdef __SSE2__
  for (; y + kGroup <= kFractalHeight; y += kGroup) count_group(x, y, counts + y);
#endif
  for (; y < kFractalHeight; ++y) counts[y] = fractal_escape_count(x, y);  // the rows no group fills, or no vectors
}
