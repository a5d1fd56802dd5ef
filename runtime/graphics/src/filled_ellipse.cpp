// filled_ellipse.cpp - the filled ellipse engine: one horizontal line per row, from Minsky's circle generator.
#include "pixel.hpp"

namespace {

// A row offset no step produces, for the markers of rows not filled yet.
constexpr int32_t kNoRow = 65535;

struct Spans {
  int32_t x, y;
  int status;

  // The row pair at +-off around the centre, or the middle row alone for off 0; both ends included.
  void fill(int32_t half, int32_t off) {
    if (off > 0) {
      status |= SDL_RenderDrawLine(renderer, x - half, y + off, x + half, y + off);
      status |= SDL_RenderDrawLine(renderer, x - half, y - off, x + half, y - off);
    } else {
      status |= SDL_RenderDrawLine(renderer, x - half, y, x + half, y);
    }
  }
};

}  // namespace

// (ix, iy) turns along a circle of radius 64 * max(rx, ry) in 6-bit fixed point (HAKMEM item 149), from the
// top to where it crosses the diagonal; each step yields two rows that mirror each other about the diagonal,
// the other axis scaled by integer division. A row is filled the first time its offset comes up, with the
// half-width of that step, and never again. The end points of the spans are full-width ints, so an ellipse
// near the edge of the 16-bit range never wraps into a line across the window.
extern "C" int g_filledEllipseRGBA(int16_t x, int16_t y, int16_t rx, int16_t ry, uint8_t r, uint8_t g, uint8_t b,
                                   uint8_t a) {
  if (rx < 0 || ry < 0) return -1;
  // Degenerate ellipses are a single line in whatever colour and blend mode the renderer holds.
  if (rx == 0) return SDL_RenderDrawLine(renderer, x, y - ry, x, y + ry);
  if (ry == 0) return SDL_RenderDrawLine(renderer, x - rx, y, x + rx, y);

  Spans spans{x, y, graphics::set_blend_for_alpha(renderer, a) | SDL_SetRenderDrawColor(renderer, r, g, b, a)};
  int32_t ok = kNoRow, oj = kNoRow, oi = kNoRow, oh = kNoRow;
  int32_t h, i;
  if (rx > ry) {
    int32_t ix = 0, iy = 64 * rx;
    do {
      h = (ix + 32) >> 6;
      i = (iy + 32) >> 6;
      const int32_t j = (h * ry) / rx, k = (i * ry) / rx;
      if (k != ok && k != oj) {
        spans.fill(h, k);
        ok = k;
      }
      if (j != oj && j != ok && j != k) {
        spans.fill(i, j);
        oj = j;
      }
      ix += iy / rx;
      iy -= ix / rx;
    } while (i > h);
  } else {
    int32_t ix = 0, iy = 64 * ry;
    do {
      h = (ix + 32) >> 6;
      i = (iy + 32) >> 6;
      const int32_t j = (h * rx) / ry, k = (i * rx) / ry;
      if (i != oi && i != oh) {
        spans.fill(j, i);
        oi = i;
      }
      if (h != oh && h != oi && h != i) {
        spans.fill(k, h);
        oh = h;
      }
      ix += iy / ry;
      iy -= ix / ry;
    } while (i > h);
  }
  return spans.status;
}
