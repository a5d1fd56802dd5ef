// text_lines.cpp - finished lines kept by size, colour and text, the least recently drawn dropped first.
#include "text_lines.hpp"

#include <cstring>
#include <list>
#include <string>
#include <unordered_map>

#include "arscii/graphics_sdl.h"
#include "text_render.hpp"

namespace graphics {
namespace {

constexpr size_t kBytesKept = 4u << 20;
constexpr size_t kLinesKept = 256;

struct KeptLine {
  std::string key;  // size, colour and text, in that order of bytes
  FinishedLine line;
};

std::list<KeptLine> kept;  // the most recently drawn first
std::unordered_map<std::string, std::list<KeptLine>::iterator> by_key;
size_t bytes_kept;
std::string main_font;  // font_file_name when the kept lines were drawn

size_t bytes_of(const SDL_Surface *s) { return static_cast<size_t>(s->pitch) * s->h; }

// The line in 32-bit ARGB, so that a texture made from it needs no conversion.
FinishedLine finish(const RenderedLine &drawn, SDL_Color colour) {
  const SDL_Surface *from = drawn.surface;
  SDL_Surface *to = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (to != nullptr) {
    const Uint32 ink = SDL_MapRGBA(to->format, colour.r, colour.g, colour.b, colour.a);
    for (int y = 0; y < from->h; ++y) {
      const Uint8 *in = static_cast<const Uint8 *>(from->pixels) + y * from->pitch;
      auto *out = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(to->pixels) + y * to->pitch);
      for (int x = 0; x < from->w; ++x) out[x] = in[x] * ink;  // the line's pixels are 0 or 1
    }
  }
  return {to, drawn.x, drawn.y};
}

}  // namespace

const FinishedLine *finished_line(const char *utf8, int32_t size, SDL_Color colour) {
  if (utf8 == nullptr) utf8 = "";
  const char *font = font_file_name != nullptr ? font_file_name : "";
  if (main_font != font) {  // the program chose another font: every kept line is stale
    forget_finished_lines();
    main_font = font;
  }
  std::string key(sizeof size + sizeof colour, '\0');
  std::memcpy(key.data(), &size, sizeof size);
  std::memcpy(key.data() + sizeof size, &colour, sizeof colour);
  key += utf8;
  if (auto known = by_key.find(key); known != by_key.end()) {
    kept.splice(kept.begin(), kept, known->second);
    return &kept.front().line;
  }
  const RenderedLine drawn = render_text_line(utf8, size, colour);
  if (drawn.surface == nullptr) return nullptr;
  const FinishedLine line = finish(drawn, colour);
  SDL_FreeSurface(drawn.surface);
  if (line.surface == nullptr) return nullptr;
  kept.push_front({key, line});
  by_key.emplace(std::move(key), kept.begin());
  bytes_kept += bytes_of(line.surface);
  while (kept.size() > 1 && (bytes_kept > kBytesKept || kept.size() > kLinesKept)) {
    bytes_kept -= bytes_of(kept.back().line.surface);
    SDL_FreeSurface(kept.back().line.surface);
    by_key.erase(kept.back().key);
    kept.pop_back();
  }
  return &kept.front().line;
}

void forget_finished_lines() {
  for (KeptLine &k : kept) SDL_FreeSurface(k.line.surface);
  kept.clear();
  by_key.clear();
  bytes_kept = 0;
}

}  // namespace graphics
