// picture_reading.hpp - what a draw of a picture file prints, and the pixels IMG_Load reads of the file: what the
// image tests compare draw_image with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL_image.h>

// Standard output and standard error of a draw: the fixed message, then the reason line.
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

// The pixels of a picture as IMG_Load reads the file, as 0xRRGGBB.
inline std::vector<Uint32> loaded_pixels(const std::string &path) {
  std::vector<Uint32> out;
  SDL_Surface *loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return out;
  SDL_Surface *argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      out.push_back(static_cast<const Uint32 *>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF);
  SDL_FreeSurface(argb);
  return out;
}
