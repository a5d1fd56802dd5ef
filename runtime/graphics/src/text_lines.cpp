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

// A line shaped and measured, ready to paint.
struct LaidOutLine {
  ShapedLine shaped;
  LineArea area;
};

// The line laid out last for line_box and not drawn since, and the size and text it was laid out for ("" for
// none). Laying out any other line may close fonts its glyphs are in, so it is dropped then.
std::string measured_key;
LaidOutLine measured;

std::string layout_key(const char *utf8, int32_t size) {
  std::string key(sizeof size, '\0');
  std::memcpy(key.data(), &size, sizeof size);
  return key += utf8;
}

// Size, colour and text, in that order of bytes.
std::string line_key(const char *utf8, int32_t size, SDL_Color colour) {
  std::string key(sizeof size + sizeof colour, '\0');
  std::memcpy(key.data(), &size, sizeof size);
  std::memcpy(key.data() + sizeof size, &colour, sizeof colour);
  return key += utf8;
}

enum class Laid { kLine, kNothing, kRefused };

// The line laid out: kNothing when there is nothing to draw; kRefused for a line too large, after the text
// message and why, and when the main font cannot be opened, whose message fonts_at printed.
Laid lay_out(const char *utf8, int32_t size, LaidOutLine &out) {
  if (!measured_key.empty() && measured_key == layout_key(utf8, size)) {
    out = std::move(measured);
    measured_key.clear();
    return Laid::kLine;
  }
  measured_key.clear();
  char why[160];
  if (size > kLargestSide) {
    std::snprintf(why, sizeof why, "text size %" PRId32 " is above the largest, %d", size, kLargestSide);
    refuse(why);
    return Laid::kRefused;
  }
  if (*utf8 == '\0' || size < 1) return Laid::kNothing;
  out.shaped = shape_text_line(utf8, size);
  if (out.shaped.ascent + out.shaped.descent == 0) return Laid::kRefused;  // no main font
  // The box alone may already be too large: then no glyph need be drawn to know it.
  const LineArea box{0, -out.shaped.ascent, out.shaped.width >> 6, out.shaped.ascent + out.shaped.descent};
  out.area = too_large(box) ? box : area_of(out.shaped);
  if (out.area.width == 0) return Laid::kNothing;
  if (too_large(out.area)) {
    std::snprintf(why, sizeof why,
                  "the line would be %" PRId64 " x %" PRId64 " pixels; a line may be %d pixels either way and %" PRId64
                  " MiB at most",
                  out.area.width, out.area.height, kLargestSide, kLargestLineBytes >> 20);
    refuse(why);
    return Laid::kRefused;
  }
  return Laid::kLine;
}

// The laid-out line painted once, straight into the 32-bit pixels of a new texture.
FinishedLine finish(const LaidOutLine &laid, SDL_Color colour) {
  const ShapedLine &shaped = laid.shaped;
  const LineArea &area = laid.area;
  const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
  FinishedLine line{nullptr, width, height, static_cast<int>(-area.left), static_cast<int>(-shaped.ascent - area.top),
                    shaped.width >> 6, shaped.ascent + shaped.descent};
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

// The line made afresh: no texture when there is nothing to draw, or it is too large.
FinishedLine make_line(const char *utf8, int32_t size, SDL_Color colour) {
  LaidOutLine laid;
  if (lay_out(utf8, size, laid) != Laid::kLine) return {};
  return finish(laid, colour);
}

// What was made with another main font than the program names now is stale.
void forget_lines_of_another_font() {
  if (const uint64_t now = main_font().generation; now != kept_main_font) {
    forget_finished_lines();
    kept_main_font = now;
  }
}

}  // namespace

const FinishedLine *finished_line(const char *utf8, int32_t size, SDL_Color colour) {
  if (utf8 == nullptr) utf8 = "";
  forget_lines_of_another_font();
  std::string key = line_key(utf8, size, colour);
  spare(passing.texture);
  passing.texture = nullptr;
  auto known = by_key.find(key);
  if (known == by_key.end()) {  // drawn for the first time
    passing = make_line(utf8, size, colour);
    if (passing.texture == nullptr) return nullptr;
    kept.push_front({key, {nullptr, 0, 0, 0, 0, passing.box_width, passing.box_height}});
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

bool line_box(const char *utf8, int32_t size, SDL_Color colour, int *width, int *height) {
  *width = *height = 0;
  if (utf8 == nullptr) utf8 = "";
  if (size < 1) {
    char why[64];
    std::snprintf(why, sizeof why, "text size %" PRId32 " is below the smallest, 1", size);
    say_reason(why);
    return false;
  }
  forget_lines_of_another_font();
  if (auto known = by_key.find(line_key(utf8, size, colour)); known != by_key.end()) {
    *width = known->second->line.box_width;
    *height = known->second->line.box_height;
    return true;
  }
  LaidOutLine laid;
  const Laid result = lay_out(utf8, size, laid);
  if (result != Laid::kLine) return result == Laid::kNothing;
  *width = laid.shaped.width >> 6;
  *height = laid.shaped.ascent + laid.shaped.descent;
  measured_key = layout_key(utf8, size);
  measured = std::move(laid);
  return true;
}

void forget_finished_lines() {
  measured_key.clear();
  measured = {};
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
