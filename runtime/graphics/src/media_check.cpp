// picture_check.cpp - GIF and XPM shapes that crash SDL_image 2.6.3, and sizes read from headers.
#include "picture_check.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace graphics {

namespace {

bool starts_with(const unsigned char *bytes, size_t size, std::string_view magic) {
  return size >= magic.size() && std::memcmp(bytes, magic.data(), magic.size()) == 0;
}

// The picture data of a GIF image, read code by code as the loader reads it (least significant bit
// first, the width growing as the table fills): every code must be one the table already holds or the
// one it is about to make. A later code makes an entry whose prefix comes after it, and the loader's
// walk along prefixes then never ends. The first code after a clear may be any code below the first
// entry. Running out of data is the loader's to report.
bool lzw_codes_are_known(int min_size, const std::vector<unsigned char> &data) {
  const int clear = 1 << min_size, end = clear + 1;
  int width = min_size + 1, next = end + 1;
  bool first = true;
  const size_t bits = data.size() * 8;
  for (size_t at = 0; at + width <= bits; at += width) {
    int code = 0;
    for (int i = 0; i < width; ++i) code |= (data[(at + i) / 8] >> ((at + i) % 8) & 1) << i;
    if (code == clear) {
      width = min_size + 1;
      next = end + 1;
      first = true;
      continue;
    }
    if (first) {
      if (code > end) return false;
      first = false;
      continue;
    }
    if (code == end) return true;
    if (code > next) return false;
    if (next < 4096 && ++next == 1 << width && width < 12) ++width;
  }
  return true;
}

std::string gif_refusal(const unsigned char *b, size_t size, Extent largest) {
  if (size < 13) return {};
  size_t pos = 13;
  if (b[10] & 0x80) pos += 3 * (size_t{2} << (b[10] & 7));  // the global colour table
  bool first_image = true;
  while (pos < size) {
    const unsigned char c = b[pos++];
    if (c == ';') break;
    if (c == '!') {  // an extension: its label, then sub-blocks
      for (++pos; pos < size && b[pos] != 0; pos += b[pos] + size_t{1}) {}
      ++pos;
      continue;
    }
    if (c != ',' || pos + 9 > size) continue;  // the loader skips any other byte
    const Extent extent{b[pos + 4] | b[pos + 5] << 8, b[pos + 6] | b[pos + 7] << 8};
    const unsigned char flags = b[pos + 8];
    pos += 9;
    if (first_image) {
      if (std::string why = size_refusal(extent, largest); !why.empty()) return why;
      first_image = false;
    }
    if (flags & 0x80) pos += 3 * (size_t{2} << (flags & 7));  // a local colour table
    if (pos >= size) break;
    const int min_size = b[pos++];
    if (min_size < 2 || min_size > 8) return "GIF picture data with codes of " + std::to_string(min_size) + " bits";
    std::vector<unsigned char> data;
    for (; pos < size && b[pos] != 0; pos += b[pos] + size_t{1})
      data.insert(data.end(), b + pos + 1, b + std::min(size, pos + 1 + b[pos]));
    ++pos;
    if (!lzw_codes_are_known(min_size, data)) return "GIF picture data uses a code its table does not hold";
  }
  return {};
}

// The XPM loader takes each string as the bytes between a quote and the next one, except pixel rows,
// which are the width times characters-per-pixel bytes after their opening quote whatever they hold.
struct XpmReader {
  const unsigned char *b;
  size_t size, pos = 0;
  bool string(std::string &out) {  // false at the end of the file
    while (pos < size && b[pos] != '"') ++pos;
    const size_t start = ++pos;
    while (pos < size && b[pos] != '"') ++pos;
    if (pos >= size) return false;
    out.assign(reinterpret_cast<const char *>(b + start), pos++ - start);
    return true;
  }
  bool row(size_t length, std::string &out) {  // the loader reads the row, its quote, comma and line end
    while (pos < size && b[pos] != '"') ++pos;
    if (pos >= size || size - pos - 1 < length + 3) return false;
    out.assign(reinterpret_cast<const char *>(b + pos + 1), length);
    pos += 1 + length + 3;
    return true;
  }
};

std::string xpm_refusal(const unsigned char *b, size_t size, Extent largest) {
  XpmReader in{b, size};
  std::string line;
  if (!in.string(line)) return {};
  long long w = 0, h = 0, colours = 0, chars = 0;
  if (std::sscanf(line.c_str(), "%lld %lld %lld %lld", &w, &h, &colours, &chars) != 4 || w <= 0 || h <= 0 ||
      colours <= 0 || chars <= 0)
    return {};  // the loader refuses it by itself
  if (w > INT_MAX || h > INT_MAX || colours > INT_MAX || chars > INT_MAX || w * chars > INT_MAX - 4 ||
      colours * chars > INT_MAX)
    return "XPM sizes overflow the loader's arithmetic";
  if (std::string why = size_refusal({w, h}, largest); !why.empty()) return why;
  std::set<std::string> keys;
  for (long long i = 0; i < colours; ++i) {
    if (!in.string(line)) return {};  // the loader stops at the end of the data
    if (line.size() <= static_cast<size_t>(chars)) return "XPM colour line shorter than its characters";
    keys.insert(line.substr(0, static_cast<size_t>(chars)));
  }
  const size_t row_length = static_cast<size_t>(w * chars);
  for (long long y = 0; y < h; ++y) {
    if (!in.row(row_length, line)) return {};
    for (size_t x = 0; x < row_length; x += static_cast<size_t>(chars))
      if (keys.count(line.substr(x, static_cast<size_t>(chars))) == 0)
        return "XPM pixel in row " + std::to_string(y + 1) + " names no colour of the table";
  }
  return {};
}

std::string png_refusal(const unsigned char *b, size_t size, Extent largest) {
  if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return {};
  auto be32 = [&](size_t at) {
    return static_cast<long long>(uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3]);
  };
  return size_refusal({be32(16), be32(20)}, largest);
}

}  // namespace

std::string size_refusal(Extent picture, Extent largest) {
  if (picture.w <= largest.w && picture.h <= largest.h) return {};
  return "picture " + std::to_string(picture.w) + "x" + std::to_string(picture.h) +
         " is larger than the largest texture " + std::to_string(largest.w) + "x" + std::to_string(largest.h);
}

std::string picture_refusal(const unsigned char *bytes, size_t size, Extent largest) {
  if (starts_with(bytes, size, "GIF87a") || starts_with(bytes, size, "GIF89a")) return gif_refusal(bytes, size, largest);
  if (starts_with(bytes, size, "/* XPM */")) return xpm_refusal(bytes, size, largest);
  if (starts_with(bytes, size, "\x89PNG\r\n\x1a\n")) return png_refusal(bytes, size, largest);
  return {};
}

}  // namespace graphics
