// xcf_check.cpp - XCF files that SDL_image 2.6.3's loader reads out of bounds, leaks, or spends unbounded memory
// or time on, found by walking the file as the loader walks it.
#include "xcf_check.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace graphics {

namespace {

constexpr long long kWorkBudget = 1LL << 30;  // pixels: four layers of the largest picture
constexpr uint64_t kTile = 64;
constexpr uint32_t kLargestLayer = 20000;  // the loader draws nothing of a larger hierarchy
constexpr uint32_t kMostBytesAPixel = 4;   // nor of one of more bytes a pixel
constexpr uint32_t kMostColours = 256;
constexpr int32_t kGrey = 1, kIndexed = 2;  // the picture types the loader looks colours up for; 0 is RGB
constexpr uint32_t kEnd = 0, kColourMap = 1, kOffsets = 15, kColour = 16, kCompression = 17;
// SDL's blit clips a layer to the picture in 32-bit arithmetic, which wraps round for a layer placed near the
// ends of its range (or at least 2^31 pixels wide or high) and then copies far outside both surfaces.
constexpr long long kFarthestOffset = 1LL << 30, kLargestBlit = 1LL << 31;

// The loader reads a compression or colour property into its union of property values, at most its size: two
// pointers and two 32-bit numbers.
constexpr uint32_t kPropertyValue = 2 * sizeof(void *) + 8;

// The properties the loader reads a fixed number of bytes of, whatever their length says.
struct FixedProperty {
  uint32_t id, bytes;
};
constexpr FixedProperty kFixedProperties[] = {{6, 4} /* opacity */, {8, 4} /* visible */, {kOffsets, 8}};

enum class List { Picture, Layer, Channel };  // whose properties
enum class Tile { Drawn, LayerEnds, Refused };

constexpr const char *kRleShort = "XCF RLE tile ends before its pixels";
constexpr const char *kRepeat = "XCF layers or tiles repeat";

struct XcfWalk {
  ByteReader in;
  Extent picture{};
  int32_t type = 0;
  bool wide_offsets = false;  // 64-bit offsets, from version 11
  bool has_colours = false;
  uint32_t colours = 0;
  bool placed = false;  // the layer read last had its offsets, which the loader leaves unset otherwise
  long long layer_x = 0, layer_y = 0;
  int compression = 0;  // -1: its property held no value, and the loader takes a stale byte
  size_t walked = 0;    // the bytes read as structure: a file read twice in part walks the same lists again
  long long work = 0;
  std::string why;
  std::vector<unsigned char> decoded;  // an RLE tile's bytes, channel by channel interleaved, as the loader has them

  bool refuse(std::string reason) {
    why = std::move(reason);
    return false;
  }
  void read(size_t n) {
    const size_t from = in.at;
    in.skip(n);
    walked += in.at - from;
  }
  uint32_t number() {
    const size_t from = in.at;
    const uint32_t v = in.big(4);
    walked += in.at - from;
    return v;
  }
  uint64_t offset() {
    const uint64_t high = wide_offsets ? uint64_t{number()} << 32 : 0;
    return high | number();
  }
  // The loader's seek clamps to the file, and an offset with its top bit set lands where the file's address
  // happens to put it: one past the end is refused.
  bool seek(uint64_t at) {
    if (at > in.size) return refuse("XCF offset past the end of the file");
    in = ByteReader{in.bytes, in.size, static_cast<size_t>(at)};
    return true;
  }
  bool within_file() { return walked <= in.size || refuse(kRepeat); }
  bool spend(long long pixels) {
    work += pixels;
    return work <= kWorkBudget ||
           refuse("XCF layers and channels cost more than " + std::to_string(kWorkBudget) + " pixels to draw");
  }

