// display.cpp - Arscii text to UTF-8 display text, and unbuffered standard output.
#include <array>
#include <cstdio>
#include <cstring>

#include "arscii/arscii.h"
#include "letter_tables.hpp"

namespace {

constexpr int kResultSize = 256;
constexpr auto kEntries = arscii::display_entries(false);
constexpr auto kPackageEntries = arscii::display_entries(true);  // every "." shown as "::"
using Entries = std::array<arscii::DisplayEntry, 256>;

// The first 127 input bytes always fit (at most two display bytes each, 254 in all).
constexpr int kAlwaysFits = (kResultSize - 1) / 2;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character a lead byte starts, 0 for a byte that starts none.
int character_length(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

// Where to end the result that was cut before next, the first input byte left out: before a UTF-8 character
// passed through whose last bytes the cut left out, else at end. A byte that starts no character, or a
// character the input itself leaves unfinished, is cut as it is: no character was split there.
char *character_boundary(char *out, char *end, const char *next) {
  if (!is_continuation(*next)) return end;
  char *lead = end;
  while (lead > out && end - lead < 3 && is_continuation(lead[-1])) --lead;
  if (lead == out) return end;
  --lead;
  return character_length(*lead) > end - lead ? lead : end;
}

// One table read and one two-byte store per input byte; the second byte of a one-byte sequence is written and
// then overwritten by the next. Past the bytes that always fit, stops before a sequence that would not fit in
// front of the NUL, so nothing is ever split, and a UTF-8 character passed through is cut before its first byte
// when its last ones do not fit; a store that begins at most 254 bytes in stays inside the buffer.
const char *convert(const char *text, char *out, const Entries &entries) {
  char *o = out;
  const auto put = [&](char c) {
    const arscii::DisplayEntry &entry = entries[static_cast<unsigned char>(c)];
    std::memcpy(o, entry.bytes, 2);
    o += entry.length;
  };
  if (text != nullptr) {
    int i = 0;
    for (; i + 1 < kAlwaysFits && text[i] != '\0' && text[i + 1] != '\0'; i += 2) {  // two bytes a step
      put(text[i]);
      put(text[i + 1]);
    }
    for (; text[i] != '\0'; ++i) {
      if (i >= kAlwaysFits && o - out + entries[static_cast<unsigned char>(text[i])].length > kResultSize - 1) {
        o = character_boundary(out, o, text + i);
        break;
      }
      put(text[i]);
    }
  }
  *o = '\0';
  return out;
}

}  // namespace

extern "C" const char *getArscii(const char *text) {
  static char result[kResultSize];
  return convert(text, result, kEntries);
}

extern "C" const char *getArscii_pkg(const char *text) {
  static char result[kResultSize];
  return convert(text, result, kPackageEntries);
}

extern "C" const char *getArsciic(int c) {
  static char result[3];
  const arscii::DisplayEntry &entry = kEntries[c & 0xFF];
  std::memcpy(result, entry.bytes, 2);
  result[entry.length] = '\0';  // for c = 0 the sequence is the NUL itself: the empty text
  return result;
}

extern "C" void flushing_stdout(void) { std::setvbuf(stdout, nullptr, _IONBF, 0); }
