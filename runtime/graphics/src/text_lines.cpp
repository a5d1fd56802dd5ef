// text_lines.cpp - finished lines kept by size, colour and text as textures, the least recently drawn dropped first.
#include "text_lines.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "arscii/graphics_sdl.h"
#include "reason.hpp"
#include "text_fonts.hpp"
#include "text_render.hpp"

namespace graphics {
namespace {

constexpr size_t kBytesKept = 4u << 20;
constexpr size_t kLinesKept = 256;
// Textures of dropped lines wait for new lines to reuse them, so that a new line costs no fresh memory (whose first
// touch costs more than drawing the line). Made a little larger than asked, so that lines of about one size share.
constexpr size_t kSparesKept = 8;
// A line's texture is kept from its second draw on. Drawn once, it is painted into the texture a line drawn once
// before used, which is still in the processor's cache; a kept texture was last touched hundreds of lines ago, and
// reaching its memory again costs more than painting the line. A text that changes every frame (a counter) is never
// kept and pushes no label out.
constexpr int kWidthStep = 64, kHeightStep = 8;

struct KeptLine {
  std::string key;  // size, colour and text, in that order of bytes
  FinishedLine line;  // without a texture while the line has been drawn only once
};

std::list<KeptLine> kept;  // the most recently drawn first
std::unordered_map<std::string, std::list<KeptLine>::iterator> by_key;
size_t bytes_kept;
uint64_t kept_main_font;  // the generation of the main font the kept lines were drawn with
std::vector<SDL_Texture *> spares;  // the most recently dropped last
FinishedLine passing;  // the line drawn last while drawn once only; its texture becomes a spare at the next call

size_t bytes_of(SDL_Texture *texture) {
  if (texture == nullptr) return 0;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return static_cast<size_t>(w) * h * 4;
}

// A texture of at least width x height for a new line: a spare one when one fits without wasting more than the
// line itself takes, else a new one.
SDL_Texture *texture_for(int width, int height) {
  const int64_t needed = int64_t{width} * height;
  for (auto spare = spares.rbegin(); spare != spares.rend(); ++spare) {
    int w = 0, h = 0;
    SDL_QueryTexture(*spare, nullptr, nullptr, &w, &h);
    if (w >= width && h >= height && int64_t{w} * h <= 2 * needed + int64_t{kWidthStep} * kHeightStep) {
      SDL_Texture *texture = *spare;
      spares.erase(std::next(spare).base());
      return texture;
    }
  }
  SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           (width + kWidthStep - 1) / kWidthStep * kWidthStep,
                                           (height + kHeightStep - 1) / kHeightStep * kHeightStep);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Keeps the texture of a dropped line as a spare, within a count and the kept lines' own bound on memory.
void spare(SDL_Texture *texture) {
  if (texture == nullptr) return;
  if (bytes_of(texture) > kBytesKept / kSparesKept) {
    SDL_DestroyTexture(texture);
    return;
  }
  spares.push_back(texture);
  if (spares.size() > kSparesKept) {
    SDL_DestroyTexture(spares.front());
    spares.erase(spares.begin());
  }
}

// The message for a line too large to draw, and why.
void refuse(const char *why) {
  std::fprintf(stderr, "%s\n", "لا يمكن رسم النص : السطر اكبر من المسموح");
  say_reason(why);
}

// The shaped line painted once, straight into the 32-bit pixels of a new texture.
FinishedLine finish(const ShapedLine &shaped, const LineArea &area, SDL_Color colour) {
  const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
  FinishedLine line{nullptr, width, height, static_cast<int>(-area.left), static_cast<int>(-shaped.ascent - area.top)};
  SDL_Texture *texture = texture_for(width, height);
  const SDL_Rect used{0, 0, width, height};
  void *pixels = nullptr;
  int pitch = 0;
  if (texture == nullptr || SDL_LockTexture(texture, &used, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return line;
  }
  for (int y = 0; y < height; ++y)  // a locked texture's pixels are not known: all transparent first
    std::memset(static_cast<uint8_t *>(pixels) + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(width) * 4);
  const uint32_t ink = Uint32{colour.a} << 24 | Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
  paint_line<uint32_t>(shaped, area, pixels, pitch, ink);
  SDL_UnlockTexture(texture);
  line.texture = texture;
  return line;
}

// The line made afresh: null when there is nothing to draw, or it is too large.
FinishedLine make_line(const char *utf8, int32_t size, SDL_Color colour) {
  char why[160];
  if (size > kLargestSide) {
    std::snprintf(why, sizeof why, "text size %" PRId32 " is above the largest, %d", size, kLargestSide);
    refuse(why);
    return {};
  }
  const ShapedLine shaped = shape_text_line(utf8, size);
  // The box alone may already be too large: then no glyph need be drawn to know it.
  const LineArea box{0, -shaped.ascent, shaped.width >> 6, shaped.ascent + shaped.descent};
  const LineArea area = too_large(box) ? box : area_of(shaped);
  if (area.width == 0) return {};
  if (too_large(area)) {
    std::snprintf(why, sizeof why,
                  "the line would be %" PRId64 " x %" PRId64 " pixels; a line may be %d pixels either way and %" PRId64
                  " MiB at most",
                  area.width, area.height, kLargestSide, kLargestLineBytes >> 20);
    refuse(why);
    return {};
  }
  return finish(shaped, area, colour);
}

}  // namespace

const FinishedLine *finished_line(const char *utf8, int32_t size, SDL_Color colour) {
  if (utf8 == nullptr) utf8 = "";
  colour = solid_text_colour(colour);  // before the key: alpha 0 and 255 are one line
  if (const uint64_t now = main_font().generation; now != kept_main_font) {  // the program chose another font
    forget_finished_lines();
    kept_main_font = now;
  }
  std::string key(sizeof size + sizeof colour, '\0');
  std::memcpy(key.data(), &size, sizeof size);
  std::memcpy(key.data() + sizeof size, &colour, sizeof colour);
  key += utf8;
  spare(passing.texture);
  passing.texture = nullptr;
  auto known = by_key.find(key);
  if (known == by_key.end()) {  // drawn for the first time
    passing = make_line(utf8, size, colour);
    if (passing.texture == nullptr) return nullptr;
    kept.push_front({key, {nullptr, 0, 0, 0, 0}});
    by_key.emplace(std::move(key), kept.begin());
  } else {
    kept.splice(kept.begin(), kept, known->second);
    if (kept.front().line.texture != nullptr) return &kept.front().line;
    const FinishedLine line = make_line(utf8, size, colour);  // drawn again: kept from now on
    if (line.texture == nullptr) return nullptr;
    kept.front().line = line;
    bytes_kept += bytes_of(line.texture);
  }
  while (kept.size() > 1 && (bytes_kept > kBytesKept || kept.size() > kLinesKept)) {
    bytes_kept -= bytes_of(kept.back().line.texture);
    spare(kept.back().line.texture);
    by_key.erase(kept.back().key);
    kept.pop_back();
  }
  return passing.texture != nullptr ? &passing : &kept.front().line;
}

void forget_finished_lines() {
  SDL_DestroyTexture(passing.texture);
  passing.texture = nullptr;
  for (KeptLine &k : kept) SDL_DestroyTexture(k.line.texture);
  for (SDL_Texture *texture : spares) SDL_DestroyTexture(texture);
  spares.clear();
  kept.clear();
  by_key.clear();
  bytes_kept = 0;
}

}  // namespace graphics
