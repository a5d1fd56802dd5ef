// text_fonts.cpp - the font chain, each font opened once per size through FreeType and HarfBuzz, glyphs drawn once.
#include "text_fonts.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <SDL_ttf.h>
#include <hb-ft.h>

#include "arscii/graphics_sdl.h"
#include "font_file.hpp"
#include "messages.hpp"
#include "text_font_chain.hpp"

namespace graphics {
namespace {

// Hinted outlines, as SDL2_ttf loads them: the shaper's advances are whole pixels and match the glyphs drawn.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// A program may draw at many sizes (a growing title): beyond this many, the least recently used size is closed.
constexpr size_t kSizesKept = 16;
// Glyphs drawn and kept per font; past this many they are forgotten and drawn again as they come.
constexpr size_t kGlyphsKept = 2048;

FT_Library library;

struct SizeFonts {
  int32_t size;
  uint64_t last_use;
  std::vector<std::unique_ptr<Font>> fonts;  // one slot per font of the chain; null while it cannot be opened
};

std::vector<SizeFonts> sizes;
uint64_t uses;

std::string main_path;  // font_file_name as last seen
uint64_t main_generation;

void close_font(std::unique_ptr<Font> &font) {
  if (font == nullptr) return;
  hb_font_destroy(font->shaper);
  FT_Done_Face(font->face);
  font.reset();
}

void close_fonts(SizeFonts &s) {
  for (std::unique_ptr<Font> &font : s.fonts) close_font(font);
}

int ceil_pixels(FT_Short font_units, FT_Fixed scale) {
  return static_cast<int>((FT_MulFix(font_units, scale) + 63) >> 6);
}

// Asked again and again, for every line: FreeType's answers are kept with the font. For each glyph HarfBuzz asks
// FreeType for its hinted advance, and FreeType runs the font's hinting program to answer. For each character the
// font choice and the shaper ask for its glyph index, which FreeType looks up in the font's tables; the characters
// below kCharsKept (Latin, Arabic and the scripts between) are answered from a table of their own.
constexpr hb_position_t kAdvanceNotAsked = INT32_MIN;
constexpr uint16_t kCharNotAsked = 0xFFFF;  // a glyph index no font reaches: at most 65,535 glyphs, counted from 0
constexpr uint32_t kCharsKept = 0x800;
constexpr int32_t kNotDrawn = -1;

hb_position_t kept_advance(hb_font_t *shaper, void *data, hb_codepoint_t glyph, void *) {
  std::vector<hb_position_t> &advances = static_cast<Font *>(data)->advances;
  hb_font_t *reader = hb_font_get_parent(shaper);
  if (glyph >= advances.size()) return hb_font_get_glyph_h_advance(reader, glyph);
  if (advances[glyph] == kAdvanceNotAsked) advances[glyph] = hb_font_get_glyph_h_advance(reader, glyph);
  return advances[glyph];
}

uint32_t char_glyph(Font &font, uint32_t code) {
  if (code >= kCharsKept) return FT_Get_Char_Index(font.face, code);
  uint16_t &kept = font.char_glyphs[code];
  if (kept == kCharNotAsked) kept = static_cast<uint16_t>(FT_Get_Char_Index(font.face, code));
  return kept;
}

// A character the font's character map lacks is left to HarfBuzz's own reading of the font, which knows more ways
// (a symbol font's private area).
hb_bool_t kept_nominal_glyph(hb_font_t *shaper, void *data, hb_codepoint_t code, hb_codepoint_t *glyph, void *) {
  if (const uint32_t found = char_glyph(*static_cast<Font *>(data), code); found != 0) {
    *glyph = found;
    return true;
  }
  return hb_font_get_nominal_glyph(hb_font_get_parent(shaper), code, glyph);
}

hb_font_funcs_t *keeper;  // kept_advance and kept_nominal_glyph

std::unique_ptr<Font> open_font(const char *path, int32_t size) {
  FT_Face face = nullptr;
  if (library == nullptr || open_font_face(library, path, &face) != 0) return nullptr;
  // Points at 72 dots an inch, as SDL2_ttf sets them: size points are size pixels.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  const FT_Fixed scale = face->size->metrics.y_scale;
  auto font = std::make_unique<Font>(Font{path,
                                          face,
                                          nullptr,
                                          ceil_pixels(face->ascender, scale),
                                          -ceil_pixels(face->descender, scale),
                                          {},
                                          {},
                                          {},
                                          {},
                                          {}});
  font->glyph_slots.assign(static_cast<size_t>(face->num_glyphs), kNotDrawn);
  font->advances.assign(static_cast<size_t>(face->num_glyphs), kAdvanceNotAsked);
  font->char_glyphs.assign(kCharsKept, kCharNotAsked);
  hb_font_t *reader = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(reader, kLoadFlags);
  // The shaper reads everything through FreeType but the advances and glyph indices, which it takes from the font's
  // store.
  font->shaper = hb_font_create_sub_font(reader);
  hb_font_destroy(reader);
  if (keeper == nullptr) {
    keeper = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(keeper, kept_advance, nullptr, nullptr);
    hb_font_funcs_set_nominal_glyph_func(keeper, kept_nominal_glyph, nullptr, nullptr);
    hb_font_funcs_make_immutable(keeper);
  }
  hb_font_set_funcs(font->shaper, keeper, font.get(), nullptr);
  return font;
}

SizeFonts &fonts_of_size(int32_t size) {
  auto found = std::find_if(sizes.begin(), sizes.end(), [&](const SizeFonts &s) { return s.size == size; });
  if (found != sizes.end()) return *found;
  if (sizes.size() == kSizesKept) {
    auto oldest = std::min_element(sizes.begin(), sizes.end(),
                                   [](const SizeFonts &a, const SizeFonts &b) { return a.last_use < b.last_use; });
    close_fonts(*oldest);
    sizes.erase(oldest);
  }
  return sizes.emplace_back(SizeFonts{size, 0, {}});
}

// The font message, then why, in SDL2_ttf's words: it is asked to open the same font, which is what a program
// without the runtime's own fonts would have done, and says for instance that its library is not started or
// that the file cannot be opened.
void say_cannot_open(const char *path, int32_t size) {
  TTF_Font *probe = TTF_OpenFont(path, size);
  say(Message::kFontFileFailed, probe == nullptr ? TTF_GetError() : nullptr, path);  // opened: the cause is not known
  if (probe != nullptr) TTF_CloseFont(probe);
}

// The path of the chain's font i: a relative one is in the program's own folder, where the fonts that ship with the
// programs lie, wherever the folder was unpacked and whatever the working folder.
const char *chain_path(size_t i) {
  static std::vector<std::string> paths;
  if (paths.empty()) {
    char *folder = SDL_GetBasePath();
    for (const char *path : kFontsBefore) {
      const bool relative = path[0] != '/' && !(path[0] != 0 && path[1] == ':');
      paths.push_back(relative && folder != nullptr ? std::string(folder) + path : path);
    }
    SDL_free(folder);
  }
  return paths[i].c_str();
}

}  // namespace

MainFont main_font() {
  const char *path = font_file_name != nullptr ? font_file_name : "";
  if (main_path != path) {
    main_path = path;
    ++main_generation;
  }
  return {path, main_generation};
}

const FontChain &fonts_at(int32_t size) {
  static FontChain chain;  // its memory reused from line to line
  chain.fonts.clear();
  chain.main = nullptr;
  if (size < 1) return chain;
  const MainFont main = main_font();
  if (library == nullptr) {
    say_cannot_open(main.path, size);
    return chain;
  }
  SizeFonts &at_size = fonts_of_size(size);
  at_size.last_use = ++uses;
  at_size.fonts.resize(kFontsBefore.size() + 1);
  for (size_t i = 0; i < at_size.fonts.size(); ++i) {
    const char *path = i < kFontsBefore.size() ? chain_path(i) : main.path;
    std::unique_ptr<Font> &font = at_size.fonts[i];
    if (font != nullptr && font->path != path) close_font(font);  // the program named another font since
    if (font == nullptr) font = open_font(path, size);
    if (font != nullptr)
      chain.fonts.push_back(font.get());
    else
      say_cannot_open(path, size);
  }
  chain.main = at_size.fonts.back().get();
  if (chain.main == nullptr) chain.fonts.clear();
  return chain;
}

bool font_has(Font &font, uint32_t code) { return char_glyph(font, code) != 0; }

const Glyph &glyph_of(Font &font, uint32_t index) {
  static const Glyph kNone{0, 0, 0, 0, 0, {}};
  if (index >= font.glyph_slots.size()) return kNone;  // no glyph of the font
  if (const int32_t slot = font.glyph_slots[index]; slot != kNotDrawn) return font.glyphs[static_cast<size_t>(slot)];
  if (font.glyphs.size() >= kGlyphsKept) {
    font.glyphs.clear();
    std::fill(font.glyph_slots.begin(), font.glyph_slots.end(), kNotDrawn);
  }
  Glyph glyph{0, 0, 0, 0, 0, {}};
  FT_GlyphSlot slot = font.face->glyph;
  if (FT_Load_Glyph(font.face, index, kLoadFlags) == 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
    const FT_Bitmap &bits = slot->bitmap;
    glyph = {slot->bitmap_left,
             slot->bitmap_top,
             static_cast<int>(bits.width),
             static_cast<int>(bits.rows),
             static_cast<int>((bits.width + 7) / 8),
             {}};
    glyph.ink.resize(static_cast<size_t>(glyph.pitch) * glyph.height);
    const auto last_mask = static_cast<uint8_t>(0xFF00 >> ((glyph.width + 7) % 8 + 1));  // the last byte's columns
    for (int y = 0; y < glyph.height; ++y) {
      uint8_t *row = glyph.ink.data() + static_cast<size_t>(y) * glyph.pitch;
      std::copy_n(bits.buffer + static_cast<ptrdiff_t>(y) * bits.pitch, glyph.pitch, row);
      if (glyph.pitch > 0) row[glyph.pitch - 1] &= last_mask;  // nothing right of the last column
    }
    // FreeType gives a blank outline (a space) a blank pixel: it is no ink.
    if (std::all_of(glyph.ink.begin(), glyph.ink.end(), [](uint8_t b) { return b == 0; })) glyph = {0, 0, 0, 0, 0, {}};
  }
  font.glyph_slots[index] = static_cast<int32_t>(font.glyphs.size());
  return font.glyphs.emplace_back(std::move(glyph));
}

bool start_font_library() { return library != nullptr || FT_Init_FreeType(&library) == 0; }

void end_font_library() {
  for (SizeFonts &s : sizes) close_fonts(s);
  sizes.clear();
  if (library != nullptr) FT_Done_FreeType(library);
  library = nullptr;
  hb_font_funcs_destroy(keeper);
  keeper = nullptr;
}

}  // namespace graphics
