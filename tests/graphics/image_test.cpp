// image_test.cpp - image files drawn scaled into a rectangle, the cache by exact path and its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "picture_reading.hpp"
#include "platform.hpp"
#include "utf8_path.hpp"
#include "window_fixture.hpp"

// Every texture the runtime makes from a surface passes here (the linker's --wrap), so a test can count them.
int textures_made;
extern "C" SDL_Texture *__real_SDL_CreateTextureFromSurface(SDL_Renderer *r, SDL_Surface *s);
extern "C" SDL_Texture *__wrap_SDL_CreateTextureFromSurface(SDL_Renderer *r, SDL_Surface *s) {
  ++textures_made;
  return __real_SDL_CreateTextureFromSurface(r, s);
}

namespace {

namespace fs = std::filesystem;
using testing_support::utf8_path;

constexpr Uint32 kRed = 0xFF0000, kBlue = 0x0000FF;

// A picture w pixels wide and half as high (at least one row): its left half left, its right half right.
SDL_Surface *picture(Uint32 left, Uint32 right, int w) {
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, w / 2 + w % 2, 32, SDL_PIXELFORMAT_ARGB8888);
  const SDL_Rect left_half{0, 0, w - w / 2, s->h}, right_half{w - w / 2, 0, w / 2, s->h};
  SDL_FillRect(s, &left_half, 0xFF000000u | left);
  SDL_FillRect(s, &right_half, 0xFF000000u | right);
  return s;
}

enum class Format { Bmp, Png };

std::string read_bytes(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PrintTo(Format f, std::ostream *os) { *os << (f == Format::Bmp ? "BMP" : "PNG"); }

void save(SDL_Surface *s, const fs::path &path, Format format) {
  ASSERT_EQ(format == Format::Bmp ? SDL_SaveBMP(s, utf8_path(path).c_str()) : IMG_SavePNG(s, utf8_path(path).c_str()),
            0)
      << SDL_GetError();
  SDL_FreeSurface(s);
}

class Images : public FolderWindowTest {
 protected:
  std::string halves(const char *name, Format format) {
    const fs::path path = folder / name;
    save(picture(kRed, kBlue, 4), path, format);
    return utf8_path(path);
  }
  // Red and blue halves of the rectangle (x, y, 40, 20), nothing around it.
  static void expect_halves_at(int x, int y) {
    for (auto [dx, dy, rgb] : {std::tuple{0, 0, kRed},
                               {19, 19, kRed},
                               {20, 0, kBlue},
                               {39, 19, kBlue},
                               {-1, 0, 0u},
                               {40, 0, 0u},
                               {0, -1, 0u},
                               {0, 20, 0u}})
      EXPECT_EQ(pixel_at(x + dx, y + dy), rgb) << "at " << dx << ", " << dy;
  }
};

// A GIF with a global table of 2 << table_bits colours (first blue, second red, the rest black) and one
// image of w x h pixels whose picture data is codes of min_size + 1 bits, packed as bytes.
std::string gif(int w, int h, int table_bits, int min_size, const std::string &data) {
  auto u16 = [](int v) { return std::string{char(v), char(v >> 8)}; };
  std::string table = std::string("\0\0\xFF\xFF\0\0", 6) + std::string(3 * (2 << table_bits) - 6, '\0');
  return "GIF89a" + u16(w) + u16(h) + char(0x80 | table_bits) + std::string(2, '\0') + table + "," + u16(0) + u16(0) +
         u16(w) + u16(h) + '\0' + char(min_size) + char(data.size()) + data + '\0' + ";";
}

// Red then blue, one row: clear (4), 1, 0, end (5) in 3-bit codes.
const std::string kGoodGif = gif(2, 1, 0, 2, "\x0C\x0A");
// Codes of 4 bits: clear (8), 1, then 12 and 11 before the table holds them: entries 11 and 12 become each
// other's prefix, and SDL_image 2.6.3 follows them round until its stack overruns.
const std::string kLoopingGif = gif(16, 16, 2, 3, "\x18\xBC\xB1\x09");

// Pixels coded as GIF picture data of min_size, the way encoders code them: a clear code first, each code in as
// many bits as the decoder's table then needs (so the width grows as the table fills, up to 12 bits), the end
// code last, cut into sub-blocks of 255 bytes. A full table is cleared, or with keep_full used on as it is.
std::string lzw_blocks(const std::vector<uint8_t> &pixels, int min_size, bool keep_full) {
  const int clear = 1 << min_size, end = clear + 1;
  std::map<std::pair<int, int>, int> table;  // (prefix code, pixel) -> code
  int next = end + 1, width = min_size + 1, bits = 0;
  uint32_t waiting = 0;
  std::string data;
  auto put = [&](int code) {
    waiting |= static_cast<uint32_t>(code) << bits;
    for (bits += width; bits >= 8; bits -= 8, waiting >>= 8) data += static_cast<char>(waiting & 0xFF);
    if (next >= 1 << width && width < 12) ++width;  // the decoder's table reaches the next width here
  };
  put(clear);
  int prefix = -1;
  for (uint8_t p : pixels) {
    if (prefix < 0) {
      prefix = p;
      continue;
    }
    if (auto known = table.find({prefix, p}); known != table.end()) {
      prefix = known->second;
      continue;
    }
    put(prefix);
    if (next < 4096) {
      table[{prefix, p}] = next++;
    } else if (!keep_full) {
      put(clear);
      table.clear();
      next = end + 1;
      width = min_size + 1;
    }
    prefix = p;
  }
  put(prefix);
  put(end);
  if (bits > 0) data += static_cast<char>(waiting & 0xFF);
  std::string blocks(1, static_cast<char>(min_size));
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    blocks += static_cast<char>(block.size()) + block;
  }
  return blocks + '\0';
}

