// frame.cpp - colours, clearing, presenting, frame pacing and the y-up row mapping.
#include <algorithm>

#include "arscii/graphics_sdl.h"

namespace {

constexpr Uint32 kFramePeriodMs = 16;

void set_draw_colour(SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }

}  // namespace

extern "C" void g_backgroundColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  m_backgroundColor = SDL_Color{r, g, b, a};
  set_draw_colour(m_backgroundColor);
}

extern "C" void g_color(int32_t r, int32_t g, int32_t b, int32_t a) {
  m_currentColor =
      SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
  set_draw_colour(m_currentColor);
}

extern "C" uint32_t g_getColor(void) {
  const SDL_Color c = m_currentColor;
  return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

extern "C" void g_clear(void) {
  set_draw_colour(m_backgroundColor);
  SDL_RenderClear(renderer);
  set_draw_colour(m_currentColor);
}

extern "C" int32_t clear(void) {
  SDL_RenderClear(SDL_GetRenderer(window));
  return 0;
}

extern "C" void _clear(void) { clear(); }

extern "C" uint8_t g_display(void) {
  SDL_RenderPresent(renderer);
  return m_quit;
}

extern "C" void graphics_flip(void) {
  const Uint32 elapsed = SDL_GetTicks() - frameTime;
  if (elapsed < kFramePeriodMs) SDL_Delay(kFramePeriodMs - elapsed);
  frameTime = SDL_GetTicks();
}

// Rows are computed in 64 bits and held to the 32-bit range, so a y near either end of it maps to a row
// far outside the window instead of wrapping around to the other side.
extern "C" int32_t g_inverseY(int32_t y) {
  SDL_GetRendererOutputSize(renderer, &m_width, &m_height);  // left as they are when there is no renderer
  const int64_t row = int64_t{m_height} - y - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(row, INT32_MIN, INT32_MAX));
}

// A negative count would read as a wait of about 49 days; it waits not at all.
extern "C" void draw_delay(int32_t ms) {
  if (ms >= 0) SDL_Delay(static_cast<Uint32>(ms));
}
