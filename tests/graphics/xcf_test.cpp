// xcf_test.cpp - GIMP XCF pictures written here, drawn as IMG_Load reads them, and the malformed ones refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "picture_reading.hpp"
#include "utf8_path.hpp"
#include "window_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::utf8_path;

constexpr int32_t kRgb = 0, kGrey = 1, kIndexed = 2;  // XCF's picture types
constexpr uint32_t kColourMap = 1, kOpacity = 6, kVisible = 8, kOffsets = 15, kColour = 16, kCompression = 17;
constexpr uint32_t kTile = 64;

struct Layer {
  uint32_t w, h, bpp;
  int32_t x, y;                 // where it lies on the picture
  std::vector<uint8_t> pixels;  // w * h * bpp bytes, row by row; none: a level of no tiles
};

// A picture as its XCF file is written; the fields after the channels bend the file out of shape.
struct Picture {
  uint32_t w, h;
  int32_t type;
  bool rle = false;
  bool wide = false;                  // version 11: a precision, and offsets of 64 bits
  std::vector<uint8_t> colours = {};  // the colour table, three bytes a colour; empty: none
  std::vector<Layer> layers = {};
  int channels = 0;  // each hidden
  // Properties written last in the picture's, each layer's and each channel's list.
  std::string picture_properties = {}, layer_properties = {}, channel_properties = {};
  size_t tile_kept = SIZE_MAX;  // the bytes of each tile's data written; all, and a byte between tiles
  bool same_layer_twice = false, same_tile_twice = false;
  int channel_listed = 1;    // times each channel's offset is listed
  uint32_t name_length = 2;  // of each layer's name, "L"
  bool placed = true;        // each layer with its offsets
};

std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string property(uint32_t id, const std::string &value) { return be32(id) + be32(value.size()) + value; }

// A colour table of count colours, their bytes as many as the file has room for (none here).
std::string colour_map(uint32_t count) { return be32(kColourMap) + be32(4 + 3 * count) + be32(count); }

// XCF's RLE of one tile, channel by channel: a run of equal values as its length and value, other values as
// their count and themselves; a length of 128 or more is written in two bytes after a marker.
std::string rle(const std::vector<uint8_t> &tile, uint32_t bpp) {
  std::string out;
  const size_t pixels = tile.size() / bpp;
  for (uint32_t c = 0; c < bpp; ++c) {
    auto at = [&](size_t i) { return tile[i * bpp + c]; };
    for (size_t i = 0; i < pixels;) {
      size_t same = 1;
      while (i + same < pixels && at(i + same) == at(i)) ++same;
      size_t other = 0;
      while (i + other < pixels && (i + other + 1 == pixels || at(i + other + 1) != at(i + other))) ++other;
      const bool run = same >= 2;
      const size_t n = run ? same : other;
      if (n < 128) {
        out += static_cast<char>(run ? n - 1 : 256 - n);
      } else {
        out += static_cast<char>(run ? 127 : 128);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n);
      }
      for (size_t k = 0; k < (run ? 1 : n); ++k) out += static_cast<char>(at(i + k));
      i += n;
    }
  }
  return out;
}

// The file, put together part by part: each offset is written as a slot and filled once its part is placed.
struct XcfWriter {
  const Picture &p;
  std::string out;
  void u32(uint32_t v) { out += be32(v); }
  size_t slot() {
    const size_t at = out.size();
    if (p.wide) u32(0);
    u32(0);
    return at;
  }
  void fill(size_t slot, uint64_t offset) {
    const std::string bytes = (p.wide ? be32(offset >> 32) : "") + be32(static_cast<uint32_t>(offset));
    out.replace(slot, bytes.size(), bytes);
  }
  void properties(const std::string &list) { out += list + be32(0) + be32(0); }

