// forward_test.cpp - the draw module's forwarding functions, read back from the software renderer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <functional>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/draw.hpp"
#include "arscii/graphics_sdl.h"

namespace {

// Frame and At index the read-back pixels as y * kWidth + x, so these must equal the size
// draw_init opens; the first test checks that they do.
constexpr int kWidth = 120, kHeight = 90;  // not square, so a swapped width and height shows

// Each test starts with a fresh window from SetUp and ends with draw_quit in TearDown, so a test
// that quits on its own must open the window again before it returns.
class DrawWindow : public testing::Test {
 protected:
  void SetUp() override { draw_init(arscii::encode(u8"رسم").c_str(), kWidth, kHeight); }
  void TearDown() override { draw_quit(); }

  // A black frame and an opaque orange drawing colour.
  static void Wipe() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // This is set after the clear, so the next shape is drawn in 0xFA780A, the colour
    // PointIsDeviceAndPixelIsYUp reads back.
    g_color(250, 120, 10, 255);
  }
  static std::vector<uint32_t> Frame() {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    // The pitch is kWidth * 4 because ARGB8888 takes four bytes a pixel, and a null rectangle
    // reads the whole target.
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0);
    // Dropping the alpha byte lets tests compare plain 0xRRGGBB values: opaque orange reads
    // 0xFFFA780A and is kept as 0xFA780A.
    for (uint32_t &p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
  // This reads the whole frame on each call; for (7, 3) the index is 3 * 120 + 7 = 367.
  static uint32_t At(int x, int y) { return Frame()[size_t(y) * kWidth + x]; }
  static bool Blank(const std::vector<uint32_t> &frame) {
    for (uint32_t p : frame)
      if (p != 0) return false;
    return true;
  }
};

TEST_F(DrawWindow, InitOpensTheWindowUnderItsTitleAndStartsText) {
  ASSERT_NE(window, nullptr);
  ASSERT_NE(renderer, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), reinterpret_cast<const char *>(u8"رسم"));
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_GT(TTF_WasInit(), 0);
}

TEST_F(DrawWindow, QuitEndsWindowThenText) {
  draw_quit();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(renderer, nullptr);
  EXPECT_EQ(TTF_WasInit(), 0);
  // SDL_WasInit(0) returning 0 shows that draw_quit shut SDL down entirely, not just the window.
  EXPECT_EQ(SDL_WasInit(0), 0u);
  draw_init_text();
  EXPECT_GT(TTF_WasInit(), 0);
  draw_quit_text();
  EXPECT_EQ(TTF_WasInit(), 0);
  draw_init(arscii::encode(u8"رسم").c_str(), kWidth, kHeight);  // for TearDown
}

TEST_F(DrawWindow, ColourSettersKeepTheLowByte) {
  // Each channel keeps its low byte: 256 gives 0, 511 gives 255 and -1 gives 255.
  draw_set_color(256, 511, -1, 255);
  EXPECT_EQ(m_currentColor.r, 0);
  EXPECT_EQ(m_currentColor.g, 255);
  EXPECT_EQ(m_currentColor.b, 255);
  EXPECT_EQ(m_currentColor.a, 255);
  // The packed colour holds red in the lowest byte and alpha in the highest, so r 0, g 255, b 255
  // and a 255 give 0xFFFFFF00.
  EXPECT_EQ(g_getColor(), 0xFFFFFF00u);
  draw_point(1, 1);
  EXPECT_EQ(At(1, 1), 0x00FFFFu);

  // Here 300 gives 44 (0x2C), -256 gives 0, and 0x1FF and -1 give 255, hence the 0x2C00FF read
  // below.
  draw_set_background_color(300, -256, 0x1FF, -1);
  EXPECT_EQ(m_backgroundColor.r, 44);
  EXPECT_EQ(m_backgroundColor.g, 0);
  EXPECT_EQ(m_backgroundColor.b, 255);
  EXPECT_EQ(m_backgroundColor.a, 255);
  draw_point(2, 2);  // the background colour stays the draw colour until the next colour is set
  EXPECT_EQ(At(2, 2), 0x2C00FFu);
}

