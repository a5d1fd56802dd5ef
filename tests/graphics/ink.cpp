// ink.cpp - reading the ink of 8-bit text surfaces.
#include "ink.hpp"

#include <algorithm>

#include "arscii/graphics.h"

TTF_Font *open_runtime_font(int size) {
  if (TTF_WasInit() == 0) TTF_Init();
  return TTF_OpenFont(font_file_name, size);
}

SDL_Surface *render_alone(TTF_Font *font, const char *utf8, TTF_Direction direction, const char *script) {
  TTF_SetFontDirection(font, direction);
  TTF_SetFontScriptName(font, script);
  return TTF_RenderUTF8_Solid(font, utf8, SDL_Color{255, 255, 255, 255});
}

bool is_ink(const SDL_Surface *s, int x, int y) {
  return static_cast<const Uint8 *>(s->pixels)[y * s->pitch + x] != 0;
}

std::vector<int> columns_matching(const SDL_Surface *line, const SDL_Surface *piece) {
  std::vector<int> found;
  if (piece->h > line->h) return found;
  for (int x = 0; x + piece->w <= line->w; ++x) {
    bool same = true;
    for (int y = 0; y < piece->h && same; ++y)
      for (int i = 0; i < piece->w && same; ++i) same = is_ink(piece, i, y) == is_ink(line, x + i, y);
    if (same) found.push_back(x);
  }
  return found;
}

int lowest_ink(const SDL_Surface *s, int from, int to) {
  to = std::min(to, s->w);
  for (int y = s->h - 1; y >= 0; --y)
    for (int x = from; x < to; ++x)
      if (is_ink(s, x, y)) return y;
  return -1;
}
