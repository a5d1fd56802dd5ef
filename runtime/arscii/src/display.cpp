// display.cpp - Arscii text to UTF-8 display text, and unbuffered standard output.
#include <array>
#include <cstdio>
#include <cstring>

#include "arscii/arscii.h"
#include "letter_tables.hpp"

namespace {

constexpr int kResultSize = 256;
using Entries = std::array<arscii::DisplayEntry, 256>;

// One table read and one two-byte store per input byte; the second byte of a one-byte sequence is written and
// then overwritten by the next. Stops before a sequence that would not fit in front of the NUL, so nothing is
// ever split: a store at n <= 254 stays inside the buffer.
const char *convert(const char *text, char *out, const Entries &entries) {
  int n = 0;
  for (const char *p = text; p != nullptr && *p != '\0'; ++p) {
    const arscii::DisplayEntry &entry = entries[static_cast<unsigned char>(*p)];
    if (n + entry.length > kResultSize - 1) break;
    std::memcpy(out + n, entry.bytes, 2);
    n += entry.length;
  }
  out[n] = '\0';
  return out;
}

}  // namespace

extern "C" const char *getArscii(const char *text) {
  static char result[kResultSize];
  return convert(text, result, arscii::kDisplayEntries);
}

extern "C" const char *getArscii_pkg(const char *text) {
  static char result[kResultSize];
  return convert(text, result, arscii::kPackageDisplayEntries);
}

extern "C" const char *getArsciic(int c) {
  static char result[3];
  const arscii::DisplayEntry &entry = arscii::kDisplayEntries[c & 0xFF];
  std::memcpy(result, entry.bytes, 2);
  result[entry.length] = '\0';  // for c = 0 the sequence is the NUL itself: the empty text
  return result;
}

extern "C" void flushing_stdout(void) { std::setvbuf(stdout, nullptr, _IONBF, 0); }
