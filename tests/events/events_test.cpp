// events_test.cpp - the events module against SDL's real event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "arscii/events.hpp"
#include "event_queue.hpp"

namespace {

// Each event-type function must return both the fixed number and SDL's constant for that type.
TEST(EventTypes, AreSdlsOwnCodes) {
  const struct {
    uint32_t (*type)();
    uint32_t code;
    uint32_t sdl;
  } types[] = {
      {events_type_mouse_wheel, 1027, SDL_MOUSEWHEEL},
      {events_type_mouse_motion, 1024, SDL_MOUSEMOTION},
      {events_type_mouse_button_down, 1025, SDL_MOUSEBUTTONDOWN},
      {events_type_mouse_button_up, 1026, SDL_MOUSEBUTTONUP},
      {events_type_quit, 256, SDL_QUIT},
      {events_type_key_down, 768, SDL_KEYDOWN},
      {events_type_key_up, 769, SDL_KEYUP},
  };
  for (const auto &t : types) {
    EXPECT_EQ(t.type(), t.code);
    EXPECT_EQ(t.type(), t.sdl);
    EXPECT_EQ(t.type(), t.code);  // the same on every call
  }
}

TEST_F(EventQueue, EmptyQueueLeavesTheRecordUntouched) {
  Event event;
  // Every byte is set to 0xAB, so any write by a poll that finds nothing would show in the loop
  // below.
  std::memset(&event, 0xAB, sizeof event);
  EXPECT_FALSE(events_poll(&event));
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(&event);
  for (size_t i = 0; i < sizeof event; ++i) ASSERT_EQ(bytes[i], 0xAB) << "byte " << i;
}

TEST_F(EventQueue, TakesOneWholeEventAtATimeInOrder) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_Z;
  key.key.keysym.sym = SDLK_z;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  // Push comes from the EventQueue fixture; SDL hands events back in the order they were pushed,
  // so the key comes first and the wheel second.
  Push(SDL_MOUSEWHEEL);

  Event event{};
  ASSERT_TRUE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_key_down());
  SDL_Event copy;
  // Copying sizeof(SDL_Event) bytes out of the Event reads the key fields where SDL put them.
  std::memcpy(&copy, &event, sizeof copy);
  EXPECT_EQ(copy.key.keysym.scancode, SDL_SCANCODE_Z);
  EXPECT_EQ(copy.key.keysym.sym, SDLK_z);

  ASSERT_TRUE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_mouse_wheel());
  EXPECT_FALSE(events_poll(&event));
  // A poll that finds nothing leaves the last taken event in the record, so its type still reads
  // as the wheel.
  EXPECT_EQ(event.type, events_type_mouse_wheel());
}

TEST_F(EventQueue, NullRecordTakesNothing) {
  Push(SDL_QUIT);
  // A null record makes the poll return false without removing the quit, which the next poll then
  // takes.
  EXPECT_FALSE(events_poll(nullptr));
  Event event{};
  ASSERT_TRUE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_quit());
}

// The named keys are SDL's own keycodes.
TEST(EventKeys, AreSdlsOwnKeycodes) {
  const std::pair<int32_t, SDL_Keycode> kKeys[] = {
      {events_key_backspace, SDLK_BACKSPACE},
      {events_key_tab, SDLK_TAB},
      {events_key_return, SDLK_RETURN},
      {events_key_escape, SDLK_ESCAPE},
      {events_key_space, SDLK_SPACE},
      {events_key_delete, SDLK_DELETE},
      {events_key_right, SDLK_RIGHT},
      {events_key_left, SDLK_LEFT},
      {events_key_down, SDLK_DOWN},
      {events_key_up, SDLK_UP},
      {events_key_left_ctrl, SDLK_LCTRL},
      {events_key_left_shift, SDLK_LSHIFT},
      {events_key_left_alt, SDLK_LALT},
      {events_key_right_ctrl, SDLK_RCTRL},
      {events_key_right_shift, SDLK_RSHIFT},
      {events_key_right_alt, SDLK_RALT},
      {events_key_f1, SDLK_F1},
      {events_key_f12, SDLK_F12},
      {events_key_0, SDLK_0},
      {events_key_9, SDLK_9},
      {events_key_a, SDLK_a},
      {events_key_p, SDLK_p},
      {events_key_z, SDLK_z},
  };
  for (const auto &[ours, sdl] : kKeys) EXPECT_EQ(ours, sdl);
  const int32_t f_keys[] = {events_key_f1, events_key_f2,  events_key_f3,  events_key_f4,
                            events_key_f5, events_key_f6,  events_key_f7,  events_key_f8,
                            events_key_f9, events_key_f10, events_key_f11, events_key_f12};
  // F1 to F12 must be consecutive keycodes, F1 + i for i from 0 to 11.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f_keys[i], SDLK_F1 + i) << "F" << i + 1;
}

