// aa_ellipse.cpp - the anti-aliased ellipse outline engine: a midpoint walk that shares each step's alpha
// between the pixel on the curve and its neighbour across it.
#include <cmath>
#include <cstdlib>

#include "pixel.hpp"

namespace {

// The share of the neighbour pixel, 0..255: |d| / |e| in single precision, at most 1.
uint32_t neighbour_weight(int64_t d, int64_t e) {
  float cp = 1.0f;
  if (e != 0) cp = static_cast<float>(std::llabs(d)) / static_cast<float>(std::llabs(e));
  if (cp > 1.0f) cp = 1.0f;
  return static_cast<uint32_t>(cp * 255.0f);
}

struct Outline {
  SDL_Renderer *rend;
  int32_t xc2, yc2;  // twice the centre: a position p mirrors to 2c - p
  uint8_t r, g, b, a;
  int status;

  void plot(int32_t x, int32_t y, uint32_t weight) {
    status |= graphics::weighted_pixel(rend, x, y, r, g, b, a, weight);
  }
};

}  // namespace

// The error terms are 64-bit: the walk's sums leave the 32-bit range for radii beyond 846, and
// below that 64 bits give the very same values. Positions are full-width ints so mirrors never wrap.
extern "C" int g_aaellipseRGBA(SDL_Renderer *rend, int16_t x, int16_t y, int16_t rx, int16_t ry, uint8_t r, uint8_t g,
                               uint8_t b, uint8_t a) {
  if (rx < 0 || ry < 0) return -1;
  // Degenerate ellipses are a single line in whatever colour and blend mode the renderer holds.
  if (rx == 0) return SDL_RenderDrawLine(rend, x, y - ry, x, y + ry);
  if (ry == 0) return SDL_RenderDrawLine(rend, x - rx, y, x + rx, y);

  const int64_t a2 = int64_t{rx} * rx, b2 = int64_t{ry} * ry, ds = 2 * a2, dt = 2 * b2;
  // The walk runs a little past the 45-degree points (the overdraw od) so the two regions overlap.
  const double sab = std::sqrt(static_cast<double>(a2 + b2));
  const int32_t od = static_cast<int32_t>(std::rint(sab * 0.01)) + 1;
  const int32_t dxt = static_cast<int32_t>(std::rint(a2 / sab)) + od;
  const int32_t dyt = static_cast<int32_t>(std::rint(b2 / sab)) + od;

  int64_t t = 0, s = -2 * a2 * ry, d = 0;
  int32_t xp = x, yp = y - ry;
  Outline o{rend, 2 * x, 2 * y, r, g, b, a, graphics::set_blend_for_alpha(rend, a)};

  // The top and bottom end points, each drawn twice since xp is still the centre's x.
  o.status |= graphics::pixel(rend, xp, yp, r, g, b, a);
  o.status |= graphics::pixel(rend, o.xc2 - xp, yp, r, g, b, a);
  o.status |= graphics::pixel(rend, xp, o.yc2 - yp, r, g, b, a);
  o.status |= graphics::pixel(rend, o.xc2 - xp, o.yc2 - yp, r, g, b, a);

  // Region 1: from the top sideways, one column per step.
  for (int32_t step = 1; step <= dxt; ++step) {
    xp -= 1;
    d += t - b2;
    int32_t ys;
    if (d >= 0) {
      ys = yp - 1;
    } else if (d - s - a2 > 0) {
      if (2 * d - s - a2 >= 0) {
        ys = yp + 1;
      } else {
        ys = yp;
        yp += 1;
        d -= s + a2;
        s += ds;
      }
    } else {
      yp += 1;
      ys = yp + 1;
      d -= s + a2;
      s += ds;
    }
    t -= dt;
    const uint32_t weight = neighbour_weight(d, s), iweight = 255 - weight;
    const int32_t xx = o.xc2 - xp;
    o.plot(xp, yp, iweight);
    o.plot(xx, yp, iweight);
    o.plot(xp, ys, weight);
    o.plot(xx, ys, weight);
    o.plot(xp, o.yc2 - yp, iweight);
    o.plot(xx, o.yc2 - yp, iweight);
    o.plot(xp, o.yc2 - ys, weight);
    o.plot(xx, o.yc2 - ys, weight);
  }

  // Region 2: on downward from where region 1 stopped, one row per step.
  for (int32_t step = 1; step <= dyt; ++step) {
    yp += 1;
    d -= s + a2;
    int32_t xs;
    if (d <= 0) {
      xs = xp + 1;
    } else if (d + t - b2 < 0) {
      if (2 * d + t - b2 <= 0) {
        xs = xp - 1;
      } else {
        xs = xp;
        xp -= 1;
        d += t - b2;
        t -= dt;
      }
    } else {
      xp -= 1;
      xs = xp - 1;
      d += t - b2;
      t -= dt;
    }
    s += ds;
    const uint32_t weight = neighbour_weight(d, t), iweight = 255 - weight;
    const int32_t yy = o.yc2 - yp;
    o.plot(xp, yp, iweight);
    o.plot(o.xc2 - xp, yp, iweight);
    o.plot(xp, yy, iweight);
    o.plot(o.xc2 - xp, yy, iweight);
    o.plot(xs, yp, weight);
    o.plot(o.xc2 - xs, yp, weight);
    o.plot(xs, yy, weight);
    o.plot(o.xc2 - xs, yy, weight);
  }
  return o.status;
}
