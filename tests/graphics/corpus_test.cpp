// corpus_test.cpp - the media corpus (tests/media_corpus), written by other projects' encoders: every file that
// SDL_image reads, draw_image draws with the pixels SDL draws of IMG_Load's picture; every file that SDL_mixer
// reads, sound_load loads and sound_play plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "disk_audio.hpp"
#include "environment.hpp"
#include "utf8_path.hpp"
#include "window_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// The corpus's files, by name, without the script that makes them.
std::vector<std::string> corpus_files() {
  std::vector<std::string> names;
  for (const fs::directory_entry &e : fs::directory_iterator(ARSCII_MEDIA_CORPUS))
    if (e.is_regular_file() && e.path().extension() != ".sh") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The sound goes to SDL's disk driver, which writes what the device plays to a file.
const fs::path kPlayed = fs::temp_directory_path() / ("arscii-corpus-" + std::to_string(::getpid()) + ".raw");

class Corpus : public WindowTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    testing_support::set_environment("SDL_AUDIODRIVER", "disk");
    testing_support::set_environment("SDL_DISKAUDIOFILE", testing_support::utf8_path(kPlayed).c_str());
    WindowTest::SetUp();
  }
  void TearDown() override {
    sound_quit();
    WindowTest::TearDown();
    fs::remove(kPlayed);
  }
};

// The formats SDL_image reads through a library of their own, which a build may leave out (Windows' has none).
struct Optional {
  const char *extension;
  int flag;
};
constexpr Optional kOptionalFormats[] = {{".tif", IMG_INIT_TIF}, {".webp", IMG_INIT_WEBP}};

TEST_P(Corpus, DrawnAsImgLoadReadsItOrPlayedAsTheMixerLoadsIt) {
  const std::string path = testing_support::utf8_path(fs::path(ARSCII_MEDIA_CORPUS) / GetParam());
  for (const Optional &format : kOptionalFormats)
    if (fs::path(GetParam()).extension() == format.extension && (IMG_Init(format.flag) & format.flag) == 0)
      GTEST_SKIP() << "this build's SDL_image reads no " << format.extension << " files";
  const LoadedPicture picture = drawn_as_img_load(path);
  if (!picture.pixels.empty()) {
    wipe();
    EXPECT_EQ(draw_image(path.c_str(), 0, 0, picture.w, picture.h), 0);
    EXPECT_EQ(frame_corner(picture.w, picture.h), picture.pixels) << "the drawn pixels differ from IMG_Load's";
  }
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();
  Mix_Music *mixed = Mix_LoadMUS(path.c_str());
  Mix_CloseAudio();
  if (mixed != nullptr) {
    Mix_FreeMusic(mixed);
    ASSERT_EQ(sound_load(path.c_str()), 1);
    EXPECT_EQ(sound_play(), 1);
    EXPECT_TRUE(disk_audio_heard(kPlayed, g_quit)) << "nothing but silence was played";  // g_quit closes the mixer
  }
  EXPECT_TRUE(!picture.pixels.empty() || mixed != nullptr) << "neither SDL_image nor SDL_mixer reads " << path;
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus, ::testing::ValuesIn(corpus_files()), [](const auto &info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

}  // namespace
