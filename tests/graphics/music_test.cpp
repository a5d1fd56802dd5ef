// music_test.cpp - loading, looping and freeing the background music, on SDL's dummy audio driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "arscii/graphics_sdl.h"
#include "sound_effect.hpp"
#include "disk_audio.hpp"
#include "environment.hpp"
#include "platform.hpp"
#include "utf8_path.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::on_system;
using testing_support::set_environment;
using testing_support::utf8_path;

// A 16-bit stereo WAV of a quiet tone, seconds long, written where the test asks.
void write_wav(const fs::path &path, double seconds) {
  constexpr uint32_t kRate = 44100;
  const auto frames = static_cast<uint32_t>(kRate * seconds), data_bytes = frames * 4;
  std::vector<int16_t> samples(frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(1000 * std::sin(i * 0.0627));
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const std::string header = "RIFF" + u32(36 + data_bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(kRate) +
                             u32(kRate * 4) + u16(4) + u16(16) + "data" + u32(data_bytes);
  std::ofstream out(path, std::ios::binary);
  out << header;
  out.write(reinterpret_cast<const char *>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  ASSERT_TRUE(out.flush()) << path;
}

// A standard MIDI file of one track: the given events (each a delta time, then the event), then its end.
void write_midi(const fs::path &path, const std::string &events) {
  const std::string track = events + std::string("\x00\xFF\x2F\x00", 4);
  auto u32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  const std::string bytes = "MThd" + u32(6) + std::string("\x00\x00\x00\x01\x00\x60", 6) + "MTrk" +
                            u32(static_cast<uint32_t>(track.size())) + track;
  ASSERT_TRUE(std::ofstream(path, std::ios::binary) << bytes) << path;
}

// What sound_load printed on standard error.
template <typename Load>
std::string reason_of(Load load) {
  ::testing::internal::CaptureStderr();
  load();
  return ::testing::internal::GetCapturedStderr();
}

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("arscii-music-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    write_wav(tune(), 3);
    write_wav(other_tune(), 1);
  }
  void TearDown() override {
    sound_quit();
    SDL_Quit();
    fs::remove_all(folder);
  }
  std::string tune() const { return utf8_path(folder / "tune.wav"); }
  std::string other_tune() const { return utf8_path(folder / "other.wav"); }
  std::string missing() const { return utf8_path(folder / "missing.wav"); }
  fs::path folder;
};

// Waits, at most two seconds, until the music has played past the given second.
double played_past(double seconds) {
  double at = 0;
  for (int i = 0; i < 200 && (at = Mix_GetMusicPosition(music)) <= seconds; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return at;
}

TEST_F(Music, PlayBeforeAnyLoadGivesMinusOne) { EXPECT_EQ(sound_play(), -1); }

TEST_F(Music, LoadSetsTheBackgroundVolumeAndPlayLoops) {
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(Mix_VolumeMusic(-1), 30);
  EXPECT_EQ(sound_play(), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(Music, MissingFileGivesZeroAndDropsTheEarlierMusic) {
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  EXPECT_EQ(sound_load(missing().c_str()), 0);
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(sound_play(), -1);
  EXPECT_EQ(sound_load(nullptr), 0);
}

// The second play finds the music playing and leaves it where it is.
TEST_F(Music, PlayingTwiceDoesNotRestart) {
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  const double before = played_past(0.3);
  ASSERT_GT(before, 0.3) << "the dummy audio driver does not advance";
  EXPECT_EQ(sound_play(), 1);
  EXPECT_GE(Mix_GetMusicPosition(music), before);
}

// A second load frees the first music (which stops it) and keeps the new one.
TEST_F(Music, LoadingAgainReplacesTheMusic) {
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  ASSERT_EQ(sound_load(other_tune().c_str()), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_NEAR(Mix_MusicDuration(music), 1.0, 0.01);
  EXPECT_EQ(sound_play(), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(Music, QuitTwiceFreesOnceAndEndsTheDecoders) {
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  sound_quit();
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Init(0), 0);
  sound_quit();
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(sound_play(), -1);
}

// A folder, endless devices and a pipe nobody writes (the system's special files) are refused before the
// mixer opens them (reading /dev/zero would never end); the missing file says so too. The earlier music is dropped as for any failure.
TEST_F(Music, OnlyRegularFilesAreLoaded) {
  std::vector<std::pair<std::string, const char *>> cases = {
      {utf8_path(folder), "reason: not a regular file\n"},
      {missing(), "reason: No such file or directory\n"},
  };
  const std::vector<std::string> special = testing_support::special_files(folder);
  ASSERT_FALSE(special.empty());
  for (const std::string &path : special) cases.emplace_back(path, testing_support::kSpecialFileReason);
  for (const auto &[path, reason] : cases) {
    ASSERT_EQ(sound_load(tune().c_str()), 1);
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_load(path.c_str()), 0) << path; }), reason) << path;
    EXPECT_EQ(music, nullptr);
  }
}

// An empty file is refused, whatever its name: by the mixer in its own words, or, named as MIDI (which a MIDI
// loader of the mixer takes, and would loop without end), as music with nothing to play.
TEST_F(Music, EmptyFileIsRefusedByTheMixer) {
  for (const char *name : {"empty.wav", "empty.mid", "empty"}) {
    const fs::path path = folder / name;
    ASSERT_TRUE(std::ofstream(path, std::ios::binary)) << path;
    const std::string reason = reason_of([&] { EXPECT_EQ(sound_load(utf8_path(path).c_str()), 0) << name; });
    EXPECT_EQ(reason.rfind("reason: ", 0), 0u) << reason;
    EXPECT_GT(reason.size(), std::string("reason: \n").size()) << name;
    EXPECT_EQ(music, nullptr);
  }
}

// A MIDI song of no ticks loads in SDL_mixer, but played looping its audio thread restarts it without end
// and the next sound_quit never returns: it is refused. A song of one note loads and plays.
TEST_F(Music, MidiWithNothingToPlayIsRefused) {
  const fs::path empty = folder / "empty.mid", at_once = folder / "at_once.mid", note = folder / "note.mid";
  write_midi(empty, "");
  write_midi(at_once, std::string("\x00\x90\x3C\x40\x00\x80\x3C\x40", 8));  // on and off at tick 0
  write_midi(note, std::string("\x00\x90\x3C\x40\x60\x80\x3C\x40", 8));     // off a beat later
  for (const fs::path &path : {empty, at_once}) {
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_load(utf8_path(path).c_str()), 0) << path; }),
              "reason: the music has nothing to play\n");
    EXPECT_EQ(music, nullptr);
    EXPECT_EQ(sound_play(), -1);
  }
  ASSERT_EQ(sound_load(utf8_path(note).c_str()), 1) << Mix_GetError();
  EXPECT_EQ(sound_play(), 1);
}

