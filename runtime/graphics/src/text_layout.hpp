// text_layout.hpp - one line of display text laid out for drawing: bidirectional levels, script runs, visual order.
#ifndef ARSCII_GRAPHICS_TEXT_LAYOUT_HPP
#define ARSCII_GRAPHICS_TEXT_LAYOUT_HPP

#include <cstdint>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace graphics {

// A stretch of the line shaped in one go: one bidirectional level, one script, contiguous in the text.
struct TextRun {
  int32_t start;       // first byte of the run in the UTF-8 text
  int32_t length;      // bytes of the run
  uint8_t level;       // resolved bidirectional level; an odd level reads right to left
  const char *script;  // ISO 15924 tag handed to the shaper, e.g. "Arab"
};

// The runs of a UTF-8 line in the order they stand on screen, left to right. The paragraph direction comes
// from the first strong character (left to right when there is none). Empty for an empty text.
std::vector<TextRun> layout_text_line(const char *utf8);

// The line rendered with the font's current size: each run shaped by SDL2_ttf in its direction and script and
// set at its place, all on one baseline, in one 8-bit palettised surface whose index 1 is colour and whose
// index 0 is a colour-keyed transparent background. Null when nothing has width (an empty text).
SDL_Surface *render_text_line(TTF_Font *font, const char *utf8, SDL_Color colour);

}  // namespace graphics

#endif
