// image_test.cpp - image files drawn scaled into a rectangle, the cache by exact path and its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL_image.h>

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
  ASSERT_EQ(format == Format::Bmp ? SDL_SaveBMP(s, path.c_str()) : IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(s);
}

class Images : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    folder = fs::temp_directory_path() / ("arscii-images-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::remove_all(folder);
    WindowTest::TearDown();
  }
  std::string halves(const char *name, Format format) {
    const fs::path path = folder / name;
    save(picture(kRed, kBlue, 4), path, format);
    return path.string();
  }
  // Red and blue halves of the rectangle (x, y, 40, 20), nothing around it.
  static void expect_halves_at(int x, int y) {
    for (auto [dx, dy, rgb] : {std::tuple{0, 0, kRed}, {19, 19, kRed}, {20, 0, kBlue}, {39, 19, kBlue},
                              {-1, 0, 0u}, {40, 0, 0u}, {0, -1, 0u}, {0, 20, 0u}})
      EXPECT_EQ(pixel_at(x + dx, y + dy), rgb) << "at " << dx << ", " << dy;
  }
  fs::path folder;
};

void write_bytes(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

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

std::string xpm(const std::string &header, std::initializer_list<const char *> lines) {
  std::string out = "/* XPM */\nstatic char *picture[] = {\n\"" + header + "\"";
  for (const char *line : lines) out += std::string(",\n\"") + line + "\"";
  return out + "\n};\n";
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

  const std::string other = (folder / "." / "once.bmp").string();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(draw_image(other.c_str(), 0, 0, 4, 2), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), other + " لا يمكن فتح ملف الصورة\n");
  EXPECT_EQ(image_count, 2);
}

// A file that does not load is cached without a picture: first the load message, then the texture message.
TEST_F(Images, MissingFileMessages) {
  const std::string path = (folder / "missing.png").string();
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
  auto path_of = [&](int i) { return (folder / ("p" + std::to_string(i) + ".bmp")).string(); };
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

// Read standard output and standard error of a draw: the fixed message, then the reason line.
struct Printed {
  std::string out, err;
};
template <typename Draw>
Printed printed(Draw draw) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  draw();
  Printed p;
  p.err = ::testing::internal::GetCapturedStderr();
  p.out = ::testing::internal::GetCapturedStdout();
  return p;
}

// GIF and XPM are read through SDL_image's own loaders; hand-made files of each draw as they should.
TEST_F(Images, HandMadeGifAndXpmDraw) {
  for (const auto &[name, bytes] : {std::pair{"good.gif", kGoodGif}, {"good.xpm", kGoodXpm}}) {
    wipe();
    write_bytes(folder / name, bytes);
    EXPECT_EQ(draw_image((folder / name).c_str(), 10, 20, 40, 20), 0) << name;
    expect_halves_at(10, 20);
  }
}

struct Refusal {
  const char *name;
  std::string bytes;
  const char *reason;
};