// SDL_mixer 2.6.2 makes an audio stream for a FLAC stream's STREAMINFO block and loses it to a second one, or when
// libFLAC fails on the metadata after it: such a stream is refused, whether the name or the content says FLAC. (The
// media corpus plays a whole one.)
const std::string kFlacInfo = std::string("\x10\0\x10\0\0\0\0\0\0\0\x0A\xC4\x41\xF0", 14) + std::string(20, '\0');
const std::string kFlacTwice =
    "fLaC" + std::string("\0\0\0\x22", 4) + kFlacInfo + std::string("\x80\0\0\x22", 4) + kFlacInfo;
const std::string kFlacCut = "fLaC" + std::string("\0\0\0\x22", 4) + kFlacInfo + std::string("\x84\0\x01\0abc", 7);
const std::string kFlacTwiceReason = "reason: FLAC stream with more than one STREAMINFO block\n";
const std::string kFlacCutReason = "reason: FLAC metadata cut short\n";

TEST_F(Music, FlacWhoseStreamTheMixerWouldLoseIsRefused) {
  const std::string tagged = std::string("ID3\x04\0\0\0\0\0\x02\0\0", 12) + kFlacTwice;
  const std::pair<const char *, std::string> cases[] = {
      {"twice.flac", kFlacTwice}, {"twice", kFlacTwice}, {"tagged.flac", tagged}, {"cut.flac", kFlacCut}};
  for (const auto &[name, bytes] : cases) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_load(utf8_path(path).c_str()), 0) << name; }),
              bytes == kFlacCut ? kFlacCutReason : kFlacTwiceReason)
        << name;
    EXPECT_EQ(music, nullptr);
  }
}

