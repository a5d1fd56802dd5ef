// named_textures.cpp - textures a program names by their string, drawn and measured by name, and numbers drawn.
#include <cstring>

#include "arscii/graphics_sdl.h"

extern "C" {
TextEntry text[kTextLimit];
int32_t text_count;
}

namespace {

const TextEntry *find_text(const char *s) {
  for (int32_t i = 0; i < text_count; ++i)
    if (text[i].name != nullptr && std::strcmp(text[i].name, s) == 0) return &text[i];
  return nullptr;
}

}  // namespace

void graphics_load_font(void) {}

void graphics_draw_texture(SDL_Texture *texture, int32_t x, int32_t y) {
  SDL_Rect where{x, y, 0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &where.w, &where.h);
  SDL_RenderCopy(renderer, texture, nullptr, &where);
}

void graphics_draw_string(const char *s, int32_t x, int32_t y) {
  if (s == nullptr || *s == '\0' || text_count == 0) return;
  const TextEntry *entry = find_text(s);
  if (entry == nullptr) entry = &text[text_count - 1];  // an unknown string shows the newest entry
  graphics_draw_texture(entry->texture, x, y);
}

int32_t graphics_string_width(const char *s) {
  if (s == nullptr || *s == '\0') return 0;
  const TextEntry *entry = find_text(s);
  int width = 0;
  if (entry != nullptr) SDL_QueryTexture(entry->texture, nullptr, nullptr, &width, nullptr);
  return width;
}

void graphics_wipe_text(void) {
  for (int32_t i = 0; i < text_count; ++i) SDL_DestroyTexture(text[i].texture);
  text_count = 0;
}

void graphics_draw_int(int32_t value, int32_t x, int32_t y) {
  static constexpr int kDigitWidth = 12;
  char digit[2] = {0, 0};
  int64_t at = x;  // wide, so that stepping left from the far left edge cannot overflow
  do {
    at -= kDigitWidth;
    const int32_t d = value % 10;  // negative for a negative value: nothing is drawn then
    if (d >= 0 && at >= INT32_MIN) {
      digit[0] = static_cast<char>('0' + d);
      graphics_draw_string(digit, static_cast<int32_t>(at), y);
    }
    value /= 10;
  } while (value > 0);
}
