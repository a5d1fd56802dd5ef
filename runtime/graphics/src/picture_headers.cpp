// picture_headers.cpp - the picture sizes BMP, ICO, CUR, JPEG, PCX, PNM, TIFF, XV, WebP, QOI and TGA headers
// declare, measured against the largest texture before the loader allocates for them.
#include "picture_headers.hpp"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace graphics {

namespace {

long long signed16(uint32_t v) { return static_cast<int16_t>(v); }
long long signed32(uint32_t v) { return static_cast<int32_t>(v); }

// A number of a PNM header as the loader reads it: whitespace, and comments from '#' to the line's end, skipped
// before it; -1 where the loader fails (no digit, or a number that would pass 2^31 - 1).
long long pnm_number(ByteReader &in) {
  unsigned c;
  do {
    c = in.u8();
    while (c == '#' && !in.ran_out) {
      do c = in.u8();
      while (c != '\r' && c != '\n' && !in.ran_out);
    }
  } while (std::isspace(static_cast<int>(c)) && !in.ran_out);
  if (in.ran_out || !std::isdigit(static_cast<int>(c))) return -1;
  long long number = 0;
  for (; std::isdigit(static_cast<int>(c)); c = in.u8()) {
    if (number >= INT_MAX / 10) return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The next line of an XV thumbnail's header, its carriage returns dropped; false at the end of the file.
bool xv_line(ByteReader &in, std::string &line) {
  if (in.at_end()) return false;
  const size_t start = in.at;
  const bool ended = in.find('\n');
  line.clear();
  for (size_t i = start; i < in.at; ++i)
    if (in.bytes[i] != '\r') line += static_cast<char>(in.bytes[i]);
  if (ended) in.skip(1);
  return ended;
}

}  // namespace

// SDL's own loader: an OS/2 header (12 bytes) holds sizes of 16 bits, the others of 32 bits, a negative height
// for rows stored top row first.
std::string bmp_refusal(ByteReader in, Extent largest) {
  in.skip(14);
  if (in.little(4) == 12) return size_refusal({in.little(2), in.little(2)}, largest);
  const long long w = signed32(in.little(4)), h = signed32(in.little(4));
  return size_refusal({w, h < 0 ? -h : h}, largest);
}

// The loader takes the directory entry of the most colours (0 is 256; the first of equals), then the bitmap
// header at its offset, whose height counts the colour rows and the mask rows.
std::string icon_refusal(ByteReader in, Extent largest) {
  in.skip(4);
  const unsigned count = in.little(2);
  unsigned most_colours = 0;
  uint32_t offset = 0;
  for (unsigned i = 0; i < count; ++i) {  // an entry past the file's end reads as zeros: 256 colours at offset 0
    in.skip(2);
    const unsigned colours = in.u8();
    in.skip(9);
    const uint32_t at = in.little(4);
    if ((colours == 0 ? 256 : colours) > most_colours) {
      most_colours = colours == 0 ? 256 : colours;
      offset = at;
    }
  }
  ByteReader header{in.bytes, in.size};
  header.skip(offset);
  if (header.little(4) != 40) return {};
  const long long w = signed32(header.little(4)), h = signed32(header.little(4));
  return size_refusal({w, h >> 1}, largest);
}

// libjpeg's walk from marker to marker up to the first frame header (SOF0 to SOF15 but DHT, JPG and DAC), bytes
// before a marker skipped as it skips them.
std::string jpeg_refusal(ByteReader in, Extent largest) {
  in.skip(2);
  while (in.find(0xFF)) {
    unsigned marker = 0xFF;
    while (marker == 0xFF && !in.ran_out) marker = in.u8();
    if (in.ran_out || marker == 0xD9 || marker == 0xDA) return {};  // no frame before the end or the scan
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    const uint32_t length = in.big(2);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      in.skip(1);  // the sample precision
      const long long h = in.big(2), w = in.big(2);
      return in.ran_out ? std::string() : size_refusal({w, h}, largest);
    }
    if (length < 2) return {};
    in.skip(length - 2);
  }
  return {};
}

std::string pcx_refusal(ByteReader in, Extent largest) {
  in.skip(4);
  const long long x0 = signed16(in.little(2)), y0 = signed16(in.little(2));
  const long long x1 = signed16(in.little(2)), y1 = signed16(in.little(2));
  in.skip(54);
  const long long line = signed16(in.little(2));
  if (std::string why = size_refusal({x1 - x0 + 1, y1 - y0 + 1}, largest); !why.empty()) return why;
  return line < 0 ? "PCX line length is negative" : std::string();
}

std::string pnm_refusal(ByteReader in, Extent largest) {
  in.skip(2);
  const long long w = pnm_number(in), h = pnm_number(in);
  return w < 0 || h < 0 ? std::string() : size_refusal({w, h}, largest);
}

// The first image's directory: ImageWidth (256) and ImageLength (257), each a SHORT or a LONG.
std::string tiff_refusal(ByteReader in, Extent largest) {
  const bool big_endian = in.sees("MM");
  const auto number = [big_endian](ByteReader &r, int n) { return big_endian ? r.big(n) : r.little(n); };
  in.skip(4);
  ByteReader directory{in.bytes, in.size};
  directory.skip(number(in, 4));
  const unsigned entries = number(directory, 2);
  Extent extent{0, 0};
  for (unsigned i = 0; i < entries && !directory.ran_out; ++i) {
    const unsigned tag = number(directory, 2), type = number(directory, 2);
    directory.skip(4);                                                               // the count
    const uint32_t value = type == 3 ? number(directory, 2) : number(directory, 4);  // a SHORT comes first
    if (type == 3) directory.skip(2);
    if (tag == 256) extent.w = value;
    if (tag == 257) extent.h = value;
  }
  return size_refusal(extent, largest);
}

// The line after "#END_OF_COMMENTS" holds the width and the height (a "#BUILTIN:" line before it: no picture).
std::string xv_refusal(ByteReader in, Extent largest) {
  std::string line;
  while (xv_line(in, line)) {
    if (line.rfind("#BUILTIN:", 0) == 0) return {};
    if (line.rfind("#END_OF_COMMENTS", 0) != 0) continue;
    long long w = 0, h = 0;
    if (!xv_line(in, line) || std::sscanf(line.c_str(), "%lld %lld", &w, &h) != 2) return {};
    return size_refusal({w, h}, largest);
  }
  return {};
}

// A lossy or lossless picture holds at most 16384 pixels a side; only the extended header's canvas can hold more.
std::string webp_refusal(ByteReader in, Extent largest) {
  in.skip(12);
  if (!in.sees("VP8X")) return {};
  in.skip(12);  // the chunk's name and length, its flags
  const long long w = in.little(3) + 1LL, h = in.little(3) + 1LL;
  return in.ran_out ? std::string() : size_refusal({w, h}, largest);
}

// A byte of data makes at most 62 pixels (a run); the header is 14 bytes and the end mark 8.
std::string qoi_refusal(ByteReader in, Extent largest) {
  in.skip(4);
  const Extent extent{in.big(4), in.big(4)};
  if (std::string why = size_refusal(extent, largest); !why.empty()) return why;
  const long long data = in.size > 22 ? static_cast<long long>(in.size - 22) : 0;
  return data * 62 < extent.w * extent.h ? "QOI data too short for its picture size" : std::string();
}

std::string tga_refusal(ByteReader in, Extent largest) {
  in.skip(12);
  return size_refusal({in.little(2), in.little(2)}, largest);
}

}  // namespace graphics