  bool name();
  bool properties(List list);
  bool colours_named(const unsigned char *pixels, uint64_t count, uint32_t bpp);
  bool rle(uint64_t length, uint64_t held, uint32_t bpp, uint64_t pixels);
  Tile tile(uint64_t length, uint32_t bpp, uint64_t ox, uint64_t oy, uint64_t rows);
  bool level(uint32_t bpp);
  bool layer(uint32_t at);
  bool channel(uint64_t at);
};

// A name: its length, then that many bytes when the rest of the file holds them. A length with its top bit set
// passes the loader's signed comparison and is allocated whole.
bool XcfWalk::name() {
  const uint32_t length = number();
  if (length >= 0x80000000u) return refuse("XCF name longer than the file");
  if (length > 0 && length <= in.left()) read(length);
  return true;
}

// A list of properties up to the end property, whose length is skipped too. A colour table is its count and three
// bytes a colour whatever its length says.
bool XcfWalk::properties(List list) {
  for (bool more = true; more;) {
    const uint32_t id = number(), length = number();
    more = id != kEnd;
    if (id == kColourMap) {
      const uint32_t count = number();
      if (count > kMostColours) return refuse("XCF colour table of more than 256 colours");
      if (list == List::Channel) return refuse("XCF channel with a colour table");
      if (list == List::Picture && count == 0) return refuse("XCF colour table of no colours");
      if (list == List::Picture) {
        has_colours = true;
        colours = count;
      }
      read(3 * size_t{count});
    } else if (id == kOffsets && list == List::Layer) {
      placed = true;
      layer_x = static_cast<int32_t>(number());
      layer_y = static_cast<int32_t>(number());
    } else if (id == kCompression || id == kColour) {
      const size_t at = in.at;
      read(std::min(length, kPropertyValue));
      if (id == kCompression && list == List::Picture) compression = length == 0 ? -1 : in.at > at ? in.bytes[at] : 0;
    } else {
      const FixedProperty *fixed = std::find_if(std::begin(kFixedProperties), std::end(kFixedProperties),
                                                [id](const FixedProperty &p) { return p.id == id; });
      if (fixed != std::end(kFixedProperties))
        read(fixed->bytes);
      else
        in.skip(length);
    }
  }
  return within_file();
}

// An indexed layer of one or two bytes a pixel looks each pixel's first byte up in the picture's colour table.
bool XcfWalk::colours_named(const unsigned char *pixels, uint64_t count, uint32_t bpp) {
  if (type != kIndexed || bpp == 0 || bpp > 2 || count == 0) return true;
  if (!has_colours) return refuse("XCF indexed picture without a colour table");
  for (uint64_t i = 0; i < count; ++i)
    if (pixels[i * bpp] >= colours) return refuse("XCF indexed pixel names no colour of its colour table");
  return true;
}

// An RLE tile decoded as the loader decodes it, channel by channel, into decoded: a run the loader finds bogus
// ends the tile, the rest zero. The loader reads a run's first byte without looking where its block ends, and
// held is what the file gives of the block: every byte read must be among them.
bool XcfWalk::rle(uint64_t length, uint64_t held, uint32_t bpp, uint64_t pixels) {
  decoded.assign(pixels * bpp, 0);
  const unsigned char *data = in.bytes + in.at;
  uint64_t t = 0;
  for (uint32_t channel = 0; channel < bpp; ++channel) {
    uint64_t d = channel, left = pixels;
    while (left > 0) {
      if (t >= held) return refuse(kRleShort);
      const unsigned first = data[t++];
      const bool literal = first >= 128;
      uint64_t run = literal ? 256 - first : first + 1;
      if (run == 128) {  // a long run: its length in the next two bytes
        if (t + 2 > held) return refuse(kRleShort);
        run = uint64_t{data[t]} << 8 | data[t + 1];
        t += 2;
      }
      if ((literal ? t + run : t) >= length || run > left) break;
      const uint64_t taken = literal ? run : 1;
      if (t + taken > held) return refuse(kRleShort);
      for (uint64_t i = 0; i < run; ++i, d += bpp) decoded[d] = data[literal ? t + i : t];
      t += taken;
      left -= run;
    }
    if (left > 0) break;
  }
  return true;
}

// One tile of ox x oy pixels at the cursor, length bytes long as the loader counts it, of which rows are drawn:
// an RLE tile is decoded first, then each row's pixels are read, the first row of a picture the loader knows no
// colours of for one or two bytes a pixel ending the layer (and leaking a tile of two).
Tile XcfWalk::tile(uint64_t length, uint32_t bpp, uint64_t ox, uint64_t oy, uint64_t rows) {
  const uint64_t held = std::min<uint64_t>(length, in.left()), read = rows * ox;
  if (!spend(static_cast<long long>(ox * oy + held))) return Tile::Refused;
  const unsigned char *pixels = in.bytes + in.at;
  if (compression == 1) {
    if (length == 0) return Tile::LayerEnds;  // the loader takes it for bogus data
    if (!rle(length, held, bpp, ox * oy)) return Tile::Refused;
    pixels = decoded.data();
  }
  const bool looked_up = rows > 0 && (bpp == 1 || bpp == 2);
  if (looked_up && type != kGrey && type != kIndexed) {
    if (bpp == 1) return Tile::LayerEnds;
    refuse("XCF layer of two bytes a pixel in a picture neither indexed nor grey");
    return Tile::Refused;
  }
  if (compression == 0 && read * bpp > held) {
    refuse("XCF tile data shorter than its tile");
    return Tile::Refused;
  }
  return colours_named(pixels, read, bpp) ? Tile::Drawn : Tile::Refused;
}

// A layer's first level: its size, its tiles' offsets, and each tile in rows of 64 x 64 tiles until the level
// is full. A tile is as long as the distance to the next when that is later, else 6 bytes a pixel. The loader
// reads the pixels of a tile's rows within the picture, when the tile's width fits in it.
bool XcfWalk::level(uint32_t bpp) {
  const uint32_t w = number(), h = number();
  std::vector<uint64_t> tiles;
  for (uint64_t at = offset(); at != 0; at = offset()) tiles.push_back(at);
  if (!within_file()) return false;
  std::set<uint64_t> seen;
  uint64_t tx = 0, ty = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!seen.insert(tiles[i]).second) return refuse(kRepeat);
    if (!seek(tiles[i])) return false;
    const uint64_t ox = tx + kTile > w ? w % kTile : kTile, oy = ty + kTile > h ? h % kTile : kTile;
    const uint64_t next = i + 1 < tiles.size() ? tiles[i + 1] : 0;
    if (next > tiles[i] && next > in.size) return refuse("XCF offset past the end of the file");
    const uint64_t length = next > tiles[i] ? next - tiles[i] : ox * oy * 6;
    const uint64_t bottom = std::min<uint64_t>(ty + oy, picture.h);
    const uint64_t rows = tx + ox > static_cast<uint64_t>(picture.w) || bottom < ty ? 0 : bottom - ty;
    const Tile drawn = tile(length, bpp, ox, oy, rows);
    if (drawn != Tile::Drawn) return drawn == Tile::LayerEnds;
    tx += kTile;
    if (tx >= w) {
      tx = 0;
      ty += kTile;
    }
    if (ty >= h) break;
  }
  return true;
}

