// picture_reading.hpp - the pixels IMG_Load reads of a picture file, converted and read off its surface: what the
// image tests compare draw_image with, pixel for pixel.
#pragma once

#include <string>
#include <vector>

#include <SDL_image.h>

// The pixels of a picture as IMG_Load reads the file, as 0xRRGGBB, row by row; none when it cannot read it.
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
