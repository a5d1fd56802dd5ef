// utf16form.cpp - the UTF16 form: from Arscii, to wide strings, and the path functions on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arena.hpp"
#include "arscii/arscii.h"
#include "letter_tables.hpp"
#include "messages.hpp"
#include "utf16form.hpp"

namespace {

constexpr int kWideBlockBytes = arscii::kWideUnits * sizeof(arscii_wchar_t);
constexpr int kMaxUnits = arscii::kWideUnits - 1;
constexpr const char kBackslashUnit[] = "%00%5C";
constexpr const char kSlashUnit[] = "%00%2F";
constexpr auto kEntries = arscii::utf16_entries();
constexpr auto kHexValues = arscii::hex_values();

bool starts_with_separator(const char *p) {
  return std::strncmp(p, kBackslashUnit, 6) == 0 || std::strncmp(p, kSlashUnit, 6) == 0;
}

// The unit an item's four digits give (high pair at p[1] and p[2], low pair at p[4] and p[5]), read as strtol
// reads them in base 16. Four digits of either case are read from the table; anything else (a blank, a sign,
// "0x", a byte that ends the number early) goes to strtol itself, on this call's own copy of the digits.
long item_unit(const char *p) {
  const auto digit = [](char c) { return static_cast<int>(kHexValues[static_cast<unsigned char>(c)]); };
  const int d1 = digit(p[1]), d2 = digit(p[2]), d3 = digit(p[4]), d4 = digit(p[5]);
  if ((d1 | d2 | d3 | d4) >= 0) return d1 << 12 | d2 << 8 | d3 << 4 | d4;
  const char digits[] = {p[1], p[2], p[4], p[5], '\0'};
  return std::strtol(digits, nullptr, 16);
}

// The byte-order mark is dropped only as written in upper case: %fe%ff is the unit 0xFEFF.
bool is_byte_order_mark(const char *p, long unit) {
  return unit == 0xFEFF && p[1] == 'F' && p[2] == 'E' && p[4] == 'F' && p[5] == 'F';
}

void report_malformed() { std::fputs(arscii::kMalformedUtf16, stdout); }

}  // namespace

extern "C" const char *getcUTF16(int c) {
  const signed char b = static_cast<signed char>(c);
  return b < 32 ? nullptr : _T_asciiToUTF16[b - 32];
}

extern "C" char *getstrUTF16(const char *text, int flag) {
  if (text == nullptr) return nullptr;
  const std::size_t n = std::strlen(text);
  char *out = arscii::arena_take(6 * n + 1);
  char *o = out;
  const char *p = text;
  if (flag != 0 && *p != '\0') *o++ = *p++;  // a leading drive letter stays a plain byte
  // Every byte before this one moved o on by at most six, so each six-byte store ends inside the 6n bytes.
  // A byte with no slot has length 0: it is left out.
  for (; *p != '\0'; ++p) {
    const arscii::Utf16Entry &entry = kEntries[static_cast<unsigned char>(*p)];
    std::memcpy(o, entry.item, 6);
    o += entry.length;
  }
  *o = '\0';
  return out;
}

bool arscii::read_utf16_form(const char *text, arscii_wchar_t *out, int *count) {
  int &i = *count;
  bool whole = true;
  // A unit past the 259th ends the reading: the rest of the text is dropped.
  auto put = [&](long unit) {
    if (i == kMaxUnits)
      whole = false;
    else
      out[i++] = static_cast<arscii_wchar_t>(unit & 0xFFFF);
  };
  const char *p = text;
  while (*p != '\0' && whole) {
    if (*p != '%') {
      // Widened as a signed byte: 0x80..0xFF become the units 0xFF80..0xFFFF.
      put(static_cast<signed char>(*p++));
      continue;
    }
    // Each byte is looked at only once the one before it is known not to be the NUL.
    if (p[1] == '\0' || p[2] == '\0' || p[3] == '\0') {
      report_malformed();
      break;
    }
    if (p[3] != '%') {
      report_malformed();
      p += 4;  // the "%", the pair and the byte that is not "%"
      continue;
    }
    if (p[4] == '\0' || p[5] == '\0') {
      report_malformed();
      break;
    }
    const long unit = item_unit(p);
    if (!is_byte_order_mark(p, unit)) put(unit);  // the byte-order mark carries no character
    p += 6;
  }
  return whole;
}

extern "C" arscii_wchar_t *getStrFromUTF16(const char *text) {
  if (text == nullptr) return nullptr;
  arscii_wchar_t *wide = reinterpret_cast<arscii_wchar_t *>(alloc(kWideBlockBytes));
  int count = 0;
  arscii::read_utf16_form(text, wide, &count);  // a longer text ends after its 259th unit
  wide[count] = 0;
  return wide;
}

extern "C" const char *getUTF16fromAscii(const char *text) { return text; }

extern "C" char *getDirName(const char *path) {
  if (path == nullptr) return nullptr;
  const std::size_t n = std::strlen(path);
  std::size_t cut = n;
  for (std::size_t i = n; i-- > 0;) {
    if (starts_with_separator(path + i) && path[i + 6] == '%') {
      cut = i;
      break;
    }
  }
  char *copy = strsave(path);
  copy[cut] = '\0';
  return copy;
}

extern "C" int isUtf16formatPathSep(const char *p, int direction) {
  return starts_with_separator(direction < 0 ? p - 5 : p);
}

extern "C" int utf16form_endsWith(const char *text, const char *suffix) {
  if (text == nullptr || suffix == nullptr) return 1;
  const long text_len = static_cast<long>(std::strlen(text));
  const long suffix_len = static_cast<long>(std::strlen(suffix));
  if (suffix_len > text_len) return 0;
  // s - t stays text_len - suffix_len >= 0, so s never moves before the start of the text.
  long s = text_len - 1;
  long t = suffix_len - 1;
  auto separator_ends_at = [](const char *str, long at) { return at >= 5 && isUtf16formatPathSep(str + at, -1); };
  while (t >= 0) {
    if (text[s] != suffix[t]) return 0;
    if (separator_ends_at(text, s)) {
      // A run of separator units matches a run of as many separator units, of either kind.
      while (separator_ends_at(text, s) && t >= 0) {
        if (!separator_ends_at(suffix, t)) return 0;
        s -= 6;
        t -= 6;
      }
      continue;
    }
    --s;
    --t;
  }
  return 1;
}