// A layer: its size, name, properties, hierarchy and mask (which the loader does not draw), then its hierarchy:
// size, bytes a pixel and levels, of which only the first is read.
bool XcfWalk::layer(uint32_t at) {
  if (!seek(at)) return false;
  const uint32_t w = number(), h = number();
  number();  // its type
  placed = false;
  if (!name() || !properties(List::Layer)) return false;
  if (!placed) return refuse("XCF layer without its offsets");
  if (std::max(std::abs(layer_x), std::abs(layer_y)) > kFarthestOffset || w >= kLargestBlit || h >= kLargestBlit)
    return refuse("XCF layer offsets or size overflow the blit");
  const uint64_t hierarchy = offset();
  offset();
  const long long blitted = std::min<long long>(w, picture.w) * std::min<long long>(h, picture.h);
  if (!within_file() || !spend(blitted) || !seek(hierarchy)) return false;
  const uint32_t hierarchy_w = number(), hierarchy_h = number(), bpp = number();
  const uint64_t first = offset();
  for (uint64_t at = first; at != 0;) at = offset();
  if (!within_file()) return false;
  if (bpp > kMostBytesAPixel || hierarchy_w > kLargestLayer || hierarchy_h > kLargestLayer || first == 0) return true;
  return seek(first) && level(bpp);
}

// A channel: its size, name, properties and hierarchy (which the loader does not read); drawn, it is a fill and a
// blit of the whole picture.
bool XcfWalk::channel(uint64_t at) {
  if (!seek(at)) return false;
  number();
  number();
  if (!name() || !properties(List::Channel)) return false;
  offset();
  return within_file() && spend(2 * picture.w * picture.h);
}

}  // namespace

std::string xcf_refusal(ByteReader in, Extent largest) {
  if (in.left() < 14) return {};  // the loader's detector reads the signature whole
  XcfWalk walk;
  walk.in = in;
  const unsigned char *version = in.bytes + 9;  // "file" or "v" and three digits
  const bool numbered =
      version[0] == 'v' && std::all_of(version + 1, version + 4, [](unsigned char c) { return c >= '0' && c <= '9'; });
  const int number = numbered ? (version[1] - '0') * 100 + (version[2] - '0') * 10 + (version[3] - '0') : 0;
  walk.wide_offsets = number >= 11;
  walk.read(14);
  walk.picture = {walk.number(), walk.number()};
  walk.type = static_cast<int32_t>(walk.number());
  if (std::string why = size_refusal(walk.picture, largest); !why.empty()) return why;
  if (number >= 4) walk.number();  // the precision
  if (!walk.properties(List::Picture)) return walk.why;
  if (walk.in.ran_out) return {};  // no layer follows
  if (walk.compression < 0) return "XCF compression property without its value";
  if (walk.compression > 1) return {};  // the loader refuses it

  std::vector<uint32_t> layers;  // the loader keeps 32 bits of each
  for (uint64_t at = walk.offset(); at != 0; at = walk.offset()) layers.push_back(static_cast<uint32_t>(at));
  const size_t channels = walk.in.at;
  if (std::set<uint32_t>(layers.begin(), layers.end()).size() < layers.size()) return kRepeat;
  for (auto at = layers.rbegin(); at != layers.rend(); ++at)
    if (!walk.layer(*at)) return walk.why;

  walk.in = ByteReader{in.bytes, in.size, channels};
  for (uint64_t at = walk.offset(); at != 0; at = walk.offset()) {
    const size_t back = walk.in.at;
    if (!walk.channel(at)) return walk.why;
    walk.in = ByteReader{in.bytes, in.size, back};
  }
  return {};
}

}  // namespace graphics