// A GIF of one w x h image over a global table of 2 << table_bits grey levels, its pixels LZW-coded.
std::string coded_gif(int w, int h, int table_bits, const std::vector<uint8_t> &pixels, int min_size,
                      bool keep_full = false) {
  auto u16 = [](int v) { return std::string{char(v), char(v >> 8)}; };
  std::string table;
  for (int i = 0; i < 2 << table_bits; ++i)
    table += std::string(3, static_cast<char>(i * 255 / ((2 << table_bits) - 1)));
  return "GIF89a" + u16(w) + u16(h) + char(0x80 | table_bits) + std::string(2, '\0') + table + "," + u16(0) + u16(0) +
         u16(w) + u16(h) + '\0' + lzw_blocks(pixels, min_size, keep_full) + ";";
}

std::string xpm(const std::string &header, std::initializer_list<const char *> lines) {
  std::string out = "/* XPM */\nstatic char *picture[] = {\n\"" + header + "\"";
  for (const char *line : lines) out += std::string(",\n\"") + line + "\"";
  return out + "\n};\n";
}

// n bytes of v, least significant first (le) or most significant first (be).
std::string le(uint32_t v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += char(v >> 8 * i);
  return out;
}
std::string be(uint32_t v, int n) {
  std::string out;
  for (int i = n - 1; i >= 0; --i) out += char(v >> 8 * i);
  return out;
}

// Headers that declare a picture of w x h and hold nothing else, one for each format whose loader allocates the
// picture before it reads a pixel.
std::string bmp_header(int32_t w, int32_t h) { return "BM" + std::string(12, '\0') + le(40, 4) + le(w, 4) + le(h, 4); }
std::string icon_header(int type, int32_t w, int32_t h) {
  return le(0, 2) + le(type, 2) + le(1, 2) + std::string(8, '\0') + le(0, 4) + le(22, 4) + le(40, 4) + le(w, 4) +
         le(h, 4);
}
std::string pcx_header(int w, int h, int line) {
  std::string header = "\x0A\x05\x01\x08" + le(0, 4) + le(w - 1, 2) + le(h - 1, 2);
  header.resize(65, '\0');
  return header + "\x03" + le(line, 2) + std::string(60, '\0');
}
std::string tiff_header(bool big_endian, uint32_t w, uint32_t h) {
  const auto n = [&](uint32_t v, int bytes) { return big_endian ? be(v, bytes) : le(v, bytes); };
  return (big_endian ? std::string("MM\0*", 4) : std::string("II*\0", 4)) + n(8, 4) + n(2, 2) + n(256, 2) + n(4, 2) +
         n(1, 4) + n(w, 4) + n(257, 2) + n(3, 2) + n(1, 4) + n(h, 2) + n(0, 2) + n(0, 4);
}
std::string webp_header(uint32_t w, uint32_t h) {
  return "RIFF" + le(22, 4) + "WEBPVP8X" + le(10, 4) + le(0, 4) + le(w - 1, 3) + le(h - 1, 3);
}
std::string qoi(uint32_t w, uint32_t h, size_t data) {
  return "qoif" + be(w, 4) + be(h, 4) + "\x03" + '\0' + std::string(data, '\xFE') + std::string(7, '\0') + "\x01";
}

