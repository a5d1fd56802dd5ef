// utf16form.cpp - the UTF16 form: from Arscii, to wide strings, and the path functions on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arena.hpp"
#include "arscii/arscii.h"
#include "letter_tables.hpp"
#include "utf16form.hpp"

namespace {

constexpr int kWideBlockBytes = arscii::kWideUnits * sizeof(arscii_wchar_t);
constexpr int kMaxUnits = arscii::kWideUnits - 1;
constexpr const char kBackslashUnit[] = "%00%5C";
constexpr const char kSlashUnit[] = "%00%2F";

arscii_wchar_t *buf;  // the latest result of getStrFromUTF16
char temp[5];   // the four hex digits of the item being read

bool starts_with_separator(const char *p) {
  return std::strncmp(p, kBackslashUnit, 6) == 0 || std::strncmp(p, kSlashUnit, 6) == 0;
}

// Exactly as programs show it: three blanks before UTF16, one at the end, and no line end.
void report_malformed() { std::printf("خطأ: %s", "سلسلة   UTF16 غير صالحة "); }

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
  for (; *p != '\0'; ++p) {
    const char *item = getcUTF16(*p);
    if (item == nullptr) continue;  // a byte with no slot has no UTF16 form: it is left out
    while (*item != '\0') *o++ = *item++;
  }
  *o = '\0';
  return out;
}

bool arscii::read_utf16_form(const char *text, arscii_wchar_t *out, int *count) {
  int &i = *count;
  bool whole = true;
  // A unit past the 259th ends the reading: the rest of the text is dropped.
  auto put = [&](long unit) {
    if (i == kMaxUnits) whole = false;
    else out[i++] = static_cast<arscii_wchar_t>(unit & 0xFFFF);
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
    temp[0] = p[1];
    temp[1] = p[2];
    temp[2] = p[4];
    temp[3] = p[5];
    temp[4] = '\0';
    if (std::strcmp(temp, "FEFF") != 0)  // the byte-order mark carries no character
      put(std::strtol(temp, nullptr, 16));
    p += 6;
  }
  return whole;
}

extern "C" arscii_wchar_t *getStrFromUTF16(const char *text) {
  if (text == nullptr) return nullptr;
  buf = reinterpret_cast<arscii_wchar_t *>(alloc(kWideBlockBytes));
  int count = 0;
  arscii::read_utf16_form(text, buf, &count);  // a longer text ends after its 259th unit
  buf[count] = 0;
  return buf;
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
