// output_test.cpp - console output: every escape sequence, every printer's text, and the VT switch.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "arscii/arscii.h"
#include "arscii/console.hpp"
#include "arscii/console_sink.hpp"
#include "std_streams.hpp"

namespace {

// The display words a bool prints as, compared byte for byte as UTF-8.
const std::string kTrue = "صحيح";
const std::string kFalse = "خطأ";
// The language's booleans are bytes, and a compiled program may hand over any byte value;
// C++ has no such bool, so this one is made from the bytes, out of the sanitizer's sight.
__attribute__((no_sanitize("undefined"))) void print_byte_as_boolean(unsigned char byte) {
  // A conversion to bool would turn any nonzero byte into true, so memcpy copies the raw byte into
  // the bool's storage instead, keeping values such as 2 and 255 for the printer to see.
  bool value;
  std::memcpy(&value, &byte, 1);
  console_print(value);
}

// The sink is a plain function pointer with no context, so it writes into this global; the "|"
// after each piece makes the piece boundaries part of the expected text, as in "-42|".
std::string sunk;  // what the sink of the sink test was handed, piece by piece
void sink_into_string(const char *bytes, size_t size) { sunk.append(bytes, size).append("|"); }

// The notice console_enable_vt prints when enableVTMode gives 0.
const std::string kVtNotice = "تعذر تفعيل تسلسلات التحكم في الطرفية";

}  // namespace

// Each expected string is the exact bytes: ESC, "[", the parameters as decimal and the final
// letter; console_set_unbuffered writes nothing.
TEST(ConsoleOutput, EscapeSequences) {
  const struct {
    const char *name;
    std::function<void()> write;
    const char *expected;
  } cases[] = {
      {"request_cursor_report", [] { console_request_cursor_report(); }, "\033[6n"},
      {"set_rendition", [] { console_set_rendition(console_fg_red); }, "\033[31m"},
      {"set_rendition2", [] { console_set_rendition2(console_style_bold); }, "\033[1m"},
      {"move_to", [] { console_move_to(5, 10); }, "\033[5;10H"},
      {"cursor_up", [] { console_cursor_up(3); }, "\033[3A"},
      {"cursor_down", [] { console_cursor_down(0); }, "\033[0B"},
      {"cursor_back", [] { console_cursor_back(-2); }, "\033[-2D"},  // written unchecked
      {"cursor_next_line", [] { console_cursor_next_line(4); }, "\033[4E"},
      {"cursor_previous_line", [] { console_cursor_previous_line(1); }, "\033[1F"},
      {"scroll_up", [] { console_scroll_up(7); }, "\033[7S"},
      {"scroll_down", [] { console_scroll_down(8); }, "\033[8T"},
      {"scroll_down2", [] { console_scroll_down2(9); }, "\033[9T"},
      {"clear_screen", [] { console_clear_screen(); }, "\033[2J"},
      {"clear_to_screen_end", [] { console_clear_to_screen_end(); }, "\033[0J"},
      {"clear_to_screen_start", [] { console_clear_to_screen_start(); }, "\033[1J"},
      {"clear_line", [] { console_clear_line(); }, "\033[2K"},
      {"clear_to_line_end", [] { console_clear_to_line_end(); }, "\033[0K"},
      {"clear_to_line_start", [] { console_clear_to_line_start(); }, "\033[1K"},
      {"set_unbuffered", [] { console_set_unbuffered(); }, ""},
  };
  // Each call is captured separately, so the expected text of a case is all that call wrote.
  for (const auto &c : cases) EXPECT_EQ(capture_stdout(c.write), c.expected) << c.name;
}