  std::string write() {
    out = p.wide ? std::string("gimp xcf v011", 14) : std::string("gimp xcf file", 14);
    u32(p.w);
    u32(p.h);
    u32(p.type);
    if (p.wide) u32(150);  // 8 bits a channel, gamma
    std::string list;
    if (!p.colours.empty()) list += colour_map(p.colours.size() / 3) + std::string(p.colours.begin(), p.colours.end());
    properties(list + property(kCompression, std::string(1, p.rle)) + p.picture_properties);
    std::vector<size_t> layer_slots, channel_slots;
    for (size_t i = 0; i < p.layers.size() + p.same_layer_twice; ++i) layer_slots.push_back(slot());
    slot();
    for (int i = 0; i < p.channels * p.channel_listed; ++i) channel_slots.push_back(slot());
    slot();
    for (size_t i = 0; i < p.layers.size(); ++i) {
      fill(layer_slots[i], out.size());
      if (i == 0 && p.same_layer_twice) fill(layer_slots.back(), out.size());
      layer(p.layers[i]);
    }
    for (int i = 0; i < p.channels * p.channel_listed; i += p.channel_listed) {
      for (int k = 0; k < p.channel_listed; ++k) fill(channel_slots[i + k], out.size());
      u32(p.w);
      u32(p.h);
      u32(2);
      out += std::string("C", 2);
      properties(property(kVisible, be32(0)) + property(kOpacity, be32(255)) + property(kColour, "\x10\x20\x30") +
                 p.channel_properties);
      slot();  // its hierarchy, which the loader does not read
    }
    return out;
  }

  void layer(const Layer &l) {
    u32(l.w);
    u32(l.h);
    u32(0);
    u32(p.name_length);
    out += std::string("L", 2);
    properties((p.placed ? property(kOffsets, be32(l.x) + be32(l.y)) : "") + property(kVisible, be32(1)) +
               p.layer_properties);
    const size_t hierarchy = slot();
    slot();  // no mask
    fill(hierarchy, out.size());
    u32(l.w);
    u32(l.h);
    u32(l.bpp);
    const size_t level = slot();
    slot();
    fill(level, out.size());
    u32(l.w);
    u32(l.h);
    std::vector<size_t> tile_slots;
    for (uint32_t ty = 0; ty < l.h && !l.pixels.empty(); ty += kTile)
      for (uint32_t tx = 0; tx < l.w; tx += kTile) tile_slots.push_back(slot());
    slot();
    size_t i = 0, first_tile = 0;
    for (uint32_t ty = 0; ty < l.h && !l.pixels.empty(); ty += kTile) {
      for (uint32_t tx = 0; tx < l.w; tx += kTile, ++i) {
        fill(tile_slots[i], i == 1 && p.same_tile_twice ? first_tile : out.size());
        if (i == 0) first_tile = out.size();
        std::vector<uint8_t> tile;
        for (uint32_t y = ty; y < std::min(ty + kTile, l.h); ++y)
          for (uint32_t x = tx; x < std::min(tx + kTile, l.w); ++x)
            for (uint32_t c = 0; c < l.bpp; ++c) tile.push_back(l.pixels[(size_t{y} * l.w + x) * l.bpp + c]);
        const std::string data = p.rle ? rle(tile, l.bpp) : std::string(tile.begin(), tile.end());
        out += data.substr(0, p.tile_kept);
        if (p.tile_kept == SIZE_MAX) out += '\0';  // the loader takes an RLE run that ends its block for bogus data
      }
    }
  }
};

std::string xcf(const Picture &p) { return XcfWriter{p, {}}.write(); }

// Pixels of every kind of run: noise at the top, stripes of eight below, then one value (of a layer's own);
// channel c of n, the last of an RGBA or indexed-and-alpha layer opaque. Indexed values are below colours.
Layer layer(uint32_t w, uint32_t h, uint32_t bpp, int32_t x, int32_t y, uint32_t colours = 256) {
  Layer l{w, h, bpp, x, y, {}};
  const bool alpha = bpp == 2 || bpp == 4;
  for (uint32_t py = 0; py < h; ++py)
    for (uint32_t px = 0; px < w; ++px)
      for (uint32_t c = 0; c < bpp; ++c) {
        const uint32_t noise = ((px + 1) * 2654435761u ^ (py + 1) * 40503u * (c + 3)) >> 13;
        const uint32_t value = py < 20 ? noise : py < 40 ? px / 8 * 37 + c * 60 : w + bpp * 50 + c * 90;
        l.pixels.push_back(alpha && c == bpp - 1 ? 255 : static_cast<uint8_t>(bpp <= 2 ? value % colours : value));
      }
  return l;
}

