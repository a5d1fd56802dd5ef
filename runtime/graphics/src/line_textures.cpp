// line_textures.cpp - the textures finished lines are painted into, those of dropped lines kept for new ones.
#include "line_textures.hpp"

#include <cstdint>
#include <iterator>
#include <vector>

#include "arscii/graphics_sdl.h"

namespace graphics {
namespace {

// Textures of dropped lines wait for new lines to reuse them, so that a new line costs no fresh memory (whose first
// touch costs more than drawing the line).
constexpr size_t kSparesKept = 8;
// A larger texture is destroyed when given back: the spares together take no more memory than the kept lines may
// (text_lines.cpp).
constexpr size_t kLargestSpareBytes = (size_t{4} << 20) / kSparesKept;
// Textures are made a little larger than asked, so that lines of about one size share them.
constexpr int kWidthStep = 64, kHeightStep = 8;

struct Spare {
  SDL_Texture *texture;
  int width, height;  // asked of SDL once, when given back, not for each new line
};
std::vector<Spare> spares;  // the most recently given back last

int rounded_up(int value, int step) { return (value + step - 1) / step * step; }

size_t bytes_of(int width, int height) { return static_cast<size_t>(width) * height * 4; }

}  // namespace

SDL_Texture *line_texture(int width, int height) {
  // A spare fits when it wastes no more than the line itself takes.
  const int64_t needed = int64_t{width} * height;
  for (auto spare = spares.rbegin(); spare != spares.rend(); ++spare) {
    const int w = spare->width, h = spare->height;
    if (w >= width && h >= height && int64_t{w} * h <= 2 * needed + int64_t{kWidthStep} * kHeightStep) {
      SDL_Texture *texture = spare->texture;
      spares.erase(std::next(spare).base());
      return texture;
    }
  }
  SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           rounded_up(width, kWidthStep), rounded_up(height, kHeightStep));
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void spare_line_texture(SDL_Texture *texture) {
  if (texture == nullptr) return;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (bytes_of(w, h) > kLargestSpareBytes) {
    SDL_DestroyTexture(texture);
    return;
  }
  spares.push_back({texture, w, h});
  if (spares.size() > kSparesKept) {
    SDL_DestroyTexture(spares.front().texture);
    spares.erase(spares.begin());
  }
}

size_t texture_bytes(SDL_Texture *texture) {
  if (texture == nullptr) return 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return bytes_of(w, h);
}

void forget_spare_textures() {
  for (const Spare &spare : spares) SDL_DestroyTexture(spare.texture);
  spares.clear();
}

}  // namespace graphics