// g_quit ends SDL and with it the sound device, whether the music was freed before or not: music loaded and
// played after any order of g_quit, g_init and sound_quit plays (I g_init, Q g_quit, S sound_quit), and after
// SDL_Quit made by the program itself (X), as net_quit makes it.
class MusicAfterTheWindow : public Music, public ::testing::WithParamInterface<const char *> {};

TEST_P(MusicAfterTheWindow, PlaysAgain) {
  g_init("music", 64, 64);
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  ASSERT_GT(played_past(0.2), 0.2) << "the dummy audio driver does not advance";
  for (const char *step = GetParam(); *step != '\0'; ++step) {
    if (*step == 'I') g_init("music", 64, 64);
    if (*step == 'Q') g_quit();
    if (*step == 'S') sound_quit();
    if (*step == 'X') SDL_Quit();
  }
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_GT(played_past(0.2), 0.2);
  g_quit();
}

INSTANTIATE_TEST_SUITE_P(Orders, MusicAfterTheWindow,
                         ::testing::Values("QI", "SQI", "QSI", "QIS", "Q", "QS", "SQ", "IQI", "QQI", "X", "SX", "XI"),
                         [](const auto &info) { return std::string(info.param); });

// After g_quit the music is gone with the device: sound_play has nothing to play until the next load.
TEST_F(Music, WindowClosedTakesTheMusicWithIt) {
  g_init("music", 64, 64);
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  g_quit();
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(sound_play(), -1);
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// The same on SDL's disk driver, which writes what the device plays to a file: after g_quit and g_init a new
// load plays the tune into a new file (the old one is removed first), not silence. The driver writes at its own
// pace: on Windows SDL reads each variable into one shared buffer, so a SDL_DISKAUDIODELAY read after the file's
// name would become the name.
TEST(MusicOnDisk, PlaysIntoTheFileAgainAfterTheWindowClosesAndOpens) {
  const fs::path folder = fs::temp_directory_path() / ("arscii-disk-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path tune = folder / "tune.wav", output = folder / "played.raw";
  write_wav(tune, 3);
  ASSERT_TRUE(set_environment("SDL_AUDIODRIVER", "disk"));
  ASSERT_TRUE(set_environment("SDL_DISKAUDIOFILE", utf8_path(output).c_str()));
  g_init("music", 64, 64);
  ASSERT_EQ(sound_load(utf8_path(tune).c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  ASSERT_TRUE(disk_audio_heard(output, g_quit)) << "the disk audio driver writes nothing";
  fs::remove(output);
  g_init("music", 64, 64);
  ASSERT_EQ(sound_load(utf8_path(tune).c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  EXPECT_TRUE(disk_audio_heard(output, [] {
    sound_quit();
    g_quit();
  }));
  fs::remove_all(folder);
}

// Without a sound device the load fails and says so; nothing goes to standard output.
TEST(MusicWithoutDevice, SaysThereIsNoSoundDevice) {
  const fs::path path = fs::temp_directory_path() / ("arscii-nodevice-" + std::to_string(::getpid()) + ".wav");
  write_wav(path, 1);
  ASSERT_TRUE(set_environment("SDL_AUDIODRIVER", "no-such-driver"));
  ::testing::internal::CaptureStdout();
  const std::string reason = reason_of([&] { EXPECT_EQ(sound_load(utf8_path(path).c_str()), 0); });
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(reason.rfind("reason: no sound device: ", 0), 0u) << reason;
  EXPECT_EQ(reason.back(), '\n');
  sound_quit();
  SDL_Quit();
  fs::remove(path);
}

// Names are UTF-8 on every system, as SDL takes them: music and an effect named in Arabic, in a folder named in
// Arabic, load and play. (Windows reads a narrow name in its ANSI code page: the runtime hands it UTF-16.)
TEST_F(Music, NamesInArabicPlay) {
  const fs::path arabic = folder / u8"أصوات";
  fs::create_directories(arabic);
  const fs::path tune = arabic / u8"لحن.wav";
  write_wav(tune, 1);
  ASSERT_EQ(sound_load(utf8_path(tune).c_str()), 1);
  EXPECT_EQ(sound_play(), 1);
  EXPECT_EQ(sound_effect(utf8_path(tune).c_str()), 1);
}

// Stopping the music halts it where it is; sound_play starts it again from the start. With no music, or no
// sound device opened yet, stopping does nothing.
TEST_F(Music, StopHaltsTheMusicAndPlayStartsItAgain) {
  sound_stop();
  EXPECT_EQ(sound_play(), -1);
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  ASSERT_GT(played_past(0.2), 0.2) << "the dummy audio driver does not advance";
  sound_stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_NE(music, nullptr) << "stopping keeps the music";
  sound_stop();
  EXPECT_EQ(sound_play(), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_LT(Mix_GetMusicPosition(music), 0.2);
}

class Effects : public Music {
 protected:
  void SetUp() override {
    Music::SetUp();
    for (int i = 0; i < 17; ++i) write_wav(effect(i), 0.05);
    write_wav(long_effect(), 1);
  }
  std::string effect(int i) const { return utf8_path(folder / ("effect" + std::to_string(i) + ".wav")); }
  std::string long_effect() const { return utf8_path(folder / "long.wav"); }  // still plays when next looked at
};

// An effect plays once, on a channel of its own, while the music goes on looping; then no channel plays.
TEST_F(Effects, PlaysOnceOverTheMusic) {
  ASSERT_EQ(sound_load(tune().c_str()), 1);
  ASSERT_EQ(sound_play(), 1);
  EXPECT_EQ(sound_effect(long_effect().c_str()), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(sound_effect(long_effect().c_str()), 1);
  EXPECT_EQ(Mix_Playing(-1), 2) << "a second play takes another channel";
  EXPECT_EQ(Mix_GetChunk(0), Mix_GetChunk(1)) << "the effect is decoded once";
  for (int i = 0; i < 500 && Mix_Playing(-1) > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Mix_Playing(-1), 0) << "the effect played on";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// An effect played after the window closed and opened again, or after the program's own SDL_Quit, plays on a
// live device: it ends, where on a device SDL ended under the mixer its channel would count as playing for ever.
class EffectsAfterTheWindow : public Effects, public ::testing::WithParamInterface<const char *> {};

TEST_P(EffectsAfterTheWindow, PlayToTheirEnd) {
  g_init("effects", 64, 64);
  ASSERT_EQ(sound_effect(effect(0).c_str()), 1);
  for (const char *step = GetParam(); *step != '\0'; ++step) {
    if (*step == 'I') g_init("effects", 64, 64);
    if (*step == 'Q') g_quit();
    if (*step == 'X') SDL_Quit();
  }
  ASSERT_EQ(sound_effect(effect(0).c_str()), 1);
  for (int i = 0; i < 500 && Mix_Playing(-1) > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Mix_Playing(-1), 0) << "the effect never ended: no device plays it";
  g_quit();
}

INSTANTIATE_TEST_SUITE_P(Orders, EffectsAfterTheWindow, ::testing::Values("QI", "X", "XI"),
                         [](const auto &info) { return std::string(info.param); });

// Effects are kept by path, 16 at most: a kept one plays after its file is gone, until 16 others pushed it out.
// The music's end frees them all.
TEST_F(Effects, AreKeptByPathSixteenAtMost) {
  ASSERT_EQ(sound_effect(effect(0).c_str()), 1);
  fs::remove(effect(0));
  EXPECT_EQ(sound_effect(effect(0).c_str()), 1) << "the kept effect was read again";
  for (int i = 1; i <= 15; ++i) {
    Mix_HaltChannel(-1);
    ASSERT_EQ(sound_effect(effect(i).c_str()), 1) << i;
  }
  Mix_HaltChannel(-1);
  EXPECT_EQ(sound_effect(effect(0).c_str()), 1) << "16 effects are kept";
  ASSERT_EQ(sound_effect(effect(16).c_str()), 1);
  Mix_HaltChannel(-1);
  EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(effect(1).c_str()), 1); }), "")
      << "effect 1 was played last but one";
  fs::remove(effect(2));
  EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(effect(2).c_str()), 0); }), "reason: No such file or directory\n")
      << "the effect played least recently was kept";
  fs::remove(effect(3));
  ASSERT_EQ(sound_effect(effect(3).c_str()), 1);
  sound_quit();
  EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(effect(3).c_str()), 0); }), "reason: No such file or directory\n");
}

