// example_driver.cpp - the wrapped present that hands each frame of an example to its test, the input, and frames
// kept in PNG files.
#include "example_driver.hpp"

#include <gtest/gtest.h>
#include <SDL_image.h>

#include <algorithm>

#include "arscii/graphics_sdl.h"

// Under the linker's --wrap naming, this reaches SDL's own present, while calls to
// SDL_RenderPresent reach the wrapper at the end of this file.
extern "C" void __real_SDL_RenderPresent(SDL_Renderer *renderer);

namespace examples_test {

namespace {

// After this many frames a quit is pushed even if the watcher keeps returning true; run_example
// then returns false, since closed stays false.
constexpr int kFrameLimit = 3000;  // an example that never sees the close request still ends

// This state is shared by run_example and the wrapper, and run_example resets all four before each
// run.
const Watcher *watcher = nullptr;
int frame_count = 0;
bool closed = false;  // the watcher asked for the window to close
// Once this is set, the wrapper stops calling the watcher and pushes no second quit, though frames
// are still presented.
bool quit_sent = false;

Frame read_frame(SDL_Renderer *from) {
  Frame frame;
  frame.number = frame_count++;
  SDL_GetRendererOutputSize(from, &frame.width, &frame.height);
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  // Each pixel takes four bytes, hence the pitch width * 4; masking the top byte leaves 0xRRGGBB.
  SDL_RenderReadPixels(from, nullptr, SDL_PIXELFORMAT_RGB888, frame.pixels.data(), frame.width * 4);
  for (uint32_t &pixel : frame.pixels) pixel &= 0xFFFFFF;
  return frame;
}

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

}  // namespace

bool Frame::differs_in(const Frame &other, int top, int bottom) const {
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y) != other.at(x, y)) return true;
  return false;
}

// This scans every pixel: a colour found only on rows 5 and 9 gives a span of 9 - 5 + 1 = 5 with
// *first 5, while an absent colour gives 0 with *first -1.
int Frame::extent_of(uint32_t colour, bool rows, int *first) const {
  int low = -1, high = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (at(x, y) == colour) {
        const int along = rows ? y : x;
        if (low < 0 || along < low) low = along;
        high = std::max(high, along);
      }
  if (first != nullptr) *first = low;
  return low < 0 ? 0 : high - low + 1;
}

bool Frame::read_png(const char *path) {
  SDL_Surface *file = IMG_Load(path);
  // Converting to RGB888 gives the same 0xRRGGBB layout that read_frame produces, whatever the
  // file's own format.
  SDL_Surface *picture = file == nullptr ? nullptr : SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(file);
  if (picture == nullptr) return false;
  width = picture->w;
  height = picture->h;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto *row =
        reinterpret_cast<const uint32_t *>(static_cast<const char *>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = row[x] & 0xFFFFFF;
  }
  SDL_FreeSurface(picture);
  return true;
}

bool Frame::write_png(const char *path) const {
  // The surface wraps the frame's pixels without copying them, so freeing it leaves the pixels
  // untouched.
  SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(pixels.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGB888);
  const bool written = picture != nullptr && IMG_SavePNG(picture, path) == 0;
  SDL_FreeSurface(picture);
  return written;
}

int Frame::rows_of(uint32_t colour, int *first) const { return extent_of(colour, true, first); }
int Frame::columns_of(uint32_t colour, int *first) const { return extent_of(colour, false, first); }

bool run_example(int (*example)(), const Watcher &watch) {
  watcher = &watch;
  frame_count = 0;
  closed = false;
  quit_sent = false;
  const int status = example();
  watcher = nullptr;
  // This is true only when the example returned 0 and the watcher's last call returned false; a
  // run stopped by kFrameLimit gives false.
  return status == 0 && closed;
}

void move_pointer(int x, int y) { SDL_WarpMouseInWindow(window, x, y); }

void click(int button) {
  SDL_Event event{};
  event.button.type = SDL_MOUSEBUTTONDOWN;
  // Only a press is queued, with x and y left at 0, and no release follows.
  event.button.button = static_cast<Uint8>(button);
  event.button.state = SDL_PRESSED;
  push(event);
}

void press_key(int scancode) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  push(event);
}

}  // namespace examples_test

// Every frame an example presents passes here first.
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer *renderer) {
  using namespace examples_test;
  // Outside run_example, or after the quit, frames pass straight to SDL untouched.
  if (watcher != nullptr && !quit_sent) {
    closed = !(*watcher)(read_frame(renderer));
    if (closed || frame_count >= kFrameLimit) {
      quit_sent = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      push(quit);
    }
  }
  __real_SDL_RenderPresent(renderer);
}