// An IFF ILBM picture w x h of the planes given, with a palette of that many colours, in HAM mode when ham, and an
// empty BODY: each chunk's length before it, big-endian, its data padded to an even length.
std::string lbm(int w, int h, int planes, int colours, bool ham) {
  auto chunk = [](const char *id, const std::string &data) {
    const size_t n = data.size();
    return id + std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + data + std::string(n % 2, '\0');
  };
  const std::string header{char(w >> 8), char(w), char(h >> 8), char(h), 0, 0, 0, 0, char(planes), 0, 0, 0, 0, 0, 1, 1,
                           char(w >> 8), char(w), char(h >> 8), char(h)};
  return chunk("FORM", "ILBM" + chunk("BMHD", header) +
                           (colours > 0 ? chunk("CMAP", std::string(3 * colours, '\x80')) : std::string()) +
                           (ham ? chunk("CAMG", std::string("\0\0\x08\0", 4)) : std::string()) + chunk("BODY", ""));
}

const std::string kGoodXpm = xpm("2 1 2 1", {"r c #FF0000", "b c #0000FF", "rb"});

class ImageFormats : public Images, public ::testing::WithParamInterface<Format> {};

TEST_P(ImageFormats, ScaledIntoTheRectangle) {
  const std::string path = halves("halves", GetParam());  // no extension: the content tells the format
  EXPECT_EQ(draw_image(path.c_str(), 10, 20, 40, 20), 0);
  expect_halves_at(10, 20);
  EXPECT_EQ(image_count, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ImageFormats, ::testing::Values(Format::Bmp, Format::Png),
                         [](const auto &info) { return info.param == Format::Bmp ? "Bmp" : "Png"; });

// The second draw of a path comes from the cache: the file is gone by then. Another spelling is another path.
TEST_F(Images, FileIsReadOnceAndKeptByItsExactPath) {
  const std::string path = halves("once.bmp", Format::Bmp);
  ASSERT_EQ(draw_image(path.c_str(), 0, 0, 40, 20), 0);
  fs::remove(path);
  wipe();
  EXPECT_EQ(draw_image(path.c_str(), 100, 50, 40, 20), 0);
  expect_halves_at(100, 50);
  EXPECT_EQ(image_count, 1);

  const std::string other = utf8_path(folder / "." / "once.bmp");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(draw_image(other.c_str(), 0, 0, 4, 2), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), other + " لا يمكن فتح ملف الصورة\n");
  EXPECT_EQ(image_count, 2);
}

// A file that does not load is cached without a picture: first the load message, then the texture message.
TEST_F(Images, MissingFileMessages) {
  const std::string path = utf8_path(folder / "missing.png");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(draw_image(path.c_str(), 0, 0, 10, 10), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), path + " لا يمكن فتح ملف الصورة\n");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(draw_image(path.c_str(), 0, 0, 10, 10), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "خطا في التشغيل : البنية\n");
  EXPECT_EQ(image_count, 1);
  EXPECT_EQ(images[0].surface, nullptr);
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(Images, FiftyFirstPathIsRefusedWhileTheFiftyStillDraw) {
  auto path_of = [&](int i) { return utf8_path(folder / ("p" + std::to_string(i) + ".bmp")); };
  auto colour_of = [](int i) { return static_cast<Uint32>(0x10 + 4 * i) << 8; };
  for (int i = 0; i <= kImageLimit; ++i) save(picture(colour_of(i), colour_of(i), 1), path_of(i), Format::Bmp);
  for (int i = 0; i < kImageLimit; ++i) ASSERT_EQ(draw_image(path_of(i).c_str(), i, 0, 1, 1), 0);
  ASSERT_EQ(image_count, kImageLimit);

  ::testing::internal::CaptureStdout();
  EXPECT_EQ(draw_image(path_of(kImageLimit).c_str(), 0, 100, 1, 1), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            " " + path_of(kImageLimit) + " لا يمكن فتح ملف الصورة ، عدد الصور المفتوحة يفوق العدد المتاح : 50 \n");
  EXPECT_EQ(image_count, kImageLimit);
  EXPECT_EQ(pixel_at(0, 100), 0u);

  wipe();
  for (int i = 0; i < kImageLimit; ++i) {
    ASSERT_EQ(draw_image(path_of(i).c_str(), i, 10, 1, 1), 0);
    EXPECT_EQ(pixel_at(i, 10), colour_of(i));
  }
}

