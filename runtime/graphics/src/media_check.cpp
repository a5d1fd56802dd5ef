// media_check.cpp - GIF, XPM and LBM shapes that crash SDL_image 2.6.3, sizes read from headers, and MIDI songs of no
// ticks, all read with one ByteReader.
#include "media_check.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include <SDL_stdinc.h>

#include "byte_reader.hpp"
#include "picture_headers.hpp"
#include "svg_check.hpp"
#include "xcf_check.hpp"

namespace graphics {

namespace {

using namespace std::literals;

constexpr int kLargestGifCode = 4096;  // the loader's table: codes of at most 12 bits

// The pixels SDL_image reads of an image w x h before it stops: all of them, except in an interlaced image whose
// passes run past its last row, where it stops at the first pass that would start below it.
long long pixels_read(long long w, long long h, bool interlaced) {
  if (!interlaced) return w * h;
  constexpr long long kStep[] = {8, 8, 4, 2}, kStart[] = {0, 4, 2, 1};
  long long rows = 0, y = 0;
  for (int pass = 0;;) {
    ++rows;
    y += kStep[pass];
    if (y >= h) {
      if (++pass == 4) break;
      y = kStart[pass];
    }
    if (y >= h) break;
  }
  return rows * w;
}

// The picture data of a GIF image, read code by code as the loader reads it: least significant bit first, each
// code as wide as the table then needs (the width grows once the table reaches the next power of two, up to 12
// bits), and no code once the image's pixels are all there. Every code must be one the table already holds or the
// one it is about to make: a later code makes an entry whose prefix comes after it, and the loader's walk along
// prefixes then never ends. The first code of the data (clear codes skipped) and the first after each clear are
// pixels, and must be below the first entry. Running out of data is the loader's to report.
bool lzw_codes_are_known(int min_size, const std::vector<unsigned char> &data, long long pixels) {
  const int clear = 1 << min_size, end = clear + 1;
  int width = min_size + 1, next = end + 1, widen_at = 1 << width;
  // The pixels each code stands for; the loader walks a clear or end code used as a prefix as two.
  std::vector<long long> length(kLargestGifCode, 1);
  length[clear] = length[end] = 2;
  enum class Expect { First, AfterClear, Any } expect = Expect::First;
  int previous = 0;
  const size_t bits = data.size() * 8;
  for (size_t at = 0; pixels > 0 && at + width <= bits;) {
    int code = 0;
    for (int i = 0; i < width; ++i, ++at) code |= (data[at / 8] >> (at % 8) & 1) << i;
    if (expect != Expect::Any) {
      if (expect == Expect::First && code == clear) continue;
      if (code > end) return false;
      previous = code;
      expect = Expect::Any;
      --pixels;
      continue;
    }
    if (code == clear) {
      width = min_size + 1;
      next = end + 1;
      widen_at = 1 << width;
      expect = Expect::AfterClear;
      continue;
    }
    if (code == end) return true;
    if (code > next) return false;
    pixels -= code == next ? length[previous] + 1 : length[code];
    if (next < kLargestGifCode) {
      length[next] = length[previous] + 1;
      if (++next >= widen_at && widen_at < kLargestGifCode) {
        widen_at *= 2;
        ++width;
      }
    }
    previous = code;
  }
  return true;
}

// The GIF walked block by block as the loader walks it, to the first image it makes a picture of: an image of no
// pixels, or of codes wider than 12 bits, it skips, reading on from just after the code size.
std::string gif_refusal(ByteReader in, Extent largest) {
  in.skip(10);  // signature, version, screen size
  const unsigned screen_flags = in.u8();
  in.skip(2);
  if (screen_flags & 0x80) in.skip(3 * (size_t{2} << (screen_flags & 7)));  // the global colour table
  while (true) {
    const unsigned c = in.u8();
    if (in.ran_out || c == ';') return {};  // no picture: the loader says so
    if (c == '!') {  // an extension: its label, then sub-blocks; a graphic control takes its first block whole
      if (in.u8() == 0xF9) in.skip(in.u8());
      in.sub_blocks(nullptr);
      continue;
    }
    if (c != ',') continue;  // the loader skips any other byte
    in.skip(4);
    const Extent extent{in.little(2), in.little(2)};
    const unsigned flags = in.u8();
    if (flags & 0x80) in.skip(3 * (size_t{2} << (flags & 7)));  // a local colour table
    const int min_size = static_cast<int>(in.u8());
    if (in.ran_out) return {};
    if (extent.w == 0 || extent.h == 0 || min_size > 12) continue;
    if (std::string why = size_refusal(extent, largest); !why.empty()) return why;
    if (min_size < 2 || min_size > 8) return "GIF picture data with codes of " + std::to_string(min_size) + " bits";
    std::vector<unsigned char> data;
    in.sub_blocks(&data);
    if (!lzw_codes_are_known(min_size, data, pixels_read(extent.w, extent.h, flags & 0x40)))
      return "GIF picture data uses a code its table does not hold";
    return {};
  }
}

// The XPM loader takes each string as the bytes between a quote and the next one, except pixel rows,
// which are the width times characters-per-pixel bytes after their opening quote whatever they hold.
struct XpmReader {
  ByteReader in;
  bool string(std::string &out) {  // false at the end of the file
    if (!in.find('"')) return false;
    in.skip(1);
    const size_t start = in.at;
    if (!in.find('"')) return false;
    out.assign(reinterpret_cast<const char *>(in.bytes + start), in.at - start);
    in.skip(1);
    return true;
  }
  bool row(size_t length, std::string &out) {  // the loader reads the row, its quote, comma and line end
    if (!in.find('"') || in.left() - 1 < length + 3) return false;
    out.assign(reinterpret_cast<const char *>(in.bytes + in.at + 1), length);
    in.skip(1 + length + 3);
    return true;
  }
};

std::string xpm_refusal(ByteReader bytes, Extent largest) {
  XpmReader in{bytes};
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

// An IFF picture (ILBM, or PBM packed one byte a pixel) walked chunk by chunk to its BODY as the loader walks
// it: the last BMHD, CMAP and CAMG before the BODY count, a chunk is skipped by its padded length less what the
// loader took of it, and a file that ends early is the loader's to report. A palette is copied into the picture's
// palette of 256 colours and repeated up to 2^planes of them (a 24-plane picture has no palette at all); a HAM
// picture looks its colours up in a table of 256 by the pixel's value less its top two bits.
std::string lbm_refusal(ByteReader in, Extent largest) {
  in.skip(8);
  const bool packed = in.sees("PBM ");
  in.skip(4);
  unsigned width = 0, height = 0, planes = 0;
  bool palette = false, ham = false;
  while (!in.sees("BODY")) {
    const bool header = in.sees("BMHD"), colours = in.sees("CMAP"), modes = in.sees("CAMG");
    in.skip(4);
    uint32_t length = in.big(4), taken = 0;
    if (header) {
      width = in.big(2);
      height = in.big(2);
      in.skip(4);
      planes = in.u8();
      in.skip(11);
      taken = 20;
    } else if (colours) {
      if (length == 0 || length > 3 * 256) return {};  // the loader refuses it
      in.skip(length);
      palette = length >= 3;
      taken = length;
    } else if (modes) {
      ham = ham || (in.big(4) & 0x800) != 0;
      taken = length;
    }
    if (in.ran_out) return {};
    length += length & 1;  // 32-bit arithmetic, as the loader's: the skip may wrap round
    in.skip(static_cast<uint32_t>(length - taken));
  }
  if (std::string why = size_refusal({(width + 15) & ~15u, height}, largest); !why.empty()) return why;
  if (packed) return {};
  if (ham && planes > 10) return "LBM HAM picture of " + std::to_string(planes) + " planes reads past its palette";
  if (palette && !ham && planes > 8)
    return "LBM picture of " + std::to_string(planes) + " planes with a palette of more than 256 colours";
  return {};
}

std::string png_refusal(ByteReader in, Extent largest) {
  in.skip(12);  // signature, the first chunk's length
  if (!in.sees("IHDR")) return {};
  in.skip(4);
  const Extent extent{in.big(4), in.big(4)};
  return in.ran_out ? std::string() : size_refusal(extent, largest);
}

// True when some track of a standard MIDI file lasts at least one tick: the track lengths are the sums of their
// events' delta times. Bytes that are no MIDI file at all last nothing either: a MIDI loader of the mixer takes
// any bytes, an empty file too. A song wrapped in RIFF (RMID) is read from its data chunk.
bool midi_lasts(ByteReader in) {
  if (in.sees("RIFF")) {
    in.skip(12);
    while (in.left() >= 8 && !in.sees("data")) {
      in.skip(4);
      const uint32_t length = in.little(4);
      in.skip(size_t{length} + (length & 1));
    }
    in.skip(8);
  }
  if (!in.sees("MThd")) return false;
  in.skip(4);
  in.skip(in.big(4));  // the header chunk
  while (in.left() >= 8) {
    const bool track_chunk = in.sees("MTrk");
    in.skip(4);
    const uint32_t length = in.big(4);
    ByteReader track{in.bytes, in.at + std::min<size_t>(length, in.left()), in.at};
    in.skip(length);
    unsigned status = 0;
    while (track_chunk && !track.at_end()) {
      if (track.varying() > 0) return true;
      if (track.at_end()) break;
      if (track.bytes[track.at] & 0x80) status = track.u8();
      if (status == 0xFF || status == 0xF0 || status == 0xF7) {  // meta and system exclusive: a length follows
        if (status == 0xFF) track.u8();
        track.skip(track.varying());
      } else {
        track.skip((status & 0xE0) == 0xC0 ? 1 : 2);  // program change and channel pressure take one data byte
      }
    }
  }
  return false;
}

// SDL_mixer 2.6.2 makes an audio stream when libFLAC hands it a STREAMINFO block and loses it when another comes,
// or when libFLAC then fails on the metadata, which a block running past the end of the file makes it do. The
// blocks walked as libFLAC walks them: after an ID3v2 tag (10 bytes, a size of seven bits a byte, 10 more for a
// footer), "fLaC", then blocks of a last flag and a type in one byte and a length in three, to the one flagged
// last; a STREAMINFO block is read whole, all 34 bytes, however short its length says it is.
std::string flac_refusal(ByteReader in) {
  if (in.sees("ID3")) {
    in.skip(5);
    const bool footer = in.u8() & 0x10;
    uint32_t tag = 0;
    for (int i = 0; i < 4; ++i) tag = tag << 7 | (in.u8() & 0x7F);
    in.skip(tag + (footer ? 10 : 0));
  }
  if (!in.sees("fLaC")) return {};
  in.skip(4);
  bool stream_made = false;
  for (bool last = false; !last;) {
    const unsigned header = in.u8();
    const uint32_t length = in.big(3);
    last = (header & 0x80) != 0;
    const bool stream_info = (header & 0x7F) == 0;
    if (stream_info && stream_made) return "FLAC stream with more than one STREAMINFO block";
    const size_t size = stream_info ? std::max<uint32_t>(length, 34) : length;
    if (in.ran_out || size > in.left()) return stream_made ? "FLAC metadata cut short" : std::string();
    stream_made = stream_made || stream_info;
    in.skip(size);
  }
  return {};
}

// The loaders SDL_image tries, in its order, each by its own test of the file's first bytes: the first that takes
// the file decodes it, whatever follows. (TGA has no test: the loader takes a file by its name alone.)
struct PictureFormat {
  bool (*takes)(const ByteReader &in);
  std::string (*refusal)(ByteReader in, Extent largest);
};

unsigned icon_type(const ByteReader &in) {
  ByteReader header = in;
  const unsigned reserved = header.little(2), type = header.little(2), count = header.little(2);
  return reserved == 0 && count != 0 && !header.ran_out ? type : 0;
}

bool at(const ByteReader &in, size_t offset, std::string_view magic) {
  ByteReader moved = in;
  moved.skip(offset);
  return moved.sees(magic);
}

const PictureFormat kPictureFormats[] = {
    {[](const ByteReader &in) { return icon_type(in) == 2; }, icon_refusal},  // CUR
    {[](const ByteReader &in) { return icon_type(in) == 1; }, icon_refusal},  // ICO
    {[](const ByteReader &in) { return in.sees("BM"); }, bmp_refusal},
    {[](const ByteReader &in) { return in.sees("GIF87a") || in.sees("GIF89a"); }, gif_refusal},
    {[](const ByteReader &in) { return in.sees("\xFF\xD8"); }, jpeg_refusal},
    {[](const ByteReader &in) { return in.sees("FORM") && (at(in, 8, "ILBM") || at(in, 8, "PBM ")); }, lbm_refusal},
    {[](const ByteReader &in) {
       return in.size >= 128 && in.sees("\x0A\x05") && (at(in, 2, "\0"sv) || at(in, 2, "\x01"));
     },
     pcx_refusal},
    {[](const ByteReader &in) { return in.sees("\x89PNG"); }, png_refusal},
    {[](const ByteReader &in) { return in.sees("P") && in.size >= 2 && in.bytes[1] >= '1' && in.bytes[1] <= '6'; },
     pnm_refusal},
    {[](const ByteReader &in) { return looks_like_svg(in.bytes, in.size); }, svg_refusal},
    {[](const ByteReader &in) { return in.sees("II*\0"sv) || in.sees("MM\0*"sv); }, tiff_refusal},
    {[](const ByteReader &in) { return in.sees("gimp xcf "); }, xcf_refusal},
    {[](const ByteReader &in) { return in.sees("/* XPM */"); }, xpm_refusal},
    {[](const ByteReader &in) { return in.sees("P7 332"); }, xv_refusal},
    {[](const ByteReader &in) { return in.sees("RIFF") && at(in, 8, "WEBPVP8"); }, webp_refusal},
    {[](const ByteReader &in) { return in.sees("qoif"); }, qoi_refusal},
};

// The channels of a WAVE fmt chunk (little-endian) or an AIFF COMM chunk (big-endian), as the music decoder keeps
// them, in a byte: none, or a count of 256, leaves it a sample of no bytes to divide by. -1 when the chunk is not
// found.
int music_channels(ByteReader r) {
  const bool wave = r.sees("RIFF");
  r.skip(12);
  while (r.left() >= 8) {
    const bool format = r.sees(wave ? "fmt " : "COMM");
    r.skip(4);
    const uint32_t length = wave ? r.little(4) : r.big(4);
    if (format) {
      if (wave) r.skip(2);
      const uint32_t channels = wave ? r.little(2) : r.big(2);
      return r.ran_out ? -1 : static_cast<int>(channels & 0xFF);
    }
    r.skip(uint64_t{length} + (length & 1));
  }
  return -1;
}

}  // namespace

std::string picture_refusal(const unsigned char *bytes, size_t size, const char *type, Extent largest) {
  const ByteReader in{bytes, size};
  if (type != nullptr && SDL_strcasecmp(type, "tga") == 0) return tga_refusal(in, largest);
  for (const PictureFormat &format : kPictureFormats)
    if (format.takes(in)) return format.refusal(in, largest);
  return {};
}

std::string music_refusal(const unsigned char *bytes, size_t size, Song song) {
  if (song == Song::kMidi && !midi_lasts(ByteReader{bytes, size})) return "the music has nothing to play";
  if (song == Song::kFlac) return flac_refusal(ByteReader{bytes, size});
  const ByteReader in{bytes, size};
  if ((in.sees("RIFF") || in.sees("FORM")) && music_channels(in) == 0) return "the music has no channels";
  return {};
}

}  // namespace graphics
