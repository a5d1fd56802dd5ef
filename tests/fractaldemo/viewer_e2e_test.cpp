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
using testing_support::ExpectedPicture;
using testing_support::FromWord;
using testing_support::Rgb8;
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

  // Screenshots until the picture's first pixel appears (nothing is presented before the whole picture
  // is drawn), then one more: that screenshot must show the whole expected picture.
  std::vector<uint32_t> WaitForPicture() {
    const std::vector<uint32_t> expected = ExpectedPicture();
    const auto end = std::chrono::steady_clock::now() + kPictureLimit;
    std::vector<uint32_t> shown;
    while ((shown = x_.grab(window_, kSize, kSize)).empty() || shown[0] != expected[0]) {
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "the picture was not shown in time";
        return shown;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    shown = x_.grab(window_, kSize, kSize);
    EXPECT_EQ(shown.size(), expected.size());
    int wrong = 0;
    for (size_t i = 0; i < shown.size() && i < expected.size(); ++i)
      if (shown[i] != expected[i] && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << i % kSize << ", " << i / kSize << ") is " << FromWord(shown[i]) << ", expected "
                      << FromWord(expected[i]);
    EXPECT_EQ(wrong, 0) << "wrong pixels in the screenshot";
    return shown;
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
  const std::vector<uint32_t> shown = WaitForPicture();
  ASSERT_EQ(shown.size(), size_t(kSize) * kSize);
  const auto at = [&](int x, int y) { return FromWord(shown[size_t(y) * kSize + x]); };
  EXPECT_EQ(at(0, 0), (Rgb8{0, 112, 255}));
  EXPECT_EQ(at(400, 400), (Rgb8{0, 0, 0}));
  EXPECT_EQ(at(0, 400), (Rgb8{0, 0, 0}));
  EXPECT_EQ(at(799, 400), (Rgb8{2, 92, 255}));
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