// GIF and XPM are read through SDL_image's own loaders; hand-made files of each draw as they should.
TEST_F(Images, HandMadeGifAndXpmDraw) {
  for (const auto &[name, bytes] : {std::pair{"good.gif", kGoodGif}, {"good.xpm", kGoodXpm}}) {
    wipe();
    write_bytes(folder / name, bytes);
    EXPECT_EQ(draw_image(utf8_path(folder / name).c_str(), 10, 20, 40, 20), 0) << name;
    expect_halves_at(10, 20);
  }
}

// GIF picture data whose codes widen as the table fills, to 12 bits and a full table (cleared, or used on as it
// is), draws pixel for pixel as IMG_Load reads it: the code width is followed code by code.
TEST_F(Images, GifsWhoseCodesWidenDrawAsImgLoadReadsThem) {
  struct Case {
    const char *name;
    int w, h, table_bits, min_size;
    bool keep_full;
  };
  const Case cases[] = {
      {"two-colours", 48, 40, 0, 2, false},  {"four-colours", 64, 48, 1, 2, false}, {"sixteen", 100, 60, 3, 4, false},
      {"full-table", 200, 150, 7, 8, false}, {"full-kept", 200, 150, 7, 8, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    wipe();
    std::vector<uint8_t> pixels(static_cast<size_t>(c.w) * c.h);
    uint32_t noise = 12345;  // a small generator: patterns that repeat, and noise that fills the table
    for (size_t i = 0; i < pixels.size(); ++i) {
      noise = noise * 1103515245u + 12345u;
      pixels[i] = static_cast<uint8_t>(((i % c.w) / 3 + (noise >> 16) % 3 * (i / c.w % 2)) % (2u << c.table_bits));
    }
    const std::string path = utf8_path(folder / (std::string(c.name) + ".gif"));
    write_bytes(path, coded_gif(c.w, c.h, c.table_bits, pixels, c.min_size, c.keep_full));
    const std::vector<Uint32> expected = loaded_pixels(path);
    ASSERT_EQ(expected.size(), pixels.size()) << IMG_GetError();
    ASSERT_EQ(draw_image(path.c_str(), 0, 0, c.w, c.h), 0);
    int differ = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) differ += pixel_at(x, y) != expected[static_cast<size_t>(y) * c.w + x];
    EXPECT_EQ(differ, 0);
  }
}

struct Refusal {
  const char *name;
  std::string bytes;
  const char *reason;
};

// An LBM the fuzzer made: 88 planes and a palette of two colours, which SDL_image 2.6.3 repeats into the picture's
// palette of 256 until it writes far past it.
const std::string kDeepLbm(
    "FORM\0\0\0:ILBMBMHD\0\0\0\x14\0\x04\0\x02\0\0\0 XPM */\n\x01\0\x04\0\x02"
    "CMAP\0\0\0\x06\0\0\0\xFF\0\0BODY\0\0\0\x04\xC0\0\xC0\0",
    66);

