// window.cpp - a program with a window, through the installed draw module: Arabic text drawn and measured, the
// window in memory (SDL's offscreen driver, which the test asks for).
#include <cstdio>

#include <SDL.h>  // on Windows, makes this main SDL's: SDL2main's WinMain calls it
#include <arscii/arscii.h>
#include <arscii/draw.hpp>

int main(int, char *[]) {
  constexpr auto word = arscii::encode(u8"سلام");
  draw_init(word.c_str(), 200, 100);
  draw_text(word.c_str(), 10, 10, 24, 0, 0);
  int32_t width = 0, height = 0;
  const int32_t measured = draw_text_size(word.c_str(), 24, &width, &height);
  draw_display();
  draw_quit();
  std::printf("%d %d x %d\n", measured, width, height);
  return 0;
}