// Bad paths and files give 0 and say why on standard error, nothing on standard output; so does a play with every
// channel busy.
TEST_F(Effects, BadInputGivesZeroAndAReason) {
  const fs::path text = folder / "notes.txt";
  ASSERT_TRUE(std::ofstream(text, std::ios::binary) << "not a sound\n");
  const std::string folder_name = utf8_path(folder);
  const std::pair<const char *, std::string> kCases[] = {
      {nullptr, "reason: no path\n"},
      {"", "reason: No such file or directory\n"},
      {on_system("/dev/zero", "NUL"), testing_support::kSpecialFileReason},
      {folder_name.c_str(), "reason: not a regular file\n"},
      {"/nonexistent/arscii-effect.wav", "reason: No such file or directory\n"},
  };
  ::testing::internal::CaptureStdout();
  for (const auto &[path, reason] : kCases)
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(path), 0); }), reason) << (path ? path : "null");
  const std::string undecodable = reason_of([&] { EXPECT_EQ(sound_effect(utf8_path(text).c_str()), 0); });
  EXPECT_EQ(undecodable.rfind("reason: ", 0), 0u) << undecodable;
  // Too short for the mixer to tell its music type: it used to keep the stream it was asked to close (the sanitizer
  // build's leak check sees it).
  const fs::path short_file = folder / "short";
  ASSERT_TRUE(std::ofstream(short_file, std::ios::binary) << "abcdefgh");
  EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(utf8_path(short_file).c_str()), 0); }),
            "reason: Couldn't read first 12 bytes of audio data\n");
  // An effect is decoded by the same FLAC reader as the music, whatever its name.
  for (const auto &[bytes, reason] : {std::pair{kFlacTwice, kFlacTwiceReason}, std::pair{kFlacCut, kFlacCutReason}}) {
    const fs::path path = folder / (reason == kFlacCutReason ? "cut.wav" : "twice.wav");
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(utf8_path(path).c_str()), 0); }), reason) << path;
  }
  Mix_AllocateChannels(1);
  ASSERT_EQ(sound_effect(long_effect().c_str()), 1);
  EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(effect(0).c_str()), 0); }), "reason: No free channels available\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// Numbers as the formats write them: n bytes, the least significant first (little) or last (big).