// Files whose malformed data crashes SDL_image 2.6.3 (a GIF code before its table entry, an XPM pixel that
// names no colour, rows too short, an LBM palette repeated past the loader's, a negative PCX line) or that declare a
// picture larger than a texture, which the loader would allocate (and clear) before reading a pixel: each is
// refused before the loader decodes it, with the load message and a line that says why, and nothing is drawn.
TEST_F(Images, MalformedAndOversizedPicturesAreRefusedWithAReason) {
  SDL_Surface *wide = SDL_CreateRGBSurfaceWithFormat(0, 16385, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  save(wide, folder / "wide.png", Format::Png);
  const std::string wide_png = read_bytes(folder / "wide.png");
  const Refusal cases[] = {
      {"loop.gif", kLoopingGif, "GIF picture data uses a code its table does not hold"},
      {"codes.gif", gif(2, 1, 0, 12, "\x0C\x0A"), "GIF picture data with codes of 12 bits"},
      {"unknown.xpm", xpm("2 1 2 1", {"r c #FF0000", "b c #0000FF", "rx"}),
       "XPM pixel in row 1 names no colour of the table"},
      {"short.xpm", xpm("4 2 2 1", {"a c #FF0000", "b c None", "aab", "bbaa"}),
       "XPM pixel in row 1 names no colour of the table"},
      {"line.xpm", xpm("2 1 1 2", {"r", "rrrr"}), "XPM colour line shorter than its characters"},
      {"sizes.xpm", xpm("1073741824 1 1 2", {"rr c #FF0000", "rr"}), "XPM sizes overflow the loader's arithmetic"},
      {"tall.xpm", xpm("1 20000 1 1", {"r c #FF0000", "r"}),
       "picture 1x20000 is larger than the largest texture 16384x16384"},
      {"wide.png", wide_png, "picture 16385x1 is larger than the largest texture 16384x16384"},
      {"palette.lbm", lbm(4, 2, 9, 2, false), "LBM picture of 9 planes with a palette of more than 256 colours"},
      {"deep.lbm", kDeepLbm, "LBM picture of 88 planes with a palette of more than 256 colours"},
      {"ham.lbm", lbm(4, 2, 11, 16, true), "LBM HAM picture of 11 planes reads past its palette"},
      {"wide.lbm", lbm(16385, 1, 1, 2, false), "picture 16400x1 is larger than the largest texture 16384x16384"},
      {"wide.bmp", bmp_header(20000, 1), "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"tall.bmp", bmp_header(1, -20000), "picture 1x20000 is larger than the largest texture 16384x16384"},
      {"tall.ico", icon_header(1, 1, 40000), "picture 1x20000 is larger than the largest texture 16384x16384"},
      {"wide.cur", icon_header(2, 20000, 2), "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"wide.jpg", std::string("\xFF\xD8\xFF\xE0\0\x04\0\0\xFF\xFF\xC0\0\x11\x08", 14) + be(1, 2) + be(20000, 2),
       "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"wide.pcx", pcx_header(20000, 1, 20000), "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"line.pcx", pcx_header(4, 2, -2), "PCX line length is negative"},
      {"wide.ppm", "P6\n# from a camera\n20000 1\n255\n",
       "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"wide.tif", tiff_header(false, 20000, 1), "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"tall.tif", tiff_header(true, 1, 30000), "picture 1x30000 is larger than the largest texture 16384x16384"},
      {"wide.xv", "P7 332\n#XVVERSION:Version 2.28\n#END_OF_COMMENTS\n20000 1 255\n",
       "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"wide.webp", webp_header(20000, 1), "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"wide.qoi", qoi(20000, 1, 400), "picture 20000x1 is larger than the largest texture 16384x16384"},
      {"short.qoi", qoi(100, 100, 161), "QOI data too short for its picture size"},
      {"wide.tga", std::string("\0\0\x02", 3) + std::string(9, '\0') + le(20000, 2) + le(1, 2) + "\x18" + '\0',
       "picture 20000x1 is larger than the largest texture 16384x16384"},
  };
  for (const Refusal &c : cases) expect_refused(written(c.name, c.bytes), c.reason);
  EXPECT_TRUE(lit_pixels().empty());
}

// A picture taller than a texture found only once decoded (BMP has no header check here) is refused too.
TEST_F(Images, DecodedPictureLargerThanATextureIsRefused) {
  save(SDL_CreateRGBSurfaceWithFormat(0, 1, 16385, 32, SDL_PIXELFORMAT_ARGB8888), folder / "tall.bmp", Format::Bmp);
  const std::string path = utf8_path(folder / "tall.bmp");
  const Printed p = printed([&] { EXPECT_EQ(draw_image(path.c_str(), 0, 0, 1, 1), 1); });
  EXPECT_EQ(p.out, path + " لا يمكن فتح ملف الصورة\n");
  EXPECT_EQ(p.err, "reason: picture 1x16385 is larger than the largest texture 16384x16384\n");
  EXPECT_EQ(images[0].surface, nullptr);
}

// A folder, a device that never ends and a pipe nobody writes (the system's special files) are not opened at all.
TEST_F(Images, OnlyRegularFilesAreRead) {
  std::vector<std::pair<std::string, std::string>> cases = {{utf8_path(folder), "reason: not a regular file\n"}};
  const std::vector<std::string> special = testing_support::special_files(folder);
  ASSERT_FALSE(special.empty());
  for (const std::string &path : special) cases.emplace_back(path, testing_support::kSpecialFileReason);
  for (const auto &[path, reason] : cases) {
    const Printed p = printed([&] { EXPECT_EQ(draw_image(path.c_str(), 0, 0, 4, 4), 1) << path; });
    EXPECT_EQ(p.out, path + " لا يمكن فتح ملف الصورة\n");
    EXPECT_EQ(p.err, reason);
  }
}

// The texture message of a path that failed before says why it failed, in the words of the first time.
TEST_F(Images, SecondDrawOfAFailedPathSaysWhyItFailed) {
  const std::string missing = utf8_path(folder / "missing.png");
  const Printed first = printed([&] { draw_image(missing.c_str(), 0, 0, 4, 4); });
  EXPECT_EQ(first.err, "reason: No such file or directory\n");
  const Printed second = printed([&] { draw_image(missing.c_str(), 0, 0, 4, 4); });
  EXPECT_EQ(second.out, "خطا في التشغيل : البنية\n");
  EXPECT_EQ(second.err,
            "reason: the image did not load when first drawn, and is not tried again: No such file or directory\n");
  write_bytes(folder / "text.png", "not a picture at all");
  const std::string text = utf8_path(folder / "text.png");
  const Printed undecodable = printed([&] { draw_image(text.c_str(), 0, 0, 4, 4); });
  EXPECT_EQ(undecodable.out, text + " لا يمكن فتح ملف الصورة\n");
  EXPECT_EQ(undecodable.err.rfind("reason: ", 0), 0u) << undecodable.err;
  EXPECT_GT(undecodable.err.size(), std::string("reason: \n").size());
}

// Names are UTF-8 on every system, as SDL takes them: a picture named in Arabic, in a folder named in Arabic, draws.
// (Windows reads a narrow name in its ANSI code page: the runtime hands it the name in UTF-16.)
TEST_F(Images, NamesInArabicDraw) {
  const fs::path arabic = folder / u8"صور";
  fs::create_directories(arabic);
  const fs::path path = arabic / u8"نصفان.bmp";
  save(picture(kRed, kBlue, 4), path, Format::Bmp);
  EXPECT_EQ(draw_image(utf8_path(path).c_str(), 10, 20, 40, 20), 0);
  expect_halves_at(10, 20);
}

// A cached image keeps its texture: drawing it every frame makes one. A new window makes it again, on the
// new renderer.
TEST_F(Images, CachedImageKeepsItsTexture) {
  const std::string path = halves("kept.png", Format::Png);
  textures_made = 0;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(draw_image(path.c_str(), 10, 20, 40, 20), 0);
  EXPECT_EQ(textures_made, 1);
  expect_halves_at(10, 20);
  g_quit();
  WindowTest::SetUp();
  EXPECT_EQ(draw_image(path.c_str(), 100, 50, 40, 20), 0);
  EXPECT_EQ(textures_made, 2);
  expect_halves_at(100, 50);
}

// Without a window there is no renderer to make a texture with.
TEST(ImagesWithoutWindow, TextureMessage) {
  const fs::path path = fs::temp_directory_path() / ("arscii-lone-" + std::to_string(::getpid()) + ".bmp");
  save(picture(kRed, kBlue, 4), path, Format::Bmp);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(draw_image(utf8_path(path).c_str(), 0, 0, 4, 2), 1);
  EXPECT_EQ(draw_image(nullptr, 0, 0, 4, 2), 1);  // no path at all is the empty path
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "خطا في التشغيل : البنية\n لا يمكن فتح ملف الصورة\n");
  fs::remove(path);
}

}  // namespace
