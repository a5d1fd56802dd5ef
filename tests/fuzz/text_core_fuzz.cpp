// text_core_fuzz.cpp - libFuzzer target over the text core's readers of untrusted text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "arscii/arscii.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // Malformed UTF16 form is reported on standard output; the fuzzer has no use for it.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  return 0;
}

// The input is split at its NULs: the first part is the text, the second a suffix to test it with.
// Each part is an exact heap copy, so a read past its terminator is caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *begin = reinterpret_cast<const char *>(data);
  const char *end = begin + size;
  const char *split = std::find(begin, end, '\0');
  std::vector<char> text(begin, split);
  text.push_back('\0');
  const char *rest = split == end ? end : split + 1;
  std::vector<char> suffix(rest, std::find(rest, end, '\0'));
  suffix.push_back('\0');

  const char *shown = getArscii(text.data());
  if (std::strlen(shown) > 255) __builtin_trap();
  getArscii_pkg(text.data());
  getArsciic(text[0]);

  const char16_t *wide = getStrFromUTF16(text.data());
  size_t units = 0;
  while (wide[units] != 0) ++units;
  if (units > 259) __builtin_trap();

  const char *dir = getDirName(text.data());
  if (std::strncmp(dir, text.data(), std::strlen(dir)) != 0) __builtin_trap();  // always a prefix
  utf16form_endsWith(text.data(), suffix.data());
  if (utf16form_endsWith(text.data(), text.data()) != 1) __builtin_trap();
  return 0;
}
