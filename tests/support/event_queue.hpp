// event_queue.hpp - a fixture over SDL's real event queue: started fresh for each test, events pushed by hand.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

class EventQueue : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  static void Push(uint32_t type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static int Queued() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); }
};
