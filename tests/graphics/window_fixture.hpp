// window_fixture.hpp - an 800 x 600 window on the offscreen driver, cleared to black, and its pixels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The w x h pixels at the frame's top-left corner, as 0xRRGGBB.
std::vector<Uint32> frame_corner(int w, int h);

// The picture IMG_Load reads from a file, drawn 1:1 at the frame's top-left corner from a texture of its own, and
// read back there: what draw_image must draw of the file. No pixels when IMG_Load cannot read it.
struct LoadedPicture {
  int w = 0, h = 0;
  std::vector<Uint32> pixels;
};
LoadedPicture drawn_as_img_load(const std::string &path);

inline void write_bytes(const std::filesystem::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Standard output and standard error of a draw: a message, then its reason line.
struct Printed {
  std::string out, err;
};
template <typename Draw>
Printed printed(Draw draw) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  draw();
  Printed p;
  p.err = ::testing::internal::GetCapturedStderr();
  p.out = ::testing::internal::GetCapturedStdout();
  return p;
}

// The device pixels of the rows y-up yB..yT-1 spanning [from(y), to(y)]; for expected fills.
PixelSet rows_of(int y_bottom, int y_top, int (*from)(int), int (*to)(int));

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { g_quit(); }
  static void wipe();  // black frame, white opaque current colour
};

// A window test with a folder of its own for the files it draws, under the system's temporary folder; the folder
// goes with its files after the test.
class FolderWindowTest : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The file of that name in the folder, written with bytes: its path in UTF-8, as draw_image takes names.
  std::string written(const std::string &name, const std::string &bytes) const;
  std::filesystem::path folder;
};

// draw_image refuses the picture at path, for reason: it returns 1, prints the load message on standard output and
// the reason line on standard error.
void expect_refused(const std::string &path, const std::string &reason);
