// music.cpp - the one background music: read, checked, loaded from those bytes, looped and freed through SDL2_mixer.
#include "music.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "media_check.hpp"
#include "media_file.hpp"
#include "sound_device.hpp"
#include "sound_effect.hpp"

extern "C" {
Mix_Music *music;
}

namespace {

constexpr int kVolume = 30;  // of MIX_MAX_VOLUME (128): background level

// The type Mix_LoadMUS gives a file by the extension of its name, MUS_NONE when it leaves it to the content.
Mix_MusicType type_by_name(const char *path) {
  const char *dot = std::strrchr(path, '.');
  if (dot == nullptr) return MUS_NONE;
  const auto is = [ext = dot + 1](std::initializer_list<const char *> names) {
    return std::any_of(names.begin(), names.end(), [&](const char *name) { return SDL_strcasecmp(ext, name) == 0; });
  };
  if (is({"WAV"})) return MUS_WAV;
  if (is({"MID", "MIDI", "KAR"})) return MUS_MID;
  if (is({"OGG"})) return MUS_OGG;
  if (is({"OPUS"})) return MUS_OPUS;
  if (is({"FLAC"})) return MUS_FLAC;
  if (is({"MPG", "MPEG", "MP3", "MAD"})) return MUS_MP3;
  if (is({"669", "AMF", "AMS", "DBM", "DSM", "FAR", "IT",  "MED", "MDL", "MOD", "MOL",
          "MTM", "NST", "OKT", "PTM", "S3M", "STM", "ULT", "UMX", "WOW", "XM"}))
    return MUS_MOD;
  return MUS_NONE;
}

// The file's bytes as a read-only stream that owns them. The mixer reads music from its stream while it plays and
// closes the stream when the music is freed (or its load fails): the bytes live exactly as long as the music.
struct OwnedBytes {
  std::vector<unsigned char> bytes;
  size_t at = 0;
};

OwnedBytes &owned(SDL_RWops *stream) { return *static_cast<OwnedBytes *>(stream->hidden.unknown.data1); }

SDL_RWops *stream_of(std::vector<unsigned char> &&bytes) {
  SDL_RWops *stream = SDL_AllocRW();
  if (stream == nullptr) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = new OwnedBytes{std::move(bytes)};
  stream->size = [](SDL_RWops *s) { return static_cast<Sint64>(owned(s).bytes.size()); };
  stream->seek = [](SDL_RWops *s, Sint64 offset, int whence) -> Sint64 {
    OwnedBytes &o = owned(s);
    const Sint64 from = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(o.at)
                                                : static_cast<Sint64>(o.bytes.size());
    if (whence != RW_SEEK_SET && whence != RW_SEEK_CUR && whence != RW_SEEK_END)
      return SDL_SetError("Unknown value for 'whence'");
    const Sint64 to = from + offset;
    if (to < 0) return SDL_SetError("Seek before the start of the music");
    o.at = std::min(static_cast<size_t>(to), o.bytes.size());  // as SDL's memory streams: no further than the end
    return static_cast<Sint64>(o.at);
  };
  stream->read = [](SDL_RWops *s, void *out, size_t size, size_t count) -> size_t {
    OwnedBytes &o = owned(s);
    if (size == 0 || count == 0 || o.at == o.bytes.size()) return 0;  // an empty file has no bytes to copy from
    const size_t wanted = size * count <= o.bytes.size() - o.at ? size * count : o.bytes.size() - o.at;
    std::memcpy(out, o.bytes.data() + o.at, wanted);
    o.at += wanted;
    return wanted / size;
  };
  stream->write = [](SDL_RWops *, const void *, size_t, size_t) -> size_t {
    SDL_SetError("The music's bytes are read-only");
    return 0;
  };
  stream->close = [](SDL_RWops *s) {
    delete &owned(s);
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

}  // namespace

namespace graphics {

// The music first, then the output as many times as SDL2_mixer counts it opened.
void end_sound_output() {
  xMix_FreeMusic(&music);
  forget_sound_effects();
  close_sound_device();
}

}  // namespace graphics

void xMix_FreeMusic(Mix_Music **slot) {
  if (*slot == nullptr) return;
  Mix_FreeMusic(*slot);
  *slot = nullptr;
}

// Refusals return 0 as a failed load does, after one line on standard error that says why; standard output stays
// as it was. Only a regular file is read; its bytes are checked, then loaded as Mix_LoadMUS would load the file
// (the extension first, else the content, tells the format), and music with nothing to play is freed again.
int32_t sound_load(const char *path) {
  Mix_Init(MIX_INIT_FLAC);
  xMix_FreeMusic(&music);  // a new load replaces the old music, which would otherwise leak
  std::string no_device;
  const bool device = graphics::open_sound_device(no_device);
  std::vector<unsigned char> bytes;
  std::string why;
  if (!graphics::read_media_file(path, bytes, why)) {
    arscii_say_reason(why.c_str());
    return 0;
  }
  const Mix_MusicType named = type_by_name(path);
  const auto named_or_starts = [&](Mix_MusicType type, const char *magic) {
    return named == type || (named == MUS_NONE && bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0);
  };
  const graphics::Song song = named_or_starts(MUS_MID, "MThd")    ? graphics::Song::kMidi
                              : named_or_starts(MUS_FLAC, "fLaC") ? graphics::Song::kFlac
                                                                  : graphics::Song::kOther;
  why = graphics::music_refusal(bytes.data(), bytes.size(), song);
  if (!why.empty()) {
    arscii_say_reason(why.c_str());
    return 0;
  }
  music = Mix_LoadMUSType_RW(stream_of(std::move(bytes)), named, 1);
  if (music == nullptr) {
    arscii_say_reason(device ? Mix_GetError() : no_device.c_str());
    return 0;
  }
  // A length of exactly 0 s has nothing to play; -1 says the length is unknown, which is not nothing.
  if (song != graphics::Song::kMidi && Mix_MusicDuration(music) == 0.0) {
    xMix_FreeMusic(&music);
    arscii_say_reason("the music has nothing to play");
    return 0;
  }
  Mix_VolumeMusic(kVolume);
  return 1;
}

int32_t sound_play(void) {
  if (music == nullptr) return -1;
  if (Mix_PlayingMusic() == 0) Mix_PlayMusic(music, -1);  // -1: loop without end
  return 1;
}

void sound_quit(void) {
  xMix_FreeMusic(&music);
  graphics::forget_sound_effects();
  Mix_Quit();
}
