// events.cpp - the events module over SDL's event queue.
#include <SDL.h>

#include <cstring>

#include "arscii/events.hpp"

static_assert(sizeof(Event) == sizeof(SDL_Event) && alignof(Event) >= alignof(SDL_Event),
              "an Event must hold exactly one SDL_Event");

uint32_t events_type_mouse_wheel() { return SDL_MOUSEWHEEL; }
uint32_t events_type_mouse_motion() { return SDL_MOUSEMOTION; }
uint32_t events_type_mouse_button_down() { return SDL_MOUSEBUTTONDOWN; }
uint32_t events_type_mouse_button_up() { return SDL_MOUSEBUTTONUP; }
uint32_t events_type_quit() { return SDL_QUIT; }
uint32_t events_type_key_down() { return SDL_KEYDOWN; }

bool events_poll(Event *event) {
  // A null record takes nothing: SDL_PollEvent(NULL) would only peek, and report an event not taken.
  if (event == nullptr) return false;
  SDL_Event taken;
  if (SDL_PollEvent(&taken) == 0) return false;
  std::memcpy(event, &taken, sizeof taken);
  return true;
}
