// viewer.cpp - the viewer's entry: open the window, draw the set once, show it until the window closes.
#include <SDL.h>

#include "arscii/letter_code.hpp"
#include "arscii/draw.hpp"
#include "fractal.hpp"

namespace {
constexpr auto kTitle = arscii::encode(u8"مجموعة ماندلبروت");
}

int SDL_main(int, char *[]) {
  draw_init(kTitle.c_str(), kFractalWidth, kFractalHeight);
  draw_set_background_color(0, 0, 0, 255);
  fractal_draw_picture();  // every pixel is drawn, so the frame is never cleared
  while (fractal_running) {
    draw_display();
    fractal_watch_quit();  // no wait between presents
  }
  draw_quit();
  return 0;
}
