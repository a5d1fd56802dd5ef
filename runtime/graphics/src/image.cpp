// image.cpp - image files drawn scaled into a rectangle, each file decoded once and kept by its exact path.
#include <cstdio>
#include <cstring>

#include <SDL_image.h>

#include "arscii/graphics_sdl.h"

extern "C" {
ImageEntry images[kImageLimit];
int32_t image_count;
}

namespace {

ImageEntry *find_image(const char *path) {
  for (int32_t i = 0; i < image_count; ++i)
    if (images[i].name != nullptr && std::strcmp(images[i].name, path) == 0) return &images[i];
  return nullptr;
}

}  // namespace

int32_t draw_image(const char *path, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (path == nullptr) path = "";
  ImageEntry *entry = find_image(path);
  if (entry == nullptr) {
    if (image_count == kImageLimit) {
      std::printf(" %s لا يمكن فتح ملف الصورة ، عدد الصور المفتوحة يفوق العدد المتاح : %d \n", path,
                  kImageLimit);
      return 1;
    }
    // A file that fails to load is cached too, with no surface: it is not tried again.
    entry = &images[image_count++];
    entry->name = SDL_strdup(path);
    entry->surface = IMG_Load(path);
    if (entry->surface == nullptr) {
      std::printf("%s لا يمكن فتح ملف الصورة\n", path);
      return 1;
    }
  }
  SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, entry->surface);
  if (texture == nullptr) {
    std::puts("خطا في التشغيل : البنية");
    return 1;
  }
  const SDL_Rect where{x, y, w, h};
  const int32_t result = SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_DestroyTexture(texture);
  return result;
}
