// text_lines.cpp - finished lines kept by size, colour and text as textures, the least recently drawn dropped first.
#include "text_lines.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "line_textures.hpp"
#include "messages.hpp"
#include "text_fonts.hpp"
#include "text_render.hpp"

namespace graphics {
namespace {

// The kept lines: at most this many, and this much texture memory, the newest line whatever its size.
constexpr size_t kBytesKept = 4u << 20;
constexpr size_t kLinesKept = 256;

struct KeptLine {
  std::string key;    // size, colour and text, in that order of bytes
  FinishedLine line;  // without a texture while the line has been drawn only once
};

std::list<KeptLine> kept;                                                    // the most recently drawn first
std::unordered_map<std::string_view, std::list<KeptLine>::iterator> by_key;  // viewing the kept lines' own keys
size_t bytes_kept;
uint64_t kept_main_font;  // the generation of the main font the kept lines were drawn with
// A line's texture is kept from its second draw on. Drawn once, it is painted into the texture a line drawn once
// before used, which is still in the processor's cache; a kept texture was last touched hundreds of lines ago, and
// reaching its memory again costs more than painting the line. A text that changes every frame (a counter) is never
// kept and pushes no label out. The line drawn last while drawn once only lives here until the next call.
FinishedLine passing;

// The colour text is drawn in, as SDL2_ttf's Solid text takes it: an alpha of 0 stands for opaque (so text in the
// colour a process starts with, transparent black, is seen), any other alpha is kept.
SDL_Color solid_text_colour(SDL_Color colour) {
  if (colour.a == SDL_ALPHA_TRANSPARENT) colour.a = SDL_ALPHA_OPAQUE;
  return colour;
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

enum class Laid { kLine, kNothing, kRefused };

// The line laid out into `out`, whose memory is reused: kNothing when there is nothing to draw; kRefused for a
// line too large, after the text message and why, and when the main font cannot be opened, whose message
// fonts_at printed.
Laid lay_out(const char *utf8, int32_t size, LaidOutLine &out) {
  measured_key.clear();
  char why[160];
  if (size > kLargestSide) {
    std::snprintf(why, sizeof why, "text size %" PRId32 " is above the largest, %d", size, kLargestSide);
    say(Message::kLineTooLarge, why);
    return Laid::kRefused;
  }
  if (*utf8 == '\0' || size < 1) return Laid::kNothing;
  shape_text_line(utf8, size, out.shaped);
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
    say(Message::kLineTooLarge, why);
    return Laid::kRefused;
  }
  return Laid::kLine;
}

// The laid-out line painted once, straight into the 32-bit pixels of a new texture.
FinishedLine finish(const LaidOutLine &laid, SDL_Color colour) {
  const ShapedLine &shaped = laid.shaped;
  const LineArea &area = laid.area;
  const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
  FinishedLine line{nullptr,
                    width,
                    height,
                    static_cast<int>(-area.left),
                    static_cast<int>(-shaped.ascent - area.top),
                    shaped.width >> 6,
                    shaped.ascent + shaped.descent};
  SDL_Texture *texture = line_texture(width, height);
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
  paint_line(shaped, area, pixels, pitch, ink);
  SDL_UnlockTexture(texture);
  line.texture = texture;
  return line;
}

// The line made afresh: no texture when there is nothing to draw, or it is too large. A line just measured is
// painted as it was laid out.
FinishedLine make_line(const char *utf8, int32_t size, SDL_Color colour) {
  static LaidOutLine laid;  // its memory reused from line to line
  if (!measured_key.empty() && measured_key == layout_key(utf8, size)) {
    std::swap(laid, measured);
    measured_key.clear();
  } else if (lay_out(utf8, size, laid) != Laid::kLine) {
    return {};
  }
  return finish(laid, colour);
}

// What was made with another main font than the program names now is stale.
void forget_lines_of_another_font() {
  if (const uint64_t now = main_font().generation; now != kept_main_font) {
    forget_finished_lines();
    kept_main_font = now;
  }
}

// The key of a line, valid until the next call.
std::string_view key_of(const char *utf8, int32_t size, SDL_Color colour) {
  static std::string key;  // its memory reused from line to line
  key.assign(sizeof size + sizeof colour, '\0');
  std::memcpy(key.data(), &size, sizeof size);
  std::memcpy(key.data() + sizeof size, &colour, sizeof colour);
  return key += utf8;
}

// A line drawn for the first time is painted into `passing`; only its key is kept.
const FinishedLine *drawn_first(std::string_view key, const char *utf8, int32_t size, SDL_Color colour) {
  passing = make_line(utf8, size, colour);
  if (passing.texture == nullptr) return nullptr;
  kept.push_front({std::string(key), {nullptr, 0, 0, 0, 0, passing.box_width, passing.box_height}});
  by_key.emplace(kept.front().key, kept.begin());
  return &passing;
}

// A line drawn before: its kept texture, made now on its second draw.
const FinishedLine *drawn_again(std::list<KeptLine>::iterator known, const char *utf8, int32_t size, SDL_Color colour) {
  kept.splice(kept.begin(), kept, known);
  FinishedLine &line = kept.front().line;
  if (line.texture != nullptr) return &line;
  const FinishedLine made = make_line(utf8, size, colour);
  if (made.texture == nullptr) return nullptr;
  line = made;
  bytes_kept += texture_bytes(line.texture);
  return &line;
}

// Drops the least recently drawn lines past the bounds, never the newest; their textures become spares.
void drop_oldest() {
  while (kept.size() > 1 && (bytes_kept > kBytesKept || kept.size() > kLinesKept)) {
    bytes_kept -= texture_bytes(kept.back().line.texture);
    spare_line_texture(kept.back().line.texture);
    by_key.erase(kept.back().key);
    kept.pop_back();
  }
}

}  // namespace

const FinishedLine *finished_line(const char *utf8, int32_t size, SDL_Color colour) {
  if (utf8 == nullptr) utf8 = "";
  colour = solid_text_colour(colour);  // before the key: alpha 0 and 255 are one line
  forget_lines_of_another_font();
  spare_line_texture(passing.texture);
  passing.texture = nullptr;
  const std::string_view key = key_of(utf8, size, colour);
  const auto known = by_key.find(key);
  const FinishedLine *line =
      known == by_key.end() ? drawn_first(key, utf8, size, colour) : drawn_again(known->second, utf8, size, colour);
  drop_oldest();
  return line;
}

bool line_box(const char *utf8, int32_t size, SDL_Color colour, int *width, int *height) {
  *width = *height = 0;
  if (utf8 == nullptr) utf8 = "";
  if (size < 1) {
    char why[64];
    std::snprintf(why, sizeof why, "text size %" PRId32 " is below the smallest, 1", size);
    arscii_say_reason(why);
    return false;
  }
  forget_lines_of_another_font();
  if (const auto known = by_key.find(key_of(utf8, size, solid_text_colour(colour))); known != by_key.end()) {
    *width = known->second->line.box_width;
    *height = known->second->line.box_height;
    return true;
  }
  const Laid result = lay_out(utf8, size, measured);
  if (result != Laid::kLine) return result == Laid::kNothing;
  *width = measured.shaped.width >> 6;
  *height = measured.shaped.ascent + measured.shaped.descent;
  measured_key = layout_key(utf8, size);
  return true;
}

void forget_finished_lines() {
  measured_key.clear();
  SDL_DestroyTexture(passing.texture);
  passing.texture = nullptr;
  for (KeptLine &k : kept) SDL_DestroyTexture(k.line.texture);
  forget_spare_textures();
  kept.clear();
  by_key.clear();
  bytes_kept = 0;
}

}  // namespace graphics
