// x11_input_test.cpp - the key snapshot and the mouse against a real X server: the test starts its own Xvfb
// and presses keys and buttons with xdotool, so SDL's keyboard and mouse state move as they do for a user.
#include <cstdlib>
#include <optional>
#include <string>

#include "environment.hpp"
#include "window_fixture.hpp"

// After the test framework: the X11 headers define None, Bool and the like.
#include <SDL_syswm.h>

#include "x_session.hpp"

namespace {

class RealInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    x_.emplace();
    ASSERT_TRUE(x_->ok()) << "Xvfb did not start";
    testing_support::set_environment("DISPLAY", x_->name().c_str());
    testing_support::set_environment("SDL_VIDEODRIVER", "x11");
    // SDL drops a button press that it reads within 10 ms of the focus event it last read: on a desktop that
    // is the click which focused the window. Here the test gives the focus itself and presses as soon as SDL
    // has seen it, so on a fast machine the first press fell in that window and was never reported.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    g_init("", 200, 100);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    window_id_ = std::to_string(info.info.x11.window);
    // There is no window manager: the test gives the window the keyboard and puts the pointer over it, and
    // waits until SDL has seen both.
    xdotool("windowfocus --sync " + window_id_ + " mousemove --sync --window " + window_id_ + " 33 44");
    ASSERT_TRUE(eventually([] { return SDL_GetKeyboardFocus() == window && SDL_GetMouseFocus() == window; }));
  }

  void TearDown() override {
    g_quit();
    x_.reset();
  }

  static void xdotool(const std::string &args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

  // Keeps reading input until the condition holds, for at most five seconds.
  template <typename Condition>
  static bool eventually(Condition condition) {
    const Uint32 start = SDL_GetTicks();
    do {
      g_keyb_input_update();
      if (condition()) return true;
      SDL_Delay(5);
    } while (SDL_GetTicks() - start < 5000);
    return false;
  }

  std::optional<testing_support::XSession> x_;
  std::string window_id_;
};

// The slots are up, down, left, right, Z, X, left Shift, space, Return, Escape.
TEST_F(RealInputTest, WatchedKeysGoDownAndUp) {
  xdotool("keydown Up keydown Left keydown z keydown Shift_L keydown Return keydown Tab");
  ASSERT_TRUE(eventually([] { return key[0] && key[2] && key[4] && key[6] && key[8]; }));
  for (int i : {1, 3, 5, 7, 9}) EXPECT_EQ(key[i], 0) << "slot " << i;
  xdotool("keyup Up keydown Escape");
  ASSERT_TRUE(eventually([] { return key[0] == 0; }));
  EXPECT_EQ(oldKey[0], 1) << "the update that sees a key go up still has it held in oldKey";
  ASSERT_TRUE(eventually([] { return key[9] == 1; }));
  EXPECT_EQ(key[4], 1);
  xdotool("keyup Left keyup z keyup Shift_L keyup Return keyup Tab keyup Escape");
}

TEST_F(RealInputTest, MouseButtonsAndPosition) {
  xdotool("mousedown 3");
  ASSERT_TRUE(eventually([] { return isMousePressed(3) != 0; }));
  EXPECT_EQ(isMousePressed(3), 4u);
  EXPECT_EQ(isMousePressed(1), 0u);
  int32_t x = -1, y = -1;
  EXPECT_EQ(getMouseCoord(&x, &y), 4u);
  EXPECT_EQ(x, 33);
  EXPECT_EQ(y, 44);
  xdotool("mousedown 1");
  ASSERT_TRUE(eventually([] { return isMousePressed(1) == 1; }));
  for (int32_t outside : {0, -1, 33, INT32_MIN}) EXPECT_EQ(isMousePressed(outside), 0u) << "button " << outside;
  xdotool("mouseup 3");
  ASSERT_TRUE(eventually([] { return isMousePressed(3) == 0; }));
  EXPECT_EQ(isMousePressed(1), 1u);
  xdotool("mouseup 1");
}

}  // namespace