std::vector<uint8_t> colour_table(int count) {
  std::vector<uint8_t> out;
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 3; ++c) out.push_back(static_cast<uint8_t>(40 + i * 50 + c * 70));
  return out;
}

class Xcf : public FolderWindowTest {};

struct Drawn {
  const char *name;
  Picture picture;
};

// Layers of three and four bytes a pixel (RGB), one and two (indexed and grey), of several tiles and parts of
// tiles, lying over each other and past the picture's edge, uncompressed and RLE, with 32- and 64-bit offsets:
// each draws pixel for pixel as IMG_Load reads it.
TEST_F(Xcf, LayeredPicturesDrawAsImgLoadReadsThem) {
  const std::vector<Layer> rgb = {layer(100, 70, 3, 0, 0), layer(40, 30, 4, 30, 20), layer(64, 64, 4, 70, 45)};
  const std::vector<Layer> indexed = {layer(130, 66, 1, 0, 0, 6), layer(50, 40, 2, 10, 10, 6)};
  const std::vector<Layer> grey = {layer(70, 70, 1, 0, 0), layer(30, 20, 2, 5, 5)};
  const Drawn cases[] = {
      {"rgb.xcf", {.w = 100, .h = 70, .type = kRgb, .layers = rgb, .channels = 1}},
      {"rgb-rle.xcf", {.w = 100, .h = 70, .type = kRgb, .rle = true, .wide = true, .layers = rgb, .channels = 1}},
      {"indexed.xcf", {.w = 130, .h = 66, .type = kIndexed, .colours = colour_table(6), .layers = indexed}},
      {"indexed-rle.xcf",
       {.w = 130, .h = 66, .type = kIndexed, .rle = true, .wide = true, .colours = colour_table(6), .layers = indexed}},
      {"grey-rle.xcf", {.w = 70, .h = 70, .type = kGrey, .rle = true, .layers = grey}},
  };
  for (const Drawn &c : cases) {
    SCOPED_TRACE(c.name);
    wipe();
    const std::string path = written(c.name, xcf(c.picture));
    const std::vector<Uint32> expected = loaded_pixels(path);
    const int w = static_cast<int>(c.picture.w), h = static_cast<int>(c.picture.h);
    ASSERT_EQ(expected.size(), static_cast<size_t>(w) * h) << IMG_GetError();
    EXPECT_GT(std::set<Uint32>(expected.begin(), expected.end()).size(), 5u);
    ASSERT_EQ(draw_image(path.c_str(), 0, 0, w, h), 0);
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) differ += pixel_at(x, y) != expected[static_cast<size_t>(y) * w + x];
    EXPECT_EQ(differ, 0);
  }
}

struct Refusal {
  const char *name;
  std::string bytes;
  const char *reason;
};

