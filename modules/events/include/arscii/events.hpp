// events.hpp - the events module: SDL's event type codes, and taking one window event at a time.
// It reads SDL's queue itself (not through the graphics runtime's event functions), once SDL has been
// started by draw_init.
//
// FIXED NAMES: compiled programs call these by exactly these names and types; renaming one breaks them.
#pragma once

#include <cstdint>

// Room for one SDL 2 event; the type code comes first. The caller owns the record.
struct alignas(8) Event {
  uint32_t type;
  uint8_t body[52];
};

// Event type codes, SDL's own numbers.
uint32_t events_type_mouse_wheel();        // 1027, SDL_MOUSEWHEEL
uint32_t events_type_mouse_motion();       // 1024, SDL_MOUSEMOTION
uint32_t events_type_mouse_button_down();  // 1025, SDL_MOUSEBUTTONDOWN
uint32_t events_type_mouse_button_up();    // 1026, SDL_MOUSEBUTTONUP
uint32_t events_type_quit();               // 256, SDL_QUIT
uint32_t events_type_key_down();           // 768, SDL_KEYDOWN

// Polling.
bool events_poll(Event *event);  // takes the next event into *event; false, *event untouched, when none (or event is null)
