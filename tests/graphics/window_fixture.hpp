// window_fixture.hpp - an 800 x 600 window on the offscreen driver, cleared to black, and its pixels.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"

inline bool operator==(SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }

constexpr int kWidth = 800, kHeight = 600;

using Pixel = std::pair<int, int>;  // device x, y
using PixelSet = std::set<Pixel>;

// The pixel at device (x, y) as 0xRRGGBB.
Uint32 pixel_at(int x, int y);

// Every pixel of the frame that is not black.
PixelSet lit_pixels();

// The device pixels of the rows y-up yB..yT-1 spanning [from(y), to(y)]; for expected fills.
PixelSet rows_of(int y_bottom, int y_top, int (*from)(int), int (*to)(int));

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { g_quit(); }
  static void wipe();  // black frame, white opaque current colour
};
