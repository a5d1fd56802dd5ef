// viewer_e2e_test.cpp - the real fractaldemo binary on a private X server: the picture it shows,
// and how it ends when the window is closed or the process is told to stop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "expected_picture.hpp"
#include "x_session.hpp"

namespace {

using testing_support::ChildProcess;
using testing_support::Seconds;
using testing_support::XSession;

constexpr int kSize = 800;
// Generous bounds: the picture takes a second or two, several times that under the sanitizers.
constexpr Seconds kWindowLimit{60};
constexpr Seconds kPictureLimit{90};
constexpr Seconds kExitLimit{30};

class Viewer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok()) << "Xvfb did not start";
    viewer_.emplace(std::vector<std::string>{FRACTALDEMO_PATH},
                    std::vector<std::string>{"DISPLAY=" + x_.name(), "SDL_VIDEODRIVER=x11"});
    ASSERT_TRUE(viewer_->started());
    window_ = x_.find_window(viewer_->pid(), kWindowLimit);
    ASSERT_NE(window_, 0u) << "no window appeared";
  }

  std::vector<uint32_t> WaitForPicture() {
    return testing_support::WaitForPicture([&] { return x_.grab(window_, kSize, kSize); }, kPictureLimit);
  }

  void ExpectCleanExit() {
    const std::optional<int> status = viewer_->wait_for_exit(kExitLimit);
    ASSERT_TRUE(status.has_value()) << "the viewer did not end";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }

  XSession x_;
  std::optional<ChildProcess> viewer_;
  Window window_ = 0;
};

TEST_F(Viewer, ShowsThePictureUnderItsArabicTitle) {
  EXPECT_EQ(x_.utf8_title(window_), reinterpret_cast<const char *>(u8"مجموعة ماندلبروت"));
  EXPECT_EQ(WaitForPicture().size(), size_t(kSize) * kSize);
  EXPECT_FALSE(viewer_->wait_for_exit(Seconds(0)).has_value()) << "the viewer must keep showing the picture";
}

// The window first shown is the one that stays: a window made and destroyed again would be a window a
// person (or a window manager) sees flash and vanish, and one a close request could go to in vain.
TEST_F(Viewer, MakesOneWindowOnly) {
  WaitForPicture();
  EXPECT_EQ(x_.top_level_windows_made(), 1);
}

TEST_F(Viewer, ClosingTheWindowEndsWithStatusZero) {
  WaitForPicture();
  x_.request_close(window_);
  ExpectCleanExit();
}

TEST_F(Viewer, SigtermEndsWithStatusZero) {
  WaitForPicture();
  viewer_->signal(SIGTERM);
  ExpectCleanExit();
}

// A close request while the picture is still being computed waits for the display loop, which
// then shows the picture once and ends.
TEST_F(Viewer, CloseDuringTheComputationIsNotLost) {
  x_.request_close(window_);
  ExpectCleanExit();
}

}  // namespace
