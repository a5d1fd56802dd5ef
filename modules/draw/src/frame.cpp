// frame.cpp - the draw module's window, frame, clock and colour functions, over the graphics runtime.
#include "arscii/draw.hpp"

void draw_init(const char *title, int32_t width, int32_t height) {
  g_init(title, width, height);
  g_init_pango();
}

void draw_quit() {
  g_quit();
  g_pango_quit();
}

void draw_init_text() { g_init_pango(); }
void draw_quit_text() { g_pango_quit(); }
void draw_display() { g_display(); }
void draw_clear() { clear(); }
uint32_t draw_ticks() { return SDL_GetTicks(); }

// The conversions to uint8_t keep the low byte: a component is taken modulo 256.
void draw_set_background_color(int32_t r, int32_t g, int32_t b, int32_t a) {
  g_backgroundColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                    static_cast<uint8_t>(a));
}

void draw_set_color(int32_t r, int32_t g, int32_t b, int32_t a) {
  g_color(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}
