// ellipse_shapes.cpp - circles and ellipses in the current colour, centred in y-up coordinates.
#include "arscii/graphics_sdl.h"

namespace {

// The current colour is read first and passed explicitly, so these shapes draw in it even while the
// renderer holds another draw colour (the background colour after g_backgroundColor, say).
struct CurrentColour {
  uint8_t r, g, b, a;
};

CurrentColour current_colour() {
  const uint32_t c = g_getColor();
  return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
          static_cast<uint8_t>(c >> 24)};
}

// The engines work on 16-bit values: the low 16 bits are kept, so a radius of 65536 + r draws radius r.
int16_t narrow(int32_t v) { return static_cast<int16_t>(v); }

}  // namespace

extern "C" void g_circle(int32_t x, int32_t y, int32_t radius) {
  const CurrentColour c = current_colour();
  g_aaellipseRGBA(renderer, narrow(x), narrow(g_inverseY(y)), narrow(radius), narrow(radius), c.r, c.g, c.b, c.a);
}

// The current colour is made opaque before drawing, but this outline still uses the alpha read before: the
// first g_ellipse after a translucent g_color draws translucent, the later ones opaque.
extern "C" void g_ellipse(int32_t x, int32_t y, int32_t rx, int32_t ry) {
  const CurrentColour c = current_colour();
  g_color(c.r, c.g, c.b, 255);
  g_aaellipseRGBA(renderer, narrow(x), narrow(g_inverseY(y)), narrow(rx), narrow(ry), c.r, c.g, c.b, c.a);
}

extern "C" void g_ellipseFill(int32_t x, int32_t y, int32_t rx, int32_t ry) {
  const CurrentColour c = current_colour();
  g_filledEllipseRGBA(narrow(x), narrow(g_inverseY(y)), narrow(rx), narrow(ry), c.r, c.g, c.b, c.a);
}

extern "C" void draw_filled_circle(int32_t x, int32_t y, int32_t radius) {
  const CurrentColour c = current_colour();
  g_filledEllipseRGBA(narrow(x), narrow(g_inverseY(y)), narrow(radius), narrow(radius), c.r, c.g, c.b, c.a);
}
