// text.cpp - the font library and draw_text: Arscii text shaped, laid out and drawn in the current colour.
#include <cstdio>

#include <SDL_ttf.h>

#include "arscii/arscii.h"
#include "arscii/graphics.h"
#include "text_layout.hpp"

extern "C" {
const char *font_file_name = ARSCII_FONT_FILE;
}

void g_init_pango(void) {
  if (TTF_Init() < 0) std::fprintf(stderr, "%s\n", "خطا عند تهيئة الخطوط");
}

void g_pango_quit(void) {
  TTF_Quit();
}

// The last two arguments are part of the call but change nothing.
void draw_text(const char *words, int32_t x, int32_t y, int32_t size, int32_t, int32_t) {
  TTF_Font *font = TTF_OpenFont(font_file_name, size);
  if (font == nullptr) {
    std::fprintf(stderr, "لا يمكن فتح ملف الخطوط %s\n", font_file_name);
    return;
  }
  SDL_Surface *surface = graphics::render_text_line(font, getArscii(words), m_currentColor);
  if (surface != nullptr) {
    const SDL_Rect where{x, y, surface->w, surface->h};
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_FreeSurface(surface);
    SDL_DestroyTexture(texture);
  }
  TTF_CloseFont(font);
}
