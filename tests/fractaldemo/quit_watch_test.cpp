// quit_watch_test.cpp - the viewer's quit watch against SDL's real event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include "fractal.hpp"
#include "event_queue.hpp"

namespace {

using QuitWatch = EventQueue;

// An empty queue holds no quit, so the poll reports none and the watch leaves fractal_running set.
TEST_F(QuitWatch, EmptyQueueKeepsRunning) {
  EXPECT_FALSE(fractal_poll_quit());
  fractal_watch_quit();
  EXPECT_TRUE(fractal_running);
}

// The poll takes events in order up to the quit and stops there, so of the three pushed only the
// key press after it stays queued.
TEST_F(QuitWatch, StopsAtTheQuitAndLeavesWhatFollows) {
  Push(SDL_MOUSEMOTION);
  Push(SDL_QUIT);
  Push(SDL_KEYDOWN);
  EXPECT_TRUE(fractal_poll_quit());
  ASSERT_EQ(Queued(), 1);
  SDL_Event left;
  ASSERT_EQ(SDL_PollEvent(&left), 1);
  EXPECT_EQ(left.type, uint32_t{SDL_KEYDOWN});
}

// With no quit among them, every event is taken and the queue ends empty.
TEST_F(QuitWatch, DrainsAQueueWithoutQuit) {
  Push(SDL_KEYDOWN);
  Push(SDL_MOUSEBUTTONDOWN);
  Push(SDL_MOUSEWHEEL);
  EXPECT_FALSE(fractal_poll_quit());
  EXPECT_EQ(Queued(), 0);
}

// A key press alone leaves fractal_running set; the quit clears it, and a later watch on an empty
// queue does not set it again.
TEST_F(QuitWatch, WatchClearsRunningOnceAndForGood) {
  Push(SDL_KEYDOWN);
  fractal_watch_quit();
  EXPECT_TRUE(fractal_running);
  Push(SDL_QUIT);
  fractal_watch_quit();
  EXPECT_FALSE(fractal_running);
  fractal_watch_quit();  // an empty queue does not bring it back
  EXPECT_FALSE(fractal_running);
}

}  // namespace
