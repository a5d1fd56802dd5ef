// events_test.cpp - the events module against SDL's real event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "arscii/events.hpp"
#include "event_queue.hpp"

namespace {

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
  };
  for (const auto &t : types) {
    EXPECT_EQ(t.type(), t.code);
    EXPECT_EQ(t.type(), t.sdl);
    EXPECT_EQ(t.type(), t.code);  // the same on every call
  }
}

TEST_F(EventQueue, EmptyQueueLeavesTheRecordUntouched) {
  Event event;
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
  Push(SDL_MOUSEWHEEL);

  Event event{};
  ASSERT_TRUE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_key_down());
  SDL_Event copy;
  std::memcpy(&copy, &event, sizeof copy);
  EXPECT_EQ(copy.key.keysym.scancode, SDL_SCANCODE_Z);
  EXPECT_EQ(copy.key.keysym.sym, SDLK_z);

  ASSERT_TRUE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_mouse_wheel());
  EXPECT_FALSE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_mouse_wheel());
}

TEST_F(EventQueue, NullRecordTakesNothing) {
  Push(SDL_QUIT);
  EXPECT_FALSE(events_poll(nullptr));
  Event event{};
  ASSERT_TRUE(events_poll(&event));
  EXPECT_EQ(event.type, events_type_quit());
}

}  // namespace
