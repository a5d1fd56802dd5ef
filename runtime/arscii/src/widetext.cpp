// widetext.cpp - wide strings (UTF-16 code units) to and from UTF-8, through iconv.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "arscii/arscii.h"
#include "widetext.hpp"

using arscii::kWideEncoding;

namespace {

constexpr std::size_t kOutputLimit = 255;

std::size_t wide_length(const arscii_wchar_t *wide) {
  std::size_t n = 0;
  while (wide[n] != 0) ++n;
  return n;
}

}  // namespace

int arscii::convert_text(const char *to, const char *from, const void *in, std::size_t in_bytes, void *out,
                         std::size_t out_limit, std::size_t *out_used) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char *in_p = const_cast<char *>(static_cast<const char *>(in));
  char *out_p = static_cast<char *>(out);
  std::size_t out_left = out_limit;
  const std::size_t result = iconv(cd, &in_p, &in_bytes, &out_p, &out_left);
  const int error = errno;  // the conversion's reason, whatever closing does to errno
  iconv_close(cd);
  errno = error;
  *out_used = out_limit - out_left;
  return result == static_cast<std::size_t>(-1) ? -2 : 0;
}

extern "C" int wchar_to_utf8(const arscii_wchar_t *wide, char *out) {
  std::size_t used;
  return arscii::convert_text("UTF-8", kWideEncoding, wide, (wide_length(wide) + 1) * sizeof(arscii_wchar_t), out,
                              kOutputLimit, &used);
}

extern "C" int utf8_to_wchar(const char *text, arscii_wchar_t *out) {
  std::size_t used;
  const int result = arscii::convert_text(kWideEncoding, "UTF-8", text, std::strlen(text), out, kOutputLimit, &used);
  // Terminated here where a whole unit of the 255 bytes is left, so a caller never reads on.
  if (result == 0 && used + sizeof(arscii_wchar_t) <= kOutputLimit) out[used / sizeof(arscii_wchar_t)] = 0;
  return result;
}