// Files whose malformed data crashes SDL_image 2.6.3 (a GIF code before its table entry, an XPM pixel that
// names no colour, rows too short) or that are larger than a texture: each is refused before the loader
// decodes it, with the load message and a line that says why, and nothing is drawn.
TEST_F(Images, MalformedAndOversizedPicturesAreRefusedWithAReason) {
  SDL_Surface *wide = SDL_CreateRGBSurfaceWithFormat(0, 16385, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  save(wide, folder / "wide.png", Format::Png);
  const std::string wide_png = read_bytes(folder / "wide.png");
  const Refusal cases[] = {
      {"loop.gif", kLoopingGif, "GIF picture data uses a code its table does not hold"},
      {"codes.gif", gif(2, 1, 0, 12, "\x0C\x0A"), "GIF picture data with codes of 12 bits"},
      {"unknown.xpm", xpm("2 1 2 1", {"r c #FF0000", "b c #0000FF", "rx"}), "XPM pixel in row 1 names no colour of the table"},
      {"short.xpm", xpm("4 2 2 1", {"a c #FF0000", "b c None", "aab", "bbaa"}), "XPM pixel in row 1 names no colour of the table"},
      {"line.xpm", xpm("2 1 1 2", {"r", "rrrr"}), "XPM colour line shorter than its characters"},
      {"sizes.xpm", xpm("1073741824 1 1 2", {"rr c #FF0000", "rr"}), "XPM sizes overflow the loader's arithmetic"},
      {"tall.xpm", xpm("1 20000 1 1", {"r c #FF0000", "r"}), "picture 1x20000 is larger than the largest texture 16384x16384"},
      {"wide.png", wide_png, "picture 16385x1 is larger than the largest texture 16384x16384"},
  };
  for (const Refusal &c : cases) {
    const std::string path = (folder / c.name).string();
    write_bytes(path, c.bytes);
    const Printed p = printed([&] { EXPECT_EQ(draw_image(path.c_str(), 0, 0, 40, 20), 1) << c.name; });
    EXPECT_EQ(p.out, path + " لا يمكن فتح ملف الصورة\n") << c.name;
    EXPECT_EQ(p.err, std::string("reason: ") + c.reason + "\n") << c.name;
  }
  EXPECT_TRUE(lit_pixels().empty());
}

// A picture taller than a texture found only once decoded (BMP has no header check here) is refused too.
TEST_F(Images, DecodedPictureLargerThanATextureIsRefused) {
  save(SDL_CreateRGBSurfaceWithFormat(0, 1, 16385, 32, SDL_PIXELFORMAT_ARGB8888), folder / "tall.bmp", Format::Bmp);
  const std::string path = (folder / "tall.bmp").string();
  const Printed p = printed([&] { EXPECT_EQ(draw_image(path.c_str(), 0, 0, 1, 1), 1); });
  EXPECT_EQ(p.out, path + " لا يمكن فتح ملف الصورة\n");
  EXPECT_EQ(p.err, "reason: picture 1x16385 is larger than the largest texture 16384x16384\n");
  EXPECT_EQ(images[0].surface, nullptr);
}

// A folder, a device that never ends and a pipe nobody writes are not opened at all.
TEST_F(Images, OnlyRegularFilesAreRead) {
  const std::string pipe = (folder / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string &path : {folder.string(), std::string("/dev/zero"), std::string("/dev/urandom"), pipe}) {
    const Printed p = printed([&] { EXPECT_EQ(draw_image(path.c_str(), 0, 0, 4, 4), 1) << path; });
    EXPECT_EQ(p.out, path + " لا يمكن فتح ملف الصورة\n");
    EXPECT_EQ(p.err, "reason: not a regular file\n");
  }
}

// The texture message of a path that failed before says why it failed, in the words of the first time.
TEST_F(Images, SecondDrawOfAFailedPathSaysWhyItFailed) {
  const std::string missing = (folder / "missing.png").string();
  const Printed first = printed([&] { draw_image(missing.c_str(), 0, 0, 4, 4); });
  EXPECT_EQ(first.err, "reason: No such file or directory\n");
  const Printed second = printed([&] { draw_image(missing.c_str(), 0, 0, 4, 4); });
  EXPECT_EQ(second.out, "خطا في التشغيل : البنية\n");
  EXPECT_EQ(second.err,
            "reason: the image did not load when first drawn, and is not tried again: No such file or directory\n");
  write_bytes(folder / "text.png", "not a picture at all");
  const std::string text = (folder / "text.png").string();
  const Printed undecodable = printed([&] { draw_image(text.c_str(), 0, 0, 4, 4); });
  EXPECT_EQ(undecodable.out, text + " لا يمكن فتح ملف الصورة\n");
  EXPECT_EQ(undecodable.err.rfind("reason: ", 0), 0u) << undecodable.err;
  EXPECT_GT(undecodable.err.size(), std::string("reason: \n").size());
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
  EXPECT_EQ(draw_image(path.c_str(), 0, 0, 4, 2), 1);
  EXPECT_EQ(draw_image(nullptr, 0, 0, 4, 2), 1);  // no path at all is the empty path
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "خطا في التشغيل : البنية\n لا يمكن فتح ملف الصورة\n");
  fs::remove(path);
}

}  // namespace
