// widetext_windows.cpp - wide strings (UTF-16 code units) to and from UTF-8, through Windows' own conversions.
#include <windows.h>

#include <cstring>
#include <cwchar>

#include "arscii/arscii.h"

namespace {

constexpr int kOutputLimit = 255;                                    // bytes at out
constexpr int kOutputUnits = kOutputLimit / sizeof(arscii_wchar_t);  // 127 whole units in them

}  // namespace

// Invalid text (a lone surrogate) fails rather than turning into a replacement character.
extern "C" int wchar_to_utf8(const arscii_wchar_t *wide, char *out) {
  const int units = static_cast<int>(std::wcslen(wide)) + 1;  // the terminator is converted too
  return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, units, out, kOutputLimit, nullptr, nullptr) > 0 ? 0
                                                                                                                  : -2;
}

extern "C" int utf8_to_wchar(const char *text, arscii_wchar_t *out) {
  const int bytes = static_cast<int>(std::strlen(text));
  int used = 0;  // the empty text converts to no unit, which the call itself refuses to do
  if (bytes > 0) {
    used = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, bytes, out, kOutputUnits);
    if (used == 0) return -2;
  }
  // Terminated here where a whole unit of the 255 bytes is left, so a caller never reads on.
  if (used < kOutputUnits) out[used] = 0;
  return 0;
}
