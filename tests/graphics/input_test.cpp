// input_test.cpp - events through SDL's real queue: quit requests, draining and what stays queued.
#include "window_fixture.hpp"

namespace {

void push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

int queued() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
};

TEST_F(InputTest, ManageEventDrainsTheQueueAndLatchesQuit) {
  push(SDL_KEYDOWN);
  EXPECT_EQ(g_manageEvent(), 0);
  EXPECT_EQ(queued(), 0);
  push(SDL_MOUSEBUTTONDOWN);
  push(SDL_QUIT);
  push(SDL_KEYUP);
  EXPECT_EQ(g_manageEvent(), 1);
  EXPECT_EQ(queued(), 0);
  EXPECT_EQ(g_manageEvent(), 1) << "the quit sticks";
  EXPECT_EQ(g_display(), 1);
  g_init("", 100, 100);
  EXPECT_EQ(g_display(), 0);
}

TEST_F(InputTest, KeyboardUpdateStopsAtAQuitAndLeavesTheRestQueued) {
  key[2] = 1;
  oldKey[2] = 0;
  push(SDL_KEYDOWN);
  push(SDL_QUIT);
  push(SDL_MOUSEMOTION);
  push(SDL_KEYUP);
  EXPECT_EQ(g_keyb_input_update(), 1);
  EXPECT_EQ(queued(), 2);
  EXPECT_EQ(key[2], 1);
  EXPECT_EQ(oldKey[2], 0);
  EXPECT_EQ(m_quit, 0);
  EXPECT_EQ(g_keyb_input_update(), 0);
  EXPECT_EQ(queued(), 0);
  EXPECT_EQ(oldKey[2], 1);
  EXPECT_EQ(key[2], 0);
}

}  // namespace
