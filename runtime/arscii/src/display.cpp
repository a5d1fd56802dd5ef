// display.cpp - Arscii text to UTF-8 display text, and unbuffered standard output.
#include <cstdio>

#include "arscii/arscii.h"
#include "letter_tables.hpp"

namespace {

constexpr int kResultSize = 256;

// Writes the display sequence of byte c into seq and returns its length (1 or 2).
// A byte is a letter when, read as a signed byte, it lies in 33..126; every other byte
// (controls, space, DEL and 128..255, which are negative) stands for itself.
int display_sequence(char c, char seq[2], bool dots_as_colons) {
  if (static_cast<signed char>(c) <= 32 || c == 127) {
    seq[0] = c;
    return 1;
  }
  if (dots_as_colons && c == '.') {
    seq[0] = seq[1] = ':';
    return 2;
  }
  const char *entry = arscii::arscii[c - arscii::kFirstLetterByte];
  seq[0] = entry[0];
  seq[1] = entry[1];
  return entry[1] == ' ' ? 1 : 2;
}

// Stops before a sequence that would not fit in front of the NUL, so nothing is ever split.
const char *convert(const char *text, char *out, bool dots_as_colons) {
  int n = 0;
  for (const char *p = text; p != nullptr && *p != '\0'; ++p) {
    char seq[2];
    const int len = display_sequence(*p, seq, dots_as_colons);
    if (n + len > kResultSize - 1) break;
    for (int k = 0; k < len; ++k) out[n++] = seq[k];
  }
  out[n] = '\0';
  return out;
}

}  // namespace

extern "C" const char *getArscii(const char *text) {
  static char result[kResultSize];
  return convert(text, result, false);
}

extern "C" const char *getArscii_pkg(const char *text) {
  static char result[kResultSize];
  return convert(text, result, true);
}

extern "C" const char *getArsciic(int c) {
  static char result[3];
  const int len = display_sequence(static_cast<char>(c & 0xFF), result, false);
  result[len] = '\0';  // for c = 0 the sequence is the NUL itself: the empty text
  return result;
}

extern "C" void flushing_stdout(void) { std::setvbuf(stdout, nullptr, _IONBF, 0); }
