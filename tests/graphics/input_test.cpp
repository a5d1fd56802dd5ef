// input_test.cpp - events through SDL's real queue, the watched-key snapshot and the mouse.
#include <vector>

#include "recorder.hpp"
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

// SDL's keyboard state follows the video driver's key events, which the offscreen driver never sends, so the
// state array is faked here; the runtime's part is the table from scancodes to the ten watched slots.
TEST_F(InputTest, KeyboardUpdateSnapshotsTheTenWatchedKeys) {
  const SDL_Scancode watched[10] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT,
                                    SDL_SCANCODE_Z,  SDL_SCANCODE_X,      SDL_SCANCODE_LSHIFT, SDL_SCANCODE_SPACE,
                                    SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE};
  std::vector<Uint8> state(SDL_NUM_SCANCODES, 1);  // every key held ...
  for (int i = 0; i < 10; i += 2) state[watched[i]] = 0;  // ... but the even-numbered watched ones
  recorder::keyboard_state = state;
  EXPECT_EQ(g_keyb_input_update(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(key[i], i % 2) << "slot " << i;
  state.assign(SDL_NUM_SCANCODES, 0);
  state[SDL_SCANCODE_ESCAPE] = 1;
  recorder::keyboard_state = state;
  g_keyb_input_update();
  recorder::keyboard_state.reset();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(oldKey[i], i % 2) << "slot " << i;
    EXPECT_EQ(key[i], i == 9 ? 1 : 0) << "slot " << i;
  }
}

// Likewise the button word: the offscreen driver sends no button events.
TEST_F(InputTest, MousePressedMasksTheButtonWord) {
  struct Case {
    Uint32 buttons;
    int32_t button;
    uint32_t expected;
  };
  const Case cases[] = {
      {SDL_BUTTON_LMASK, 1, 1}, {SDL_BUTTON_RMASK, 3, 4},  {SDL_BUTTON_LMASK, 3, 0}, {SDL_BUTTON_X2MASK, 5, 16},
      {0xFFFFFFFFu, 32, 0x80000000u}, {0xFFFFFFFFu, 0, 0}, {0xFFFFFFFFu, 33, 0}, {0xFFFFFFFFu, -1, 0},
  };
  for (const Case &c : cases) {
    recorder::mouse_buttons = c.buttons;
    EXPECT_EQ(isMousePressed(c.button), c.expected) << "button " << c.button;
  }
  recorder::mouse_buttons.reset();
  EXPECT_EQ(isMousePressed(1), 0u);
}

TEST_F(InputTest, MouseCoordinatesAreDeviceCoordinates) {
  SDL_WarpMouseInWindow(window, 33, 44);
  int32_t x = -1, y = -1;
  EXPECT_EQ(getMouseCoord(&x, &y), 0u);
  EXPECT_EQ(x, 33);
  EXPECT_EQ(y, 44);
}

}  // namespace
