// console.hpp - the console module: terminal control, typed printing and reading, and the module's constants.
// A method form x.f(a) of the language is the call f(x, a): every function here serves both forms.
//
// FIXED NAMES: compiled programs call every function and read every constant here by exactly these names
// and types. Renaming, removing or merging one breaks every compiled program, even where two look the same
// (console_set_rendition2 and console_set_rendition, console_scroll_down2 and console_scroll_down).
#pragma once

#include <cstddef>
#include <cstdint>

// Text styles, for console_set_rendition.
extern int32_t console_style_reset, console_style_bold, console_style_faint, console_style_underline,
    console_style_blink, console_style_reverse;
// Colours: foreground 30.., background 40.., bright foreground 90.., bright background 100...
extern int32_t console_fg_black, console_fg_red, console_fg_green, console_fg_yellow, console_fg_blue,
    console_fg_magenta, console_fg_cyan, console_fg_white;
extern int32_t console_bg_black, console_bg_red, console_bg_green, console_bg_yellow, console_bg_blue,
    console_bg_magenta, console_bg_cyan, console_bg_white;
extern int32_t console_fg_bright_black, console_fg_bright_red, console_fg_bright_green, console_fg_bright_yellow,
    console_fg_bright_blue, console_fg_bright_magenta, console_fg_bright_cyan, console_fg_bright_white;
extern int32_t console_bg_bright_black, console_bg_bright_red, console_bg_bright_green, console_bg_bright_yellow,
    console_bg_bright_blue, console_bg_bright_magenta, console_bg_bright_cyan, console_bg_bright_white;
// Keys, as the key readers return them.
extern int32_t console_key_up, console_key_down, console_key_right, console_key_left, console_key_code130;

// Terminal control: each writes one VT escape sequence; numbers are written as given.
void console_enable_vt();                           // turn on VT processing; prints the stored notice if it cannot
void console_request_cursor_report();               // ESC[6n (the answer arrives on standard input, unread)
void console_set_rendition(int32_t n);              // ESC[<n>m
void console_set_rendition2(int32_t n);             // ESC[<n>m, the same
void console_move_to(int32_t row, int32_t column);  // ESC[<row>;<column>H
void console_cursor_up(int32_t n);                  // ESC[<n>A
void console_cursor_down(int32_t n);                // ESC[<n>B
void console_cursor_back(int32_t n);                // ESC[<n>D
void console_cursor_next_line(int32_t n);           // ESC[<n>E
void console_cursor_previous_line(int32_t n);       // ESC[<n>F
void console_scroll_up(int32_t n);                  // ESC[<n>S
void console_scroll_down(int32_t n);                // ESC[<n>T
void console_scroll_down2(int32_t n);               // ESC[<n>T, the same
void console_clear_screen();                        // ESC[2J
void console_clear_to_screen_end();                 // ESC[0J
void console_clear_to_screen_start();               // ESC[1J
void console_clear_line();                          // ESC[2K
void console_clear_to_line_end();                   // ESC[0K
void console_clear_to_line_start();                 // ESC[1K
void console_set_unbuffered();                      // standard output unbuffered from now on

// Typed printing: no line end is added.
void console_print(const char *text);      // Arscii text as display text; null prints nothing
void console_print(int32_t value);         // decimal
void console_print(uint32_t value);        // decimal, unsigned
void console_print(int16_t value);         // decimal
void console_print(uint16_t value);        // decimal, 0 to 65535
void console_print(int8_t value);          // decimal, -128 to 127
void console_print(uint8_t value);         // decimal, 0 to 255
void console_print(char character);        // one Arscii byte, as its display text
void console_print(bool value);            // the stored text for true when exactly 1, else for false
void console_print(const void *address);   // the address as a signed integer of pointer width
void console_print_raw(const char *text);  // the bytes as they are; null prints nothing

// Floating-point printing: fixed point with seven decimals, or scientific ("%e") shown in the letter
// code with the exponent mark "e" as the letter "a"; non-finite values print stored words, never a sign.
void console_print(double x, bool scientific);  // infinity word, 64-bit NaN word, or the digits
void console_print(double x);                   // fixed point
void console_print(float x, bool scientific);   // as the 64-bit one, widened; the 32-bit NaN word
void console_print(float x);                    // fixed point

// Console input from standard input. Texts are stored as read, with no letter-code conversion.
// A number read that does not match keeps the variable's value and leaves the input unread (the C
// library's float scan may take the start of a word it mistook for "nan" or "inf"). A word read stores
// the empty text at end of input. A null target reads nothing and gives 0 (null for the line read).
// The word-into-a-buffer and line reads get no capacity from the language: they are bounded to
// console_read_capacity bytes (at most 1023 bytes and a NUL, the rest stays in the stream), and
// overloads taking the caller's capacity exist beside them.
inline constexpr std::size_t console_read_capacity = 1024;
int32_t console_read(int32_t *value);    // "%d"; the variable's value afterwards
uint32_t console_read(uint32_t *value);  // "%u"; the variable's value afterwards
float console_read(float *value);        // "%f"; the variable's value afterwards
double console_read(double *value);      // "%lf"; the variable's value afterwards (math64_read)
int32_t console_read();                  // one byte, 0 to 255 (no white space skipped); -1 at end of input
void console_read(char (*word)[1024]);   // one word ("%s": white space skipped, then kept), at most 1023 bytes
void console_read(char **word);          // one word into the buffer *word, at most 1023 bytes
void console_read(char **word, std::size_t capacity);  // the same, at most capacity - 1 bytes (1: reads nothing)
char *console_read(char *line);                        // one line without its newline, at most 1023 bytes;
                                                       // the buffer, or null at end of input with nothing read
char *console_read(char *line, std::size_t capacity);  // the same, at most capacity - 1 bytes
int32_t console_read_key();                            // a byte; after a 0 or 224 prefix the next one (130 gives
                                                       // console_key_code130); -1 at end of input
int32_t console_read_arrow();                          // "A" to "D" as console_key_up/down/right/left; else 0
