// widetext.hpp - the one iconv call behind every wide/UTF-8 conversion of the runtime on POSIX.
#pragma once

#include <cstddef>

namespace arscii {

// The encoding of the wide units (arscii_wchar_t) in memory.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr const char kWideEncoding[] = "UTF-16LE";
#else
inline constexpr const char kWideEncoding[] = "UTF-16BE";
#endif

// One iconv call over in_bytes of input into at most out_limit bytes at out; *out_used gets the bytes written.
// 0 on success, -1 when the converter cannot be opened, -2 when the conversion fails; errno is iconv's.
int convert_text(const char *to, const char *from, const void *in, std::size_t in_bytes, void *out,
                 std::size_t out_limit, std::size_t *out_used);

}  // namespace arscii
