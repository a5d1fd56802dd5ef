// input.cpp - the event queue, the snapshot of the ten watched keys, and the mouse.
#include "arscii/graphics_sdl.h"

namespace {

// SDL scancode of each watched key, by its index in key and oldKey.
constexpr SDL_Scancode kWatchedKeys[10] = {
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT,  SDL_SCANCODE_Z,
    SDL_SCANCODE_X,  SDL_SCANCODE_LSHIFT, SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE,
};

}  // namespace

extern "C" uint8_t g_manageEvent(void) {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) m_quit = 1;
  }
  return m_quit;
}

// A quit ends the call at once: the events behind it stay queued for the program to see.
extern "C" int32_t g_keyb_input_update(void) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return 1;
  }
  for (int i = 0; i < 10; ++i) oldKey[i] = key[i];
  const Uint8 *state = SDL_GetKeyboardState(nullptr);
  for (int i = 0; i < 10; ++i) key[i] = state[kWatchedKeys[i]];
  return 0;
}

// Buttons beyond the 32 bits of SDL's button word (or below 1) are never held.
extern "C" uint32_t isMousePressed(int32_t button) {
  if (button < 1 || button > 32) return 0;
  return SDL_GetMouseState(nullptr, nullptr) & (uint32_t{1} << (button - 1));
}

extern "C" uint32_t getMouseCoord(int32_t *x, int32_t *y) { return SDL_GetMouseState(x, y); }
