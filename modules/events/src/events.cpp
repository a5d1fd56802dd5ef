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
uint32_t events_type_key_up() { return SDL_KEYUP; }

namespace {

// The record as the SDL event it holds: an Event is one, byte for byte.
SDL_Event as_sdl(const Event *event) {
  SDL_Event sdl;
  std::memcpy(&sdl, event, sizeof sdl);
  return sdl;
}

}  // namespace

int32_t events_key(const Event *event) {
  if (event == nullptr || (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP)) return 0;
  return as_sdl(event).key.keysym.sym;
}

int32_t events_mouse_button(const Event *event, int32_t *x, int32_t *y) {
  if (event == nullptr || (event->type != SDL_MOUSEBUTTONDOWN && event->type != SDL_MOUSEBUTTONUP)) return 0;
  const SDL_MouseButtonEvent button = as_sdl(event).button;
  if (x != nullptr) *x = button.x;
  if (y != nullptr) *y = button.y;
  return button.button;
}

bool events_poll(Event *event) {
  // A null record takes nothing: SDL_PollEvent(NULL) would only peek, and report an event not taken.
  if (event == nullptr) return false;
  SDL_Event taken;
  if (SDL_PollEvent(&taken) == 0) return false;
  std::memcpy(event, &taken, sizeof taken);
  return true;
}
