// image_test.cpp - image files drawn scaled into a rectangle, the cache by exact path and its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <SDL_image.h>

#include "window_fixture.hpp"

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
