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

// One table read and one two-byte store per input byte; the second byte of a one-byte sequence is written and
// then overwritten by the next. Past the bytes that always fit, stops before a sequence that would not fit in
// front of the NUL, so nothing is ever split; a store that begins at most 254 bytes in stays inside the buffer.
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
      if (i >= kAlwaysFits && o - out + entries[static_cast<unsigned char>(text[i])].length > kResultSize - 1) break;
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