// An event pushed as SDL makes it, taken back through the module.
// The queue is emptied first: SDL marks the end of each poll's events in it, and a poll that meets that mark
// takes nothing.
Event taken(const SDL_Event &sdl) {
  for (Event earlier; events_poll(&earlier);) {}
  // The event is copied because SDL_PushEvent takes a non-const pointer.
  SDL_Event copy = sdl;
  EXPECT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
  Event event{};
  // EXPECT is used rather than ASSERT because the helper returns a value; on failure the zeroed
  // event is returned.
  EXPECT_TRUE(events_poll(&event));
  return event;
}

// key_of and button_of run an SDL event through the queue and then through the module, so each
// check covers both taking and reading.
int32_t key_of(const SDL_Event &sdl) {
  const Event event = taken(sdl);
  return events_key(&event);
}

int32_t button_of(const SDL_Event &sdl, int32_t *x, int32_t *y) {
  const Event event = taken(sdl);
  return events_mouse_button(&event, x, y);
}

SDL_Event key_event(uint32_t type, SDL_Keycode sym) {
  SDL_Event sdl{};
  sdl.key.type = type;
  sdl.key.keysym.sym = sym;
  // The scancode comes from SDL's keyboard map, so the two fields agree under SDL's own mapping.
  sdl.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return sdl;
}

SDL_Event button_event(uint32_t type, Uint8 button, Sint32 x, Sint32 y) {
  SDL_Event sdl{};
  sdl.button.type = type;
  sdl.button.button = button;
  sdl.button.x = x;
  sdl.button.y = y;
  return sdl;
}

TEST_F(EventQueue, KeyGivesTheKeycodeOfKeyEventsOnly) {
  // Key-down and key-up both give the keycode, so a release is reported like a press.
  EXPECT_EQ(key_of(key_event(SDL_KEYDOWN, SDLK_ESCAPE)), events_key_escape);
  EXPECT_EQ(key_of(key_event(SDL_KEYUP, SDLK_LEFT)), events_key_left);
  EXPECT_EQ(key_of(key_event(SDL_KEYDOWN, SDLK_q)), events_key_q);
  // Not a key event: a button event whose bytes would read as a key, motion, quit; no event at all.
  EXPECT_EQ(key_of(button_event(SDL_MOUSEBUTTONDOWN, 1, 0x4000004F, 0x4000004F)), 0);
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 27;
  EXPECT_EQ(key_of(motion), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(key_of(quit), 0);
  EXPECT_EQ(events_key(nullptr), 0);
}

TEST_F(EventQueue, MouseButtonGivesTheButtonAndWhereItWasPressed) {
  const struct {
    uint32_t type;
    Uint8 button;
    Sint32 x, y;
  } kCases[] = {{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 340},
                {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 799, 0},
                {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, -3, 5}};
  for (const auto &c : kCases) {
    // Starting x and y at -1 shows that events_mouse_button writes both for a button event.
    int32_t x = -1, y = -1;
    EXPECT_EQ(button_of(button_event(c.type, c.button, c.x, c.y), &x, &y), c.button);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // Null pointers for x and y are accepted, and only the button comes back.
  EXPECT_EQ(button_of(button_event(SDL_MOUSEBUTTONUP, 3, 4, 5), nullptr, nullptr), 3);
  int32_t y = 0;
  // With only y given, y is still filled, here with 5.
  EXPECT_EQ(button_of(button_event(SDL_MOUSEBUTTONDOWN, 1, 4, 5), nullptr, &y), 1);
  EXPECT_EQ(y, 5);
}

// Any other event, or none, gives 0 and leaves x and y as they were.
TEST_F(EventQueue, MouseButtonOfOtherEventsIsZero) {
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  for (const SDL_Event &other : {motion, wheel, key_event(SDL_KEYDOWN, SDLK_1)}) {
    // 77 and 88 are sentinels: a call that returns 0 must leave them unchanged.
    int32_t x = 77, y = 88;
    EXPECT_EQ(button_of(other, &x, &y), 0) << other.type;
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
  }
  int32_t x = 77, y = 88;
  EXPECT_EQ(events_mouse_button(nullptr, &x, &y), 0);
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, 88);
}

}  // namespace
