// main.cpp - the process entry: the viewer's entry is SDL_main, which this plain main calls.
#define SDL_MAIN_HANDLED  // no WinMain glue here: this file is the program's main
#include <SDL.h>

int main(int argc, char *argv[]) {
  SDL_SetMainReady();
  return SDL_main(argc, argv);
}
