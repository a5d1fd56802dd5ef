// output.cpp - console output: VT escape sequences and typed printing.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "arscii/arscii.h"
#include "arscii/console.hpp"
#include "messages.hpp"
#include "sink.hpp"

// Style numbers are the SGR parameters that console_set_rendition writes as ESC[<n>m; they are
// ordinary mutable globals, so a program may change them and later calls see the new value.
int32_t console_style_reset = 0, console_style_bold = 1, console_style_faint = 2, console_style_underline = 4,
        console_style_blink = 5, console_style_reverse = 7;
int32_t console_fg_black = 30, console_fg_red = 31, console_fg_green = 32, console_fg_yellow = 33, console_fg_blue = 34,
        console_fg_magenta = 35, console_fg_cyan = 36, console_fg_white = 37;
int32_t console_bg_black = 40, console_bg_red = 41, console_bg_green = 42, console_bg_yellow = 43, console_bg_blue = 44,
        console_bg_magenta = 45, console_bg_cyan = 46, console_bg_white = 47;
int32_t console_fg_bright_black = 90, console_fg_bright_red = 91, console_fg_bright_green = 92,
        console_fg_bright_yellow = 93, console_fg_bright_blue = 94, console_fg_bright_magenta = 95,
        console_fg_bright_cyan = 96, console_fg_bright_white = 97;
int32_t console_bg_bright_black = 100, console_bg_bright_red = 101, console_bg_bright_green = 102,
        console_bg_bright_yellow = 103, console_bg_bright_blue = 104, console_bg_bright_magenta = 105,
        console_bg_bright_cyan = 106, console_bg_bright_white = 107;
// console_read_arrow reads these four through pointers at each call, so it returns their current
// values; console_read_key returns console_key_code130 for a 130 after a prefix byte.
int32_t console_key_up = 1, console_key_down = 2, console_key_right = 3, console_key_left = 4, console_key_code130 = 0;

namespace {

// Its second byte is never written and stays zero, so each call prints exactly one byte; a NUL
// character therefore prints the empty text.
char character_text[2];  // the one-byte text of the character printer, reused by every call

}  // namespace

void console_enable_vt() {
  // The notice goes through console_print, so it is converted from Arscii like any other printed
  // text.
  if (enableVTMode() == 0) console_print(console::kVtNotice.c_str());
}

void console_request_cursor_report() { console::write("\033[6n"); }
void console_set_rendition(int32_t n) { console::write_format("\033[%dm", n); }
// Kept as its own function because compiled programs call both names.
void console_set_rendition2(int32_t n) { console_set_rendition(n); }
void console_move_to(int32_t row, int32_t column) { console::write_format("\033[%d;%dH", row, column); }
void console_cursor_up(int32_t n) { console::write_format("\033[%dA", n); }
void console_cursor_down(int32_t n) { console::write_format("\033[%dB", n); }
void console_cursor_back(int32_t n) { console::write_format("\033[%dD", n); }
void console_cursor_next_line(int32_t n) { console::write_format("\033[%dE", n); }
void console_cursor_previous_line(int32_t n) { console::write_format("\033[%dF", n); }
void console_scroll_up(int32_t n) { console::write_format("\033[%dS", n); }
void console_scroll_down(int32_t n) { console::write_format("\033[%dT", n); }
void console_scroll_down2(int32_t n) { console_scroll_down(n); }
// The clear functions pass their fixed parameter through write_format, like the other escape
// sequences.
void console_clear_screen() { console::write_format("\033[%dJ", 2); }
void console_clear_to_screen_end() { console::write_format("\033[%dJ", 0); }
void console_clear_to_screen_start() { console::write_format("\033[%dJ", 1); }
void console_clear_line() { console::write_format("\033[%dK", 2); }
void console_clear_to_line_end() { console::write_format("\033[%dK", 0); }
void console_clear_to_line_start() { console::write_format("\033[%dK", 1); }
void console_set_unbuffered() { flushing_stdout(); }

void console_print(const char *text) {
  // getArscii turns the Arscii bytes into display text, and console::write sends them to the sink
  // or to standard output.
  if (text != nullptr) console::write(getArscii(text));
}
void console_print(int32_t value) { console::write_format("%d", value); }
void console_print(uint32_t value) { console::write_format("%u", value); }
void console_print(int16_t value) { console::write_format("%hi", value); }
// Widened to int first, so 65535 prints as 65535 and not as -1.
void console_print(uint16_t value) { console::write_format("%d", static_cast<int>(value)); }
void console_print(int8_t value) { console::write_format("%d", static_cast<int>(value)); }
void console_print(uint8_t value) { console::write_format("%u", static_cast<unsigned>(value)); }

void console_print(char character) {
  character_text[0] = character;
  console_print(character_text);
}

void console_print(bool value) {
  // The language's boolean is a byte: only exactly 1 is true.
  unsigned char byte;
  // memcpy reads the stored byte without converting it, so a byte of 2 prints the text for false.
  std::memcpy(&byte, &value, 1);
  console_print(byte == 1 ? console::kTrueText.c_str() : console::kFalseText.c_str());
}

// PRIdPTR prints a signed value, so an address with its top bit set prints as a negative number.
void console_print(const void *address) { console::write_format("%" PRIdPTR, reinterpret_cast<intptr_t>(address)); }

// Sends the bytes unconverted; console::write ignores null.
void console_print_raw(const char *text) { console::write(text); }
