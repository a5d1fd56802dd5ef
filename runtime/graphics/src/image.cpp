// image.cpp - image files drawn scaled into a rectangle, each file decoded once and kept by its exact path,
// with the texture made from it.
#include "image.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "arscii/graphics_sdl.h"
#include "media_check.hpp"
#include "media_file.hpp"
#include "messages.hpp"

extern "C" {
ImageEntry images[kImageLimit];
int32_t image_count;
}

namespace {

// Beside each entry of images: the texture made from its surface on the current renderer, and why a
// file that failed to load did fail, said again when it is drawn again.
struct Kept {
  SDL_Texture *texture;
  std::string why;
};
Kept kept[kImageLimit];

// SDL's software renderer has no largest texture of its own (it reports 0); a picture beyond this would
// cost gigabytes per copy, and the accelerated renderers stop here too.
constexpr int kLargestPicture = 16384;

graphics::Extent largest_texture() {
  SDL_RendererInfo info{};
  graphics::Extent largest{kLargestPicture, kLargestPicture};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) largest.w = info.max_texture_width;
    if (info.max_texture_height > 0) largest.h = info.max_texture_height;
  }
  return largest;
}

ImageEntry *find_image(const char *path) {
  for (int32_t i = 0; i < image_count; ++i)
    if (images[i].name != nullptr && std::strcmp(images[i].name, path) == 0) return &images[i];
  return nullptr;
}

// The picture in the file, decoded as IMG_Load decodes it (the name's extension as the hint for formats
// without a signature), or null with why. Only a regular file is read, and its bytes reach the loader only
// when they pass the checks that keep it from crashing.
SDL_Surface *load_picture(const char *path, std::string &why) {
  std::vector<unsigned char> bytes;
  if (!graphics::read_media_file(path, bytes, why)) return nullptr;
  const graphics::Extent largest = largest_texture();
  const char *extension = std::strrchr(path, '.');
  const char *type = extension != nullptr ? extension + 1 : nullptr;
  why = graphics::picture_refusal(bytes.data(), bytes.size(), type, largest);
  if (!why.empty()) return nullptr;
  SDL_Surface *surface = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, type);
  if (surface == nullptr) {
    why = IMG_GetError();
    return nullptr;
  }
  why = graphics::size_refusal({surface->w, surface->h}, largest);
  if (why.empty()) return surface;
  SDL_FreeSurface(surface);
  return nullptr;
}

}  // namespace

namespace graphics {

void drop_image_textures() {
  for (Kept &k : kept) {
    if (k.texture != nullptr) SDL_DestroyTexture(k.texture);
    k.texture = nullptr;
  }
}

void forget_images() {
  drop_image_textures();
  for (int32_t i = 0; i < image_count; ++i) {
    SDL_free(images[i].name);
    SDL_FreeSurface(images[i].surface);
    images[i] = ImageEntry{};
    kept[i].why.clear();
  }
  image_count = 0;
}

}  // namespace graphics

int32_t draw_image(const char *path, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (path == nullptr) path = "";
  ImageEntry *entry = find_image(path);
  if (entry == nullptr) {
    if (image_count == kImageLimit) {
      graphics::say(graphics::Message::kImageLimit, nullptr, path, kImageLimit);
      return 1;
    }
    // A file that fails to load is cached too, with no surface: it is not tried again.
    Kept &k = kept[image_count];
    entry = &images[image_count++];
    entry->name = SDL_strdup(path);
    entry->surface = load_picture(path, k.why);
    if (entry->surface == nullptr) {
      graphics::say(graphics::Message::kImageFileFailed, k.why.c_str(), path);
      return 1;
    }
  }
  Kept &k = kept[entry - images];
  if (k.texture == nullptr && entry->surface != nullptr)
    k.texture = SDL_CreateTextureFromSurface(renderer, entry->surface);
  if (k.texture == nullptr) {
    graphics::say(graphics::Message::kImageNotDrawn,
                  entry->surface == nullptr
                      ? ("the image did not load when first drawn, and is not tried again: " + k.why).c_str()
                      : SDL_GetError());
    return 1;
  }
  const SDL_Rect where{x, y, w, h};
  return SDL_RenderCopy(renderer, k.texture, nullptr, &where);
}
