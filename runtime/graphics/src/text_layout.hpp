// text_layout.hpp - one line of display text laid out for drawing: bidirectional levels, script runs, visual order.
#pragma once

#include <cstdint>
#include <vector>

#include <hb.h>

namespace graphics {

// A stretch of the line shaped in one go: one bidirectional level, one script, contiguous in the text.
struct TextRun {
  int32_t start;       // first byte of the run in the UTF-8 text
  int32_t length;      // bytes of the run
  uint8_t level;       // resolved bidirectional level; an odd level reads right to left
  hb_script_t script;  // as HarfBuzz names it; characters of no script of their own take their neighbours'
};

// One character of a line, in logical order.
struct TextChar {
  uint32_t code;         // the code point; U+FFFD for bytes that form no character
  int32_t start;         // its first byte in the UTF-8 text
  bool letter;           // a letter, or a character that joins letters (tatweel); never a format character
  bool font_may_change;  // another font may take over here: between words, never before a mark or format character
};

// A UTF-8 line laid out: its runs in the order they stand on screen, left to right, and its characters. The
// paragraph direction comes from the first strong character (left to right when there is none). Both are
// empty for an empty text.
struct TextLine {
  std::vector<TextRun> runs;
  std::vector<TextChar> chars;
};

TextLine layout_text_line(const char *utf8);
// The same into `line`, whose memory is reused: what a new line drawn costs no allocation.
void layout_text_line(const char *utf8, TextLine &line);

}  // namespace graphics