// Each colour group runs over eight consecutive values from its base, e.g. foreground black 30 to
// white 37; only the ends of each group are checked.
TEST(ConsoleOutput, ConstantsHoldTheirGroupValues) {
  const struct {
    int32_t first, last, base;
  } groups[] = {
      {console_fg_black, console_fg_white, 30},
      {console_bg_black, console_bg_white, 40},
      {console_fg_bright_black, console_fg_bright_white, 90},
      {console_bg_bright_black, console_bg_bright_white, 100},
  };
  for (const auto &g : groups) {
    EXPECT_EQ(g.first, g.base);
    EXPECT_EQ(g.last, g.base + 7);
  }
  // Style values skip 3 and 6, so they are listed one by one instead of being counted from a base.
  const int32_t styles[] = {console_style_reset,     console_style_bold,  console_style_faint,
                            console_style_underline, console_style_blink, console_style_reverse};
  const int32_t style_values[] = {0, 1, 2, 4, 5, 7};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(styles[i], style_values[i]);
  const int32_t keys[] = {console_key_up, console_key_down, console_key_right, console_key_left, console_key_code130};
  const int32_t key_values[] = {1, 2, 3, 4, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(keys[i], key_values[i]);
}

// The narrow casts give bit patterns whose value depends on signedness: 0xFFFF is -1 as int16_t
// and 65535 as uint16_t, and 0x80 is -128 as int8_t and 128 as uint8_t; each prints as a decimal
// number, not as a character.
TEST(ConsoleOutput, IntegerPrinters) {
  const struct {
    std::function<void()> write;
    const char *expected;
  } cases[] = {
      {[] { console_print(int32_t{-2147483647 - 1}); }, "-2147483648"},
      {[] { console_print(int32_t{42}); }, "42"},
      {[] { console_print(uint32_t{4294967295u}); }, "4294967295"},
      {[] { console_print(static_cast<int16_t>(0xFFFF)); }, "-1"},
      {[] { console_print(uint16_t{0xFFFF}); }, "65535"},
      {[] { console_print(static_cast<int8_t>(0x80)); }, "-128"},
      {[] { console_print(uint8_t{0x80}); }, "128"},
      {[] { console_print(int8_t{127}); }, "127"},
  };
  for (const auto &c : cases) EXPECT_EQ(capture_stdout(c.write), c.expected);
}

// console_print turns letter-code text into display text, so "slAm" comes out as Arabic letters
// and 'b' as one letter; a newline passes unchanged, console_print_raw writes its bytes as they
// are, and a null pointer writes nothing in either.
TEST(ConsoleOutput, TextPrintersShowDisplayText) {
  EXPECT_EQ(capture_stdout([] { console_print("slAm\n"); }), "سلام\n");
  EXPECT_EQ(capture_stdout([] { console_print(static_cast<const char *>(nullptr)); }), "");
  EXPECT_EQ(capture_stdout([] { console_print('b'); }), "ب");
  EXPECT_EQ(capture_stdout([] { console_print('\n'); }), "\n");
  EXPECT_EQ(capture_stdout([] { console_print_raw("slAm"); }), "slAm");
  EXPECT_EQ(capture_stdout([] { console_print_raw(nullptr); }), "");
}

// Only a byte of exactly 1 prints the true word; bytes 2 and 255 print the false one.
TEST(ConsoleOutput, BooleanIsTrueOnlyForExactlyOne) {
  EXPECT_EQ(capture_stdout([] { console_print(true); }), kTrue);
  EXPECT_EQ(capture_stdout([] { console_print(false); }), kFalse);
  EXPECT_EQ(capture_stdout([] { print_byte_as_boolean(2); }), kFalse);
  EXPECT_EQ(capture_stdout([] { print_byte_as_boolean(255); }), kFalse);
}

// The pointer's value is printed as a signed integer of pointer width, so an all-ones address
// shows as -1 and a null pointer as 0.
TEST(ConsoleOutput, PointerPrintsAsASignedNumberOfPointerWidth) {
  EXPECT_EQ(capture_stdout([] { console_print(reinterpret_cast<const void *>(intptr_t{-1})); }), "-1");
  EXPECT_EQ(capture_stdout([] { console_print(reinterpret_cast<const void *>(intptr_t{4096})); }), "4096");
  EXPECT_EQ(capture_stdout([] { console_print(static_cast<const void *>(nullptr)); }), "0");
}

// Here standard output is no terminal, so enableVTMode gives 0 and console_enable_vt prints the
// notice instead of switching anything on.
TEST(ConsoleOutput, EnableVtPrintsTheNoticeWhenOutputIsNotATerminal) {
  EXPECT_EQ(enableVTMode(), 0);
  EXPECT_EQ(capture_stdout([] { console_enable_vt(); }), kVtNotice);
}

// Every printer reaches the program's sink, one piece a call and nothing on standard output, until the
// sink is taken away again; the largest double in fixed point is handed over whole.
TEST(ConsoleOutput, SinkTakesEveryPrinterUntilTakenAway) {
  // The whole sequence runs inside capture_stdout, so any byte that reached standard output while
  // the sink was set would show up in printed.
  const std::string printed = capture_stdout([] {
    console_set_sink(sink_into_string);
    console_print("slAm");
    console_print(int32_t{-42});
    console_print(1.5);
    // 1e308 in fixed point is 309 digits followed by ".0000000", more than 300 bytes, and it must
    // still reach the sink as one piece.
    console_print(1e308);
    console_move_to(2, 3);
    console_print_raw("raw");
    // Once the sink is taken away, output goes to standard output again, so printed holds only the
    // display text of "b".
    console_set_sink(nullptr);
    console_print("b");
  });
  EXPECT_EQ(printed, "ب");
  char largest[400];
  // The expected fixed-point text is built with the same "%.7f" format, in a buffer that holds its
  // more than 300 bytes.
  std::snprintf(largest, sizeof largest, "%.7f", 1e308);
  EXPECT_EQ(sunk, "سلام|-42|1.5000000|" + std::string(largest) + "|\033[2;3H|raw|");
}
