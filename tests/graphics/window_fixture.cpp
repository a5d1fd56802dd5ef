// window_fixture.cpp - the test window and reading its frame back from the software renderer.
#include "window_fixture.hpp"

#include <unistd.h>

#include <vector>

#include <SDL_image.h>

#include "utf8_path.hpp"

void WindowTest::SetUp() {
  static constexpr auto kTitle = arscii::encode(u8"نافذة");
  g_init(kTitle.c_str(), kWidth, kHeight);
  // Everything below reads back through renderer, so a window that failed to open stops the test
  // here.
  ASSERT_NE(renderer, nullptr);
  wipe();
}

// Clears to opaque black, so any pixel with a nonzero colour counts as drawn. It then resets the
// drawing colour to white.
void WindowTest::wipe() {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  g_color(255, 255, 255, 255);
}

// Reads one pixel (pitch 4) and drops alpha, so tests compare plain 0xRRGGBB values.
Uint32 pixel_at(int x, int y) {
  Uint32 value = 0;
  const SDL_Rect rect{x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &value, 4);
  return value & 0xFFFFFF;
}

// Returns every pixel of the whole output whose colour is not black.
PixelSet lit_pixels() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<Uint32> frame(static_cast<size_t>(w) * h);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), w * 4);
  PixelSet lit;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (frame[static_cast<size_t>(y) * w + x] & 0xFFFFFF) lit.insert({x, y});
  return lit;
}

// Reads the top-left w x h block row by row, with alpha masked off.
std::vector<Uint32> frame_corner(int w, int h) {
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  const SDL_Rect corner{0, 0, w, h};
  SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  for (Uint32 &p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// An unreadable file gives an empty LoadedPicture. Otherwise the image is drawn at its own size at
// the corner and that corner is read back.
LoadedPicture drawn_as_img_load(const std::string &path) {
  SDL_Surface *picture = IMG_Load(path.c_str());
  if (picture == nullptr) return {};
  SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, picture);
  const SDL_Rect where{0, 0, picture->w, picture->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_DestroyTexture(texture);
  LoadedPicture loaded{picture->w, picture->h, frame_corner(picture->w, picture->h)};
  SDL_FreeSurface(picture);
  return loaded;
}

// y counts up from the window's bottom: y_top is exclusive, and from and to are inclusive. The
// arguments kHeight-15 and kHeight-5, with columns 5 to 24, give screen rows 5 to 14, a 20 x 10
// block at (5, 5).
PixelSet rows_of(int y_bottom, int y_top, int (*from)(int), int (*to)(int)) {
  PixelSet out;
  for (int y = y_bottom; y < y_top; ++y)
    for (int x = from(y); x <= to(y); ++x) out.insert({x, kHeight - 1 - y});
  return out;
}

void FolderWindowTest::SetUp() {
  WindowTest::SetUp();
  // The process id keeps test processes running at once out of each other's folders.
  folder = std::filesystem::temp_directory_path() / ("arscii-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
}

void FolderWindowTest::TearDown() {
  std::filesystem::remove_all(folder);
  WindowTest::TearDown();
}

// Writes the bytes, then returns the file's path as UTF-8.
std::string FolderWindowTest::written(const std::string &name, const std::string &bytes) const {
  write_bytes(folder / name, bytes);
  return testing_support::utf8_path(folder / name);
}

void expect_refused(const std::string &path, const std::string &reason) {
  // A refusal is draw_image returning 1, the path and message on standard output, and the reason
  // on standard error.
  const Printed p = printed([&] { EXPECT_EQ(draw_image(path.c_str(), 0, 0, 40, 20), 1) << path; });
  EXPECT_EQ(p.out, path + " لا يمكن فتح ملف الصورة\n") << path;
  EXPECT_EQ(p.err, "reason: " + reason + "\n") << path;
}