TEST_F(DrawWindow, ClearUsesTheRenderersPresentColour) {
  draw_set_color(10, 20, 30, 255);
  draw_clear();
  const std::vector<uint32_t> frame = Frame();
  // ASSERT stops at the first wrong pixel, so a failed clear reports one index instead of all
  // 10800.
  for (size_t i = 0; i < frame.size(); ++i) ASSERT_EQ(frame[i], 0x0A141Eu) << "pixel " << i;
}

TEST_F(DrawWindow, DisplayPresentsWithoutTouchingTheFrame) {
  Wipe();
  draw_point(5, 6);
  const std::vector<uint32_t> before = Frame();
  draw_display();
  EXPECT_EQ(Frame(), before);
}

TEST_F(DrawWindow, TicksFollowSdlsClock) {
  const uint32_t first = draw_ticks();
  SDL_Delay(20);
  const uint32_t second = draw_ticks();
  EXPECT_GE(second - first, 20u);
  EXPECT_LE(second, SDL_GetTicks());
}

TEST_F(DrawWindow, PointIsDeviceAndPixelIsYUp) {
  Wipe();
  draw_point(7, 3);
  EXPECT_EQ(At(7, 3), 0xFA780Au);
  draw_pixel(9, 3, 1, 2, 259, 255);
  // draw_pixel counts y from the bottom, so y 3 lands on row 90 - 1 - 3 = 86; blue 259 keeps its
  // low byte, 3.
  EXPECT_EQ(At(9, kHeight - 1 - 3), 0x010203u);
}

// Each forwarding function draws exactly what its runtime function draws with the same arguments.
TEST_F(DrawWindow, ShapesMatchTheRuntimeFunctions) {
  const Point points[] = {{10, 12}, {70, 20}, {40, 80}, {5, 60}};
  const struct {
    const char *name;
    std::function<void()> via_module, via_runtime;
  } shapes[] = {
      {"point", [] { draw_point(11, 22); }, [] { g_point(11, 22); }},
      {"points", [&] { draw_points(points, 4); }, [&] { g_points(points, 4); }},
      {"pixel", [] { draw_pixel(13, 21, 9, 8, 7, 255); }, [] { g_put_pixel(13, 21, 9, 8, 7, 255); }},
      {"line", [] { draw_line(3, 4, 100, 60); }, [] { g_line(3, 4, 100, 60); }},
      {"rectangle", [] { draw_rectangle(5, 6, 70, 30); }, [] { g_rectangle(5, 6, 70, 30); }},
      {"triangle", [] { draw_triangle(5, 5, 90, 20, 30, 70); }, [] { g_triangle(5, 5, 90, 20, 30, 70); }},
      {"filled triangle", [] { draw_filled_triangle(5, 5, 90, 20, 30, 70); },
       [] { g_triangleFill(5, 5, 90, 20, 30, 70); }},
      {"circle", [] { draw_circle(50, 40, 25); }, [] { g_circle(50, 40, 25); }},
      {"ellipse", [] { draw_ellipse(60, 40, 40, 20); }, [] { g_ellipse(60, 40, 40, 20); }},
      {"filled ellipse", [] { draw_filled_ellipse(60, 40, 40, 20); }, [] { g_ellipseFill(60, 40, 40, 20); }},
      {"polygon", [&] { draw_polygon(points, 4); }, [&] { g_polygon(points, 4); }},
      {"grid", [] { draw_grid(10, 10, 100, 70, 3, 2); }, [] { g_grid(10, 10, 100, 70, 3, 2); }},
  };
  // Wipe runs before each drawing to reset the frame and the drawing colour, so the pixel shape's
  // own colour cannot carry into the next pair.
  for (const auto &shape : shapes) {
    SCOPED_TRACE(shape.name);
    Wipe();
    shape.via_module();
    const std::vector<uint32_t> drawn = Frame();
    // Without this check, a shape that draws nothing by either path would still pass the
    // comparison.
    EXPECT_FALSE(Blank(drawn));
    Wipe();
    shape.via_runtime();
    EXPECT_EQ(drawn, Frame());
  }
}

TEST_F(DrawWindow, PolygonWithANegativeCountDrawsNothing) {
  const Point points[] = {{10, 12}, {70, 20}, {40, 80}};
  Wipe();
  draw_polygon(points, -1);
  EXPECT_TRUE(Blank(Frame()));
}

}  // namespace
