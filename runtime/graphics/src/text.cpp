// text.cpp - the font library, draw_text and draw_text_size: Arscii text shaped, laid out, measured and drawn.
#include <cstdio>

#include <SDL_ttf.h>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "text_font_chain.hpp"
#include "messages.hpp"
#include "text_fonts.hpp"
#include "text_lines.hpp"

extern "C" {
const char *font_file_name = graphics::kMainFont;
}

// SDL2_ttf stays the font library a program sees started and ended; the runtime's own fonts live as long.
void g_init_pango(void) {
  if (TTF_Init() < 0 || !graphics::start_font_library()) graphics::say(graphics::Message::kFontLibraryFailed, nullptr);
}

void g_pango_quit(void) {
  graphics::forget_finished_lines();
  graphics::end_font_library();
  TTF_Quit();
}

// The last two arguments are part of the call but change nothing. (x, y) is the top-left corner of the line's
// box; ink reaching beyond the box is drawn too.
void draw_text(const char *words, int32_t x, int32_t y, int32_t size, int32_t, int32_t) {
  const graphics::FinishedLine *line = graphics::finished_line(getArscii(words), size, m_currentColor);
  if (line == nullptr) return;
  const SDL_Rect used{0, 0, line->width, line->height}, where{x - line->x, y - line->y, line->width, line->height};
  SDL_RenderCopy(renderer, line->texture, &used, &where);
}

// The box draw_text gives the same line: a right-aligned line ends at x + width. Measured in the current colour,
// the colour draw_text will keep it under.
int32_t draw_text_size(const char *words, int32_t size, int32_t *w, int32_t *h) {
  int width = 0, height = 0;
  const bool measured = graphics::line_box(getArscii(words), size, m_currentColor, &width, &height);
  if (w != nullptr) *w = width;
  if (h != nullptr) *h = height;
  return measured ? 0 : -1;
}
