// letter_code.hpp - the Arscii letter code: one table of code points, and the compile-time encoder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace arscii {

inline constexpr int kFirstLetterByte = 33;  // '!'
inline constexpr int kLetterCount = 94;      // bytes 33 to 126

// The letter code itself: the Unicode code point each byte 33..126 stands for, indexed by byte - 33.
// FROZEN: this table is the byte layout of every compiled text. Every identifier and string literal of
// every program already compiled is stored in these bytes; changing, swapping or adding an entry changes
// what all of them say.
// Everything else (the UTF-8 display table, the UTF16-form table, the letter digits of itoa_x and
// the encoder below) is computed from this table, so the code cannot disagree with itself.
// Arabic letters sit on Latin letters of a similar sound where one exists; path and number
// punctuation stands for itself; ',', ';', '?' and the digits take their Arabic forms.
inline constexpr std::array<char32_t, kLetterCount> kCodePoints = {
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U'\u060C',
    U'-',
    U'.',
    U'/',
    U'\u0660',
    U'\u0661',
    U'\u0662',
    U'\u0663',
    U'\u0664',
    U'\u0665',
    U'\u0666',
    U'\u0667',
    U'\u0668',
    U'\u0669',
    U':',
    U'\u061B',
    U'<',
    U'=',
    U'>',
    U'\u061F',
    U'@',
    // A..Z
    U'\u0627',
    U'\u0651',
    U'\u0686',
    U'\u0636',
    U'\u0639',
    U'\u064B',
    U'\u06AF',
    U'\u062D',
    U'\u0625',
    U'\u0698',
    U'\u064D',
    U'\u0640',
    U'\u0622',
    U'\u064C',
    U'\u0623',
    U'\u067E',
    U'\u0621',
    U'\u0671',
    U'\u0635',
    U'\u0637',
    U'\u0670',
    U'\u06A4',
    U'\u0624',
    U'\u0630',
    U'\u0649',
    U'\u0638',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    // a..z
    U'\u064E',
    U'\u0628',
    U'\u0634',
    U'\u062F',
    U'\u0626',
    U'\u0641',
    U'\u063A',
    U'\u0647',
    U'\u0650',
    U'\u062C',
    U'\u0643',
    U'\u0644',
    U'\u0645',
    U'\u0646',
    U'\u0652',
    U'\u0629',
    U'\u0642',
    U'\u0631',
    U'\u0633',
    U'\u062A',
    U'\u064F',
    U'\u062B',
    U'\u0648',
    U'\u062E',
    U'\u064A',
    U'\u0632',
    U'{',
    U'|',
    U'}',
    U'~',
};

// The 26 letters that follow the digits 0-9 in itoa_x, in the order of the Arabic alphabet. FROZEN, as
// kCodePoints: programs print numbers with them.
inline constexpr std::array<char32_t, 26> kDigitLetters = {
    U'\u0627', U'\u0628', U'\u062A', U'\u062B', U'\u062C', U'\u062D', U'\u062E', U'\u062F', U'\u0630',
    U'\u0631', U'\u0632', U'\u0633', U'\u0634', U'\u0635', U'\u0636', U'\u0637', U'\u0638', U'\u0639',
    U'\u063A', U'\u0641', U'\u0642', U'\u0643', U'\u0644', U'\u0645', U'\u0646', U'\u0647',
};

// The byte that stands for a code point: control characters, the space and DEL stand for
// themselves, any other character for the letter byte whose entry it is; -1 when there is none.
constexpr int byte_for(char32_t cp) {
  if (cp < 33 || cp == 127) return static_cast<int>(cp);
  for (int i = 0; i < kLetterCount; ++i)
    if (kCodePoints[i] == cp) return kFirstLetterByte + i;
  return -1;
}

consteval bool is_one_to_one() {
  for (int i = 0; i < kLetterCount; ++i) {
    if (kCodePoints[i] <= 32 || kCodePoints[i] == 127 || kCodePoints[i] > 0x7FF) return false;
    for (int j = 0; j < i; ++j)
      if (kCodePoints[i] == kCodePoints[j]) return false;
  }
  for (char32_t letter : kDigitLetters)
    if (byte_for(letter) < 0) return false;
  return true;
}
// Every entry must show as one or two UTF-8 bytes, and decoding must be unambiguous.
static_assert(is_one_to_one(), "the letter code must be one-to-one, within U+0021..U+07FF");

template <std::size_t N>
struct Text {
  char bytes[N]{};
  constexpr const char *c_str() const { return bytes; }
  constexpr operator const char *() const { return bytes; }
};

// Read past its end by encode at a character the letter code lacks: the compiler's error names this array and,
// as the subscript, the character's number in the text, the first being 1 ("array subscript value '3' is outside
// the bounds of array 'arscii::character_outside_the_letter_code_is_number'").
inline constexpr char character_outside_the_letter_code_is_number[1] = {};

// encode(u8"...") turns readable UTF-8 source text into Arscii bytes at compile time.
// A character outside the letter code is not a constant expression, so it fails to compile.
template <std::size_t N>
consteval Text<N> encode(const char8_t (&utf8)[N]) {
  Text<N> out;
  std::size_t o = 0;
  for (std::size_t i = 0, number = 1; i + 1 < N; ++number) {
    const std::uint8_t lead = utf8[i];
    char32_t cp;
    int length;
    if (lead < 0x80) {
      cp = lead;
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      length = 3;
    } else {
      cp = lead & 0x07;
      length = 4;
    }
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += length;
    const int byte = byte_for(cp);
    out.bytes[o++] = byte >= 0 ? static_cast<char>(byte) : character_outside_the_letter_code_is_number[number];
  }
  return out;
}

}  // namespace arscii
