// window_test.cpp - opening and closing the window, colours, clearing, the y flip and frame pacing.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "environment.hpp"
#include "platform.hpp"
#include "recorder.hpp"
#include "window_fixture.hpp"

namespace {

// Checks the graphics globals before any window is opened: null window and renderer, a packed
// colour of zero, no quit request and no width.
TEST(GraphicsState, StartsZeroed) {
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(renderer, nullptr);
  EXPECT_EQ(g_getColor(), 0u);
  EXPECT_EQ(m_quit, 0);
  EXPECT_EQ(m_width, 0);
}

TEST_F(WindowTest, OpensAShownSoftwareWindowWithBlendingAndTheDisplayTitle) {
  static constexpr auto kTitle = arscii::encode(u8"نافذة");
  EXPECT_STREQ(SDL_GetWindowTitle(window), getArscii(kTitle.c_str()));
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
  EXPECT_STREQ(info.name, "software");
  EXPECT_TRUE(info.flags & SDL_RENDERER_TARGETTEXTURE);
  EXPECT_EQ(m_width, 800);
  EXPECT_EQ(m_height, 600);
  // SDL_WasInit(0) returns the flags of every subsystem that is running, so the whole mask is
  // compared; a subsystem that g_init adds or leaves out changes it.
  EXPECT_EQ(SDL_WasInit(0), 0x7231u);
}

// With no display and no driver chosen, SDL draws into memory: g_init says so in one line on standard error, once,
// and the program goes on. A driver the user chose is not remarked on.
TEST(NoDisplay, FallingBackToMemoryIsSaid) {
  if (testing_support::kOnWindows) GTEST_SKIP() << "Windows always has a desktop: no display to fall back from";
  static const std::string kLine = "لا توجد شاشة : النافذة ترسم في الذاكرة ولا تظهر\n";
  const struct {
    const char *driver;  // SDL_VIDEODRIVER; null for none
    bool said;
  } kCases[] = {{nullptr, true}, {"offscreen", false}};
  for (const auto &c : kCases) {
    // Each case starts with no display variables and no driver variable, so SDL can only fall back
    // to the offscreen driver.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) testing_support::unset_environment(name);
    if (c.driver != nullptr) testing_support::set_environment("SDL_VIDEODRIVER", c.driver);
    ::testing::internal::CaptureStderr();
    g_init("", 100, 80);
    g_init("", 120, 80);  // the window replaced: nothing new to say
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    const size_t at = said.find(kLine);
    EXPECT_EQ(at != std::string::npos, c.said) << said;
    if (at != std::string::npos) {
      // The second search starts one byte past the first match, so it finds a second copy only if
      // the replacing g_init printed the line again.
      EXPECT_EQ(said.find(kLine, at + 1), std::string::npos) << said;
    }
    // g_quit shuts down video between cases, so the next g_init starts SDL afresh and may print
    // the fallback line once more.
    g_quit();
  }
}

TEST_F(WindowTest, BlendsFromTheStart) {
  // The fixture may have set the blend mode on its own renderer. A new renderer shows that g_init
  // sets blending when it creates one.
  g_init("", 200, 100);  // a fresh renderer, not touched by the fixture
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_F(WindowTest, InitOnAnOpenWindowReplacesItAndClearsTheQuitFlag) {
  // Reading a pushed SDL_QUIT through g_manageEvent sets the quit flag, so the later check shows
  // that g_init clears it.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  ASSERT_EQ(g_manageEvent(), 1);
  const Uint32 old_id = SDL_GetWindowID(window);
  g_color(1, 2, 3, 4);
  g_init("", 320, 200);
  EXPECT_NE(SDL_GetWindowID(window), old_id);
  EXPECT_EQ(SDL_GetWindowFromID(old_id), nullptr);
  EXPECT_EQ(m_width, 320);
  EXPECT_EQ(m_height, 200);
  EXPECT_EQ(m_quit, 0);
  // Red is packed lowest and alpha highest: 1, 2, 3, 4 gives 0x04030201.
  EXPECT_EQ(g_getColor(), 0x04030201u) << "colours survive g_init";
}

TEST_F(WindowTest, QuitTwiceDestroysOnceAndKeepsColours) {
  g_color(9, 8, 7, 6);
  g_quit();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(renderer, nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  g_quit();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(g_getColor(), 0x06070809u);
}

TEST_F(WindowTest, ColourTakesTheLowByteAndPacksRedLowest) {
  // Each component keeps only its low byte: 300 becomes 44 (0x2C), -1 becomes 255 and 0x1234
  // becomes 0x34. Alpha 128 (0x80) goes on top, giving 0x8034FF2C.
  g_color(300, -1, 0x1234, 128);
  EXPECT_EQ(m_currentColor.r, 44);
  EXPECT_EQ(m_currentColor.g, 255);
  EXPECT_EQ(m_currentColor.b, 0x34);
  EXPECT_EQ(g_getColor(), 0x8034FF2Cu);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  EXPECT_EQ((SDL_Color{r, g, b, a}), (SDL_Color{44, 255, 0x34, 128}));
}

SDL_Color draw_colour() {
  SDL_Color c;
  SDL_GetRenderDrawColor(renderer, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// g_backgroundColor leaves the background as the renderer's draw colour, so anything drawn before
// g_clear takes it. g_clear then restores the current colour.
TEST_F(WindowTest, BackgroundColourIsLeftAsTheDrawColourUntilClear) {
  g_color(255, 0, 0, 255);
  g_backgroundColor(0, 0, 200, 255);
  EXPECT_EQ(draw_colour(), (SDL_Color{0, 0, 200, 255}));
  g_line(10, 10, 20, 10);
  // g_line takes y-up rows, so row 10 lands on device row 600 - 1 - 10 = 589.
  EXPECT_EQ(pixel_at(15, kHeight - 1 - 10), 0x0000C8u) << "a line after g_backgroundColor is in the background colour";
  g_clear();
  EXPECT_EQ(pixel_at(400, 300), 0x0000C8u);
  EXPECT_EQ(draw_colour(), (SDL_Color{255, 0, 0, 255}));
}

// clear and _clear fill with whatever draw colour the renderer holds, not the stored background
// colour: red 70 reads back as 0x460000.
TEST_F(WindowTest, ClearUsesThePresentDrawColour) {
  g_backgroundColor(0, 90, 0, 255);
  SDL_SetRenderDrawColor(renderer, 70, 0, 0, 255);
  EXPECT_EQ(clear(), 0);
  EXPECT_EQ(pixel_at(0, 0), 0x460000u);
  SDL_SetRenderDrawColor(renderer, 0, 0, 80, 255);
  _clear();
  EXPECT_EQ(pixel_at(799, 599), 0x000050u);
}

// g_inverseY takes the height from the renderer's output size and refreshes m_width and m_height.
// With a 64 x 32 target set, row 0 maps to 31.
TEST_F(WindowTest, InverseYFollowsTheRendererOutputSize) {
  g_init("", 800, 800);
  EXPECT_EQ(g_inverseY(0), 799);
  EXPECT_EQ(g_inverseY(799), 0);
  SDL_Texture *target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 32);
  ASSERT_EQ(SDL_SetRenderTarget(renderer, target), 0);
  EXPECT_EQ(g_inverseY(0), 31);
  EXPECT_EQ(m_width, 64);
  EXPECT_EQ(m_height, 32);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  SDL_SetWindowSize(window, 800, 400);
  // After the resize the output is 400 rows high, so row 10 maps to 400 - 1 - 10 = 389.
  EXPECT_EQ(g_inverseY(10), 389);
}

TEST_F(WindowTest, InverseYHoldsExtremeRowsToTheIntRange) {
  // 599 - INT32_MIN would overflow, so the result is held at INT32_MAX. 599 - INT32_MAX fits and
  // gives -2147483048. Row -1 gives 600.
  EXPECT_EQ(g_inverseY(INT32_MIN), INT32_MAX);
  EXPECT_EQ(g_inverseY(INT32_MAX), -2147483048);
  EXPECT_EQ(g_inverseY(-1), 600);
}

TEST_F(WindowTest, DisplayReturnsTheQuitFlag) {
  // g_display returns the quit flag as it stands.
  EXPECT_EQ(g_display(), 0);
  m_quit = 1;
  EXPECT_EQ(g_display(), 1);
}

// Frame pacing is checked through the delay it asks SDL for: the tick of the call lies between the ticks
// read around it, which bounds the delay without timing anything.
TEST_F(WindowTest, FlipSleepsOutTheRestOfSixteenMilliseconds) {
  const Uint32 before = SDL_GetTicks();
  // A frame started 5 ms ago leaves at most 11 ms of the 16 to sleep.
  frameTime = before - 5;
  recorder::start();
  graphics_flip();
  const Uint32 after = SDL_GetTicks();
  const auto delays = recorder::only(recorder::stop(), recorder::Kind::Delay);
  // This is the most time that can have passed since the frame started. If it is under 16 ms, a
  // delay must have been asked for, of at least the remainder.
  const int longest_elapsed = static_cast<int>(after - (before - 5));
  if (longest_elapsed < 16) {
    ASSERT_EQ(delays.size(), 1u);
  }
  if (!delays.empty()) {
    EXPECT_LE(delays[0].x1, 11);
    EXPECT_GE(delays[0].x1, 16 - longest_elapsed);
  }
  // The flip restarts the frame clock at a tick read during the call.
  EXPECT_GE(frameTime, before);
  EXPECT_LE(frameTime, after);
}

TEST_F(WindowTest, FlipAfterALongFrameDoesNotSleep) {
  const Uint32 before = SDL_GetTicks();
  // 30 ms is already past the 16 ms frame, so no delay may be asked for.
  frameTime = before - 30;
  recorder::start();
  graphics_flip();
  const Uint32 after = SDL_GetTicks();
  EXPECT_TRUE(recorder::only(recorder::stop(), recorder::Kind::Delay).empty());
  EXPECT_GE(frameTime, before);
  EXPECT_LE(frameTime, after);
}

TEST(DrawDelay, NegativeCountsDoNotWait) {
  recorder::start();
  // A negative count asks SDL for no delay at all, so only the 2 ms call is recorded.
  draw_delay(-5);
  draw_delay(2);
  const auto delays = recorder::only(recorder::stop(), recorder::Kind::Delay);
  ASSERT_EQ(delays.size(), 1u);
  EXPECT_EQ(delays[0].x1, 2);
}

// The fatal start-up failures print to standard output and end the process with status 1.
std::string run_fatal(const char *video_driver, int width) {
  // The child process writes standard output to a file named after the test, because the
  // EXPECT_EXIT matcher sees only standard error.
  const std::string out =
      ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".out";
  EXPECT_EXIT(
      {
        if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::exit(3);
        testing_support::set_environment("SDL_VIDEODRIVER", video_driver);
        g_init("", width, 100);
      },
      ::testing::ExitedWithCode(1), "");
  // The file is read only after the child process has ended, so it holds everything printed before
  // the exit.
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GraphicsDeathTest, InitFailureExitsWithTheMessage) {
  // In the threadsafe style, the death test runs the child as a fresh run of the test binary
  // rather than a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string text = run_fatal("no-such-driver", 100);
  // SDL's own error text follows the prefix and may vary, so only the start and the final newline
  // are checked.
  EXPECT_EQ(text.rfind("خطأ عند تهيئة    SDL_Init : ", 0), 0u) << text;
  EXPECT_EQ(text.back(), '\n');
}

TEST(GraphicsDeathTest, WindowFailureExitsWithTheMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A window 20000 pixels wide makes SDL_CreateWindow fail; its error text is printed after the
  // fixed words.
  const std::string text = run_fatal("offscreen", 20000);
  EXPECT_EQ(text, "SDL_CreateWindow خطأ: Window is too large.\n");
}

}  // namespace
