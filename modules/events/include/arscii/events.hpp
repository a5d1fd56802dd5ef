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
uint32_t events_type_key_up();             // 769, SDL_KEYUP; the runtime's own

// Polling.
bool events_poll(
    Event *event);  // takes the next event into *event; false, *event untouched, when none (or event is null)

// The runtime's own: what a key or button event says, without SDL's headers.
int32_t events_key(const Event *event);  // the keycode of a key-down or key-up event (below); 0 for any other, or null
// The button of a mouse button-down or button-up event, 1 left, 2 middle, 3 right (4 and 5 the extra ones), with
// where it happened, in device coordinates, in *x and *y (either may be null); 0 for any other event, or null,
// and *x and *y untouched.
int32_t events_mouse_button(const Event *event, int32_t *x, int32_t *y);

// The runtime's own: keycodes of the keys a game uses, SDL's own numbers, as events_key gives them. A letter
// key gives its small Latin letter and a digit key its digit, as on an English keyboard, whatever the layout
// writes: plain ASCII, not the letter code.
inline constexpr int32_t events_key_backspace = 8, events_key_tab = 9, events_key_return = 13, events_key_escape = 27,
                         events_key_space = 32, events_key_delete = 127;
inline constexpr int32_t events_key_right = 0x4000004F, events_key_left = 0x40000050, events_key_down = 0x40000051,
                         events_key_up = 0x40000052;
inline constexpr int32_t events_key_left_ctrl = 0x400000E0, events_key_left_shift = 0x400000E1,
                         events_key_left_alt = 0x400000E2, events_key_right_ctrl = 0x400000E4,
                         events_key_right_shift = 0x400000E5, events_key_right_alt = 0x400000E6;
inline constexpr int32_t events_key_f1 = 0x4000003A, events_key_f2 = 0x4000003B, events_key_f3 = 0x4000003C,
                         events_key_f4 = 0x4000003D, events_key_f5 = 0x4000003E, events_key_f6 = 0x4000003F,
                         events_key_f7 = 0x40000040, events_key_f8 = 0x40000041, events_key_f9 = 0x40000042,
                         events_key_f10 = 0x40000043, events_key_f11 = 0x40000044, events_key_f12 = 0x40000045;
inline constexpr int32_t events_key_0 = '0', events_key_1 = '1', events_key_2 = '2', events_key_3 = '3',
                         events_key_4 = '4', events_key_5 = '5', events_key_6 = '6', events_key_7 = '7',
                         events_key_8 = '8', events_key_9 = '9';
inline constexpr int32_t events_key_a = 'a', events_key_b = 'b', events_key_c = 'c', events_key_d = 'd',
                         events_key_e = 'e', events_key_f = 'f', events_key_g = 'g', events_key_h = 'h',
                         events_key_i = 'i', events_key_j = 'j', events_key_k = 'k', events_key_l = 'l',
                         events_key_m = 'm', events_key_n = 'n', events_key_o = 'o', events_key_p = 'p',
                         events_key_q = 'q', events_key_r = 'r', events_key_s = 's', events_key_t = 't',
                         events_key_u = 'u', events_key_v = 'v', events_key_w = 'w', events_key_x = 'x',
                         events_key_y = 'y', events_key_z = 'z';
