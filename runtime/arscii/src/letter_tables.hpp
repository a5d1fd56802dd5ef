// letter_tables.hpp - the tables computed at compile time from the letter code, shared inside the text core.
#pragma once

#include <array>

#include "arscii/letter_code.hpp"

namespace arscii {

using Utf16Item = std::array<char, 7>;  // one UTF16-form item of six bytes and its NUL

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr Utf16Item unit_item(char32_t unit) {
  return {'%', kHexDigits[(unit >> 12) & 15], kHexDigits[(unit >> 8) & 15],
          '%', kHexDigits[(unit >> 4) & 15],  kHexDigits[unit & 15],
          '\0'};
}

// The table `arscii`: the display sequence of each byte 33..126 at b - 33, two UTF-8 bytes or one byte and a
// space. The display conversions read it through kDisplayEntries.
inline constexpr auto kDisplayStore = [] {
  std::array<std::array<char, 3>, kLetterCount> t{};
  for (int i = 0; i < kLetterCount; ++i) {
    const char32_t cp = kCodePoints[i];
    if (cp < 0x80)
      t[i] = {static_cast<char>(cp), ' ', '\0'};
    else
      t[i] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), '\0'};
  }
  return t;
}();

// The display sequence of one byte, made to be copied with one two-byte store whatever its length.
struct alignas(4) DisplayEntry {
  char bytes[2];
  unsigned char length;  // 1 or 2
};

// The display sequence of every byte value. A byte is a letter when, read as a signed byte, it lies in 33..126;
// every other byte (controls, space, DEL and 128..255, which are negative) stands for itself. Each file that
// converts keeps its own copy (a constant of its own is read without the indirection a shared one costs).
constexpr std::array<DisplayEntry, 256> display_entries(bool dots_as_colons) {
  std::array<DisplayEntry, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const int value = static_cast<signed char>(b);
    const char byte = static_cast<char>(b);
    if (value <= 32 || value == 127)
      t[b] = {{byte, '\0'}, 1};
    else if (dots_as_colons && byte == '.')
      t[b] = {{':', ':'}, 2};
    else {
      const auto &entry = kDisplayStore[b - kFirstLetterByte];
      t[b] = {{entry[0], entry[1]}, static_cast<unsigned char>(entry[1] == ' ' ? 1 : 2)};
    }
  }
  return t;
}

// UTF16-form slots of the bytes 32..127. '%' would open an item and the path functions know
// separators only as items, so '%', '/' and '\' are items; other ASCII stands plain.
// The space stands for itself; DEL has no slot.
inline constexpr auto kUtf16Store = [] {
  std::array<Utf16Item, 96> t{};
  t[0] = {' ', '\0'};
  for (int i = 0; i < kLetterCount; ++i) {
    const char32_t cp = kCodePoints[i];
    if (cp >= 0x80 || cp == U'%' || cp == U'/' || cp == U'\\')
      t[i + 1] = unit_item(cp);
    else
      t[i + 1] = {static_cast<char>(cp), '\0'};
  }
  return t;
}();

// The UTF16-form text of one byte, made to be copied with one six-byte store whatever its length.
struct Utf16Entry {
  char item[6];
  unsigned char length;  // 6 for an item, 1 for a plain byte, 0 for a byte with no UTF16 form
};

// The slot of every byte value, as getcUTF16 gives it: none below 32 as a signed byte, nor for DEL.
constexpr std::array<Utf16Entry, 256> utf16_entries() {
  std::array<Utf16Entry, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const int value = static_cast<signed char>(b);
    if (value < 32) continue;
    const Utf16Item &slot = kUtf16Store[value - 32];
    unsigned char length = 0;
    while (length < 6 && slot[length] != '\0') ++length;
    for (int k = 0; k < length; ++k) t[b].item[k] = slot[k];
    t[b].length = length;
  }
  return t;
}

// The value of each hexadecimal digit of either case, -1 for every other byte.
constexpr std::array<signed char, 256> hex_values() {
  std::array<signed char, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = -1;
  for (int d = 0; d < 16; ++d) {
    t[static_cast<unsigned char>(kHexDigits[d])] = static_cast<signed char>(d);
    if (d >= 10) t['a' + d - 10] = static_cast<signed char>(d);
  }
  return t;
}

// Digit symbols of itoa_x: "0".."9", then the bytes of the 26 digit letters.
inline constexpr auto kDigitSymbols = [] {
  std::array<char, 36> t{};
  for (int i = 0; i < 10; ++i) t[i] = static_cast<char>('0' + i);
  for (int i = 0; i < 26; ++i) t[10 + i] = static_cast<char>(byte_for(kDigitLetters[i]));
  return t;
}();

}  // namespace arscii
