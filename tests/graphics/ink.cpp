// ink.cpp - reading the ink of text surfaces.
#include "ink.hpp"

#include <algorithm>

TTF_Font *open_font(const char *path, int size) {
  // Starts SDL2_ttf only when it is not running yet, so later opens leave its start count alone.
  if (TTF_WasInit() == 0) TTF_Init();
  return TTF_OpenFont(path, size);
}

SDL_Surface *render_alone(TTF_Font *font, const char *utf8, TTF_Direction direction, const char *script) {
  TTF_SetFontDirection(font, direction);
  TTF_SetFontScriptName(font, script);
  // Solid rendering gives an 8-bit surface whose background is pixel index 0, which is what is_ink
  // tests against.
  return TTF_RenderUTF8_Solid(font, utf8, SDL_Color{255, 255, 255, 255});
}

bool is_ink(const SDL_Surface *s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
  const Uint8 *row = static_cast<const Uint8 *>(s->pixels) + y * s->pitch;
  // Reads the top byte of each 32-bit pixel as alpha.
  if (s->format->BytesPerPixel == 4) return reinterpret_cast<const Uint32 *>(row)[x] >> 24 != 0;
  return row[x] != 0;
}

std::vector<std::pair<int, int>> places_of(const SDL_Surface *piece, const SDL_Surface *line) {
  // The piece's ink first, so that most places fail at once; then the blank pixels among it.
  std::vector<std::pair<int, int>> ink, blank, found;
  // The bounds start inverted so the first ink pixel sets them all; with no ink they stay inverted
  // and the blank scan runs zero times.
  int left = piece->w, top = piece->h, right = -1, bottom = -1;
  for (int y = 0; y < piece->h; ++y)
    for (int x = 0; x < piece->w; ++x)
      if (is_ink(piece, x, y)) {
        ink.emplace_back(x, y);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (!is_ink(piece, x, y)) blank.emplace_back(x, y);
  if (ink.empty()) return found;
  for (int at_y = -bottom; at_y < line->h - top; ++at_y)
    for (int at_x = -right; at_x < line->w - left; ++at_x) {
      auto ink_at = [&](const std::pair<int, int> &p) { return is_ink(line, at_x + p.first, at_y + p.second); };
      if (std::all_of(ink.begin(), ink.end(), ink_at) && std::none_of(blank.begin(), blank.end(), ink_at))
        found.emplace_back(at_x, at_y);
    }
  return found;
}

int lowest_ink(const SDL_Surface *s, int from, int to) {
  to = std::min(to, s->w);
  // Scans rows from the bottom up, so the first hit is the lowest.
  for (int y = s->h - 1; y >= 0; --y)
    for (int x = std::max(from, 0); x < to; ++x)
      if (is_ink(s, x, y)) return y;
  return -1;
}