// XCF files that SDL_image 2.6.3 reads out of bounds, leaks, allocates gigabytes for or walks without end are
// refused before the loader sees them, with the load message and a line that says why; nothing is drawn.
TEST_F(Xcf, MalformedPicturesAreRefusedWithAReason) {
  const Layer small = layer(8, 8, 3, 0, 0), index_four = {8, 8, 1, 0, 0, std::vector<uint8_t>(64, 4)};
  const Layer two_tiles = layer(128, 64, 4, 0, 0), one_value = {128, 64, 3, 0, 0, std::vector<uint8_t>(128 * 64 * 3)};
  const Layer largest = {16384, 16384, 4, 0, 0, {}};
  // 2^31 pixels wide, far to the left: SDL's clipping wraps round and blits from two billion pixels on.
  const Layer wide_layer = {1u << 31, 8, 3, -1000000000, 0, {}};
  // A compression property of no value, the picture's first: the loader takes its compression from a property
  // value it never wrote.
  const std::string no_compression = std::string("gimp xcf file", 14) + be32(8) + be32(8) + be32(kRgb) +
                                     property(kCompression, "") + be32(0) + be32(0) + be32(0) + be32(0);
  const std::string rgb = xcf({.w = 100, .h = 70, .type = kRgb, .layers = {layer(100, 70, 3, 0, 0)}});
  const Refusal cases[] = {
      {"no-table.xcf", xcf({.w = 8, .h = 8, .type = kIndexed, .layers = {layer(8, 8, 1, 0, 0)}}),
       "XCF indexed picture without a colour table"},
      {"index.xcf", xcf({.w = 8, .h = 8, .type = kIndexed, .colours = colour_table(4), .layers = {index_four}}),
       "XCF indexed pixel names no colour of its colour table"},
      {"index-rle.xcf",
       xcf({.w = 8, .h = 8, .type = kIndexed, .rle = true, .colours = colour_table(4), .layers = {index_four}}),
       "XCF indexed pixel names no colour of its colour table"},
      {"table.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .picture_properties = colour_map(UINT32_MAX)}),
       "XCF colour table of more than 256 colours"},
      {"layer-table.xcf",
       xcf({.w = 8, .h = 8, .type = kRgb, .layers = {small}, .layer_properties = colour_map(UINT32_MAX)}),
       "XCF colour table of more than 256 colours"},
      {"channel-table.xcf",
       xcf({.w = 8, .h = 8, .type = kRgb, .channels = 1, .channel_properties = colour_map(UINT32_MAX)}),
       "XCF colour table of more than 256 colours"},
      {"channel-colours.xcf",
       xcf({.w = 8, .h = 8, .type = kRgb, .channels = 1, .channel_properties = colour_map(1) + "\x01\x02\x03"}),
       "XCF channel with a colour table"},
      {"no-colours.xcf", xcf({.w = 8, .h = 8, .type = kIndexed, .picture_properties = colour_map(0)}),
       "XCF colour table of no colours"},
      {"compression.xcf", no_compression, "XCF compression property without its value"},
      {"short-tile.xcf", xcf({.w = 128, .h = 64, .type = kRgb, .layers = {two_tiles}, .tile_kept = 1}),
       "XCF tile data shorter than its tile"},
      {"short-rle.xcf", xcf({.w = 128, .h = 64, .type = kRgb, .rle = true, .layers = {one_value}, .tile_kept = 4}),
       "XCF RLE tile ends before its pixels"},
      {"two-bytes.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .layers = {layer(8, 8, 2, 0, 0)}}),
       "XCF layer of two bytes a pixel in a picture neither indexed nor grey"},
      {"long-name.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .layers = {small}, .name_length = 1u << 31}),
       "XCF name longer than the file"},
      {"unplaced.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .layers = {small}, .placed = false}),
       "XCF layer without its offsets"},
      {"wide-layer.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .layers = {wide_layer}}),
       "XCF layer offsets or size overflow the blit"},
      {"cut.xcf", rgb.substr(0, rgb.size() / 2), "XCF offset past the end of the file"},
      {"layer-twice.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .layers = {small}, .same_layer_twice = true}),
       "XCF layers or tiles repeat"},
      {"tile-twice.xcf", xcf({.w = 128, .h = 64, .type = kRgb, .layers = {two_tiles}, .same_tile_twice = true}),
       "XCF layers or tiles repeat"},
      {"channel-listed.xcf", xcf({.w = 8, .h = 8, .type = kRgb, .channels = 1, .channel_listed = 200}),
       "XCF layers or tiles repeat"},
      {"channels.xcf", xcf({.w = 16384, .h = 16384, .type = kRgb, .channels = 3}),
       "XCF layers and channels cost more than 1073741824 pixels to draw"},
      {"layers.xcf", xcf({.w = 16384, .h = 16384, .type = kRgb, .layers = std::vector<Layer>(5, largest)}),
       "XCF layers and channels cost more than 1073741824 pixels to draw"},
      {"large.xcf", xcf({.w = 16385, .h = 2, .type = kRgb}),
       "picture 16385x2 is larger than the largest texture 16384x16384"},
  };
  for (const Refusal &c : cases) expect_refused(written(c.name, c.bytes), c.reason);
  EXPECT_TRUE(lit_pixels().empty());
}

}  // namespace