std::string little(uint32_t v, int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += static_cast<char>(v >> 8 * i & 0xFF);
  return bytes;
}

std::string big(uint32_t v, int n) {
  std::string bytes;
  for (int i = n; i-- > 0;) bytes += static_cast<char>(v >> 8 * i & 0xFF);
  return bytes;
}

const std::string kVoc =
    std::string("Creative Voice File\x1a", 20) + little(26, 2) + little(0x10A, 2) + little(0x1129, 2);
std::string voc_block(int type, uint32_t length) { return std::string(1, static_cast<char>(type)) + little(length, 3); }
std::string repeated(const std::string &bytes, int times) {
  std::string all;
  for (int k = 0; k < times; ++k) all += bytes;
  return all;
}
std::string iff_chunk(const char *id, const std::string &data, uint32_t length) {
  return id + big(length, 4) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}
std::string iff_chunk(const char *id, const std::string &data) {
  return iff_chunk(id, data, static_cast<uint32_t>(data.size()));
}
std::string form(const char *kind, const std::string &chunks) {
  return "FORM" + big(static_cast<uint32_t>(4 + chunks.size()), 4) + kind + chunks;
}
std::string aiff_comm(int channels, uint32_t frames) {
  const std::string rate_44100("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10);
  return iff_chunk("COMM", big(channels, 2) + big(frames, 4) + big(16, 2) + rate_44100);
}
std::string aiff_ssnd(size_t bytes) { return iff_chunk("SSND", std::string(8, '\0') + std::string(bytes, '\x01')); }
std::string svx_vhdr(int rate) {
  return iff_chunk("VHDR", std::string(12, '\0') + big(rate, 2) + std::string(6, '\0'));
}
std::string wave(uint32_t rate, const std::string &data) {
  const std::string format =
      little(1, 2) + little(2, 2) + little(rate, 4) + little(rate * 4, 4) + little(4, 2) + little(16, 2);
  const std::string body = "WAVEfmt " + little(16, 4) + format + "data" + little(data.size(), 4) + data;
  return "RIFF" + little(body.size(), 4) + body;
}

// SDL_mixer decodes VOC, AIFF and 8SVX effects with loaders of its own, which write past their buffer, free it
// twice, divide by zero or lose it on files cut short or lengths shorter than their headers; and any effect at a
// rate so low that its conversion to the device's takes 2 GiB wraps the mixer's buffer size (24 KB at 1 Hz). Each
// is refused before it is loaded; SoX's 8-bit VOC, AIFF and 8SVX effects, and small well-formed ones, play.
TEST_F(Effects, VocAiffAndWaveTheLoadersWouldMishandleAreRefused) {
  const std::string cut = "reason: VOC block cut short\n", rates =
                                                               "reason: VOC sample rate zero or changing from "
                                                               "block to block\n";
  const std::string too_long = "reason: the sound is too long for the mixer to convert at its rate\n";
  const std::string past_the_end = "reason: AIFF sound data runs past the end of the file\n";
  const std::string data16 = little(44100, 4) + "\x10\x02" + std::string(6, '\0');
  const std::string silence = voc_block(3, 3) + little(65535, 2) + "\x83";
  const std::string short_comm = form("AIFF", aiff_ssnd(16) + aiff_comm(1, 8));
  const std::pair<std::string, std::string> kCases[] = {
      {kVoc + voc_block(1, 5) + "\x83" + std::string(1, '\0') + "abc" + voc_block(1, 1) + "\x83" +
           std::string(1, '\0') + std::string(64, 'A'),
       cut},
      {kVoc + voc_block(1, 4) + "\x83" + std::string(1, '\0') + "ab" + voc_block(1, 0) + "\x83" + std::string(1, '\0'),
       cut},
      {kVoc + voc_block(9, 16) + data16 + "abcd" + voc_block(9, 9) + data16 + std::string(64, 'B'), cut},
      {kVoc + voc_block(9, 0) + data16, cut},
      {kVoc + voc_block(9, 12 + 4000) + data16 + std::string(8, '\x11'), cut},
      {kVoc + voc_block(8, 4) + little(256, 2) + std::string(2, '\0') + voc_block(3, 3) + little(1, 2) + "\x01",
       "reason: VOC silence after a rate code of 256\n"},
      {kVoc + voc_block(1, 3) + "\x83" + std::string(1, '\0') + "\x80" + repeated(silence, 100) + voc_block(1, 3) +
           "\x84" + std::string(1, '\0') + "\x80",
       rates},
      {kVoc + voc_block(1, 3) + "\x83" + std::string(1, '\0') + "\x80" + repeated(silence, 1000), too_long},
      {kVoc + voc_block(9, 16) + little(1, 4) + "\x10\x02" + std::string(6, '\0') + "abcd" + voc_block(3, 3) +
           little(24344, 2) + "\x01",
       too_long},
      {form("AIFF", aiff_comm(2, 0x7FFFFFFF) + aiff_ssnd(16)), past_the_end},
      {form("AIFF", aiff_comm(2, 100000) + aiff_ssnd(8)), past_the_end},
      {short_comm.substr(0, short_comm.size() - 8), "reason: AIFF COMM chunk cut short\n"},
      {form("8SVX", svx_vhdr(8000) + iff_chunk("BODY", std::string(16, '\x01'), 0xFFFFFFF0)), past_the_end},
      {form("8SVX", svx_vhdr(1) + iff_chunk("BODY", std::string(6087, '\x01'))), too_long},
      {wave(1, repeated("\x01\x02\x03\x04", 6087)), too_long},
  };
  for (const auto &[bytes, reason] : kCases) {
    const fs::path path = folder / "effect";
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(utf8_path(path).c_str()), 0); }), reason)
        << testing::PrintToString(bytes.substr(0, 48));
    graphics::forget_sound_effects();
  }
  const std::string kPlayed[] = {
      kVoc + voc_block(1, 102) + "\x83" + std::string(1, '\0') + std::string(100, '\x80') + std::string(1, '\0'),
      form("AIFF", aiff_comm(2, 4) + aiff_ssnd(16)),
      form("8SVX", svx_vhdr(8000) + iff_chunk("BODY", std::string(16, '\x01'))),
      wave(44100, repeated("\x01\x02\x03\x04", 10)),
  };
  for (size_t k = 0; k < std::size(kPlayed); ++k) {
    const fs::path path = folder / ("played" + std::to_string(k));
    std::ofstream(path, std::ios::binary) << kPlayed[k];
    EXPECT_EQ(sound_effect(utf8_path(path).c_str()), 1) << k;
  }
  const auto sox = [](const char *name) { return std::string(ARSCII_EFFECT_FILES "/") + name; };
  for (const char *name : {"sox-8-bit.voc", "sox.aiff", "sox.8svx"})
    EXPECT_EQ(sound_effect(sox(name).c_str()), 1) << name;
  // SoX 14.4 writes a 16-bit VOC block 8 bytes shorter than its data: the loader reads the rest as a block of 16 MB,
  // fails at the end of the file and loses what it decoded.
  EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_effect(sox("sox-16-bit-stereo.voc").c_str()), 0); }), cut);
}

// SDL_mixer's music decoder keeps a WAVE or AIFF file's channels in a byte and divides by the size of a sample of
// them: none, or 256, crashed the program (the fuzzer's WAVE file of 0 channels).
TEST_F(Music, WaveOrAiffOfNoChannelsIsRefused) {
  std::string no_channels = wave(44100, repeated("\x01\x02\x03\x04", 64));
  no_channels[22] = no_channels[23] = '\0';
  std::string aiff_of_256 = form("AIFF", aiff_comm(2, 16) + aiff_ssnd(64));
  aiff_of_256[20] = '\x01';
  aiff_of_256[21] = '\0';
  for (const auto &[name, bytes] : {std::pair{"none.wav", no_channels}, std::pair{"256.aiff", aiff_of_256}}) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(reason_of([&] { EXPECT_EQ(sound_load(utf8_path(path).c_str()), 0); }),
              "reason: the music has no channels\n")
        << name;
  }
}

TEST(FreeMusic, LeavesAnEmptySlotAlone) {
  Mix_Music *slot = nullptr;
  xMix_FreeMusic(&slot);
  EXPECT_EQ(slot, nullptr);
}

}  // namespace
