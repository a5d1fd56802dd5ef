// letter_tables.hpp - the tables computed at compile time from the letter code, shared inside the text core.
#pragma once

#include <array>

#include "arscii/letter_code.hpp"

namespace arscii {

using Utf16Item = std::array<char, 7>;  // one UTF16-form item of six bytes and its NUL

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr Utf16Item unit_item(char32_t unit) {
  return {'%', kHexDigits[(unit >> 12) & 15], kHexDigits[(unit >> 8) & 15],
          '%', kHexDigits[(unit >> 4) & 15],  kHexDigits[unit & 15], '\0'};
}

// Display sequence of each byte 33..126: two UTF-8 bytes, or one byte and a space.
inline constexpr auto kDisplayStore = [] {
  std::array<std::array<char, 3>, kLetterCount> t{};
  for (int i = 0; i < kLetterCount; ++i) {
    const char32_t cp = kCodePoints[i];
    if (cp < 0x80) t[i] = {static_cast<char>(cp), ' ', '\0'};
    else t[i] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), '\0'};
  }
  return t;
}();

// The table `arscii`: entry for byte b at b - 33, read by the display conversions only.
inline constexpr auto arscii = [] {
  std::array<const char *, kLetterCount> t{};
  for (int i = 0; i < kLetterCount; ++i) t[i] = kDisplayStore[i].data();
  return t;
}();

// UTF16-form slots of the bytes 32..127. '%' would open an item and the path functions know
// separators only as items, so '%', '/' and '\' are items; other ASCII stands plain.
// The space stands for itself; DEL has no slot.
inline constexpr auto kUtf16Store = [] {
  std::array<Utf16Item, 96> t{};
  t[0] = {' ', '\0'};
  for (int i = 0; i < kLetterCount; ++i) {
    const char32_t cp = kCodePoints[i];
    if (cp >= 0x80 || cp == U'%' || cp == U'/' || cp == U'\\') t[i + 1] = unit_item(cp);
    else t[i + 1] = {static_cast<char>(cp), '\0'};
  }
  return t;
}();

// Digit symbols of itoa_x: "0".."9", then the bytes of the 26 digit letters.
inline constexpr auto kDigitSymbols = [] {
  std::array<char, 36> t{};
  for (int i = 0; i < 10; ++i) t[i] = static_cast<char>('0' + i);
  for (int i = 0; i < 26; ++i) t[10 + i] = static_cast<char>(byte_for(kDigitLetters[i]));
  return t;
}();

}  // namespace arscii
