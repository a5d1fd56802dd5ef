// music.cpp - the one background music: loaded, looped and freed through SDL2_mixer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "media_file.hpp"
#include "sound_device.hpp"
#include "sound_effect.hpp"

extern "C" {
Mix_Music *music;
}

namespace {

constexpr int kVolume = 30;  // of MIX_MAX_VOLUME (128): background level

uint32_t big_endian(const unsigned char *p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// True when some track of a standard MIDI file lasts at least one tick. A song of none (only events at
// tick 0, or no events) played looping makes SDL_mixer's audio thread start it again without end, and
// the program hangs at the next sound_quit. The track lengths are the sums of the events' delta times.
bool midi_lasts(const std::vector<unsigned char> &b) {
  size_t pos = 14;  // after the header chunk
  while (pos + 8 <= b.size()) {
    const size_t length = big_endian(&b[pos + 4], 4), end = std::min(b.size(), pos + 8 + length);
    if (std::memcmp(&b[pos], "MTrk", 4) == 0) {
      unsigned char status = 0;
      for (size_t at = pos + 8; at < end;) {
        uint32_t delta = 0;
        for (int i = 0; i < 4 && at < end; ++i) {
          delta = delta << 7 | (b[at] & 0x7F);
          if ((b[at++] & 0x80) == 0) break;
        }
        if (delta > 0) return true;
        if (at >= end) break;
        if (b[at] & 0x80) status = b[at++];
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {  // meta and system exclusive: a length follows
          if (status == 0xFF) ++at;
          uint32_t skip = 0;
          for (int i = 0; i < 4 && at < end; ++i) {
            skip = skip << 7 | (b[at] & 0x7F);
            if ((b[at++] & 0x80) == 0) break;
          }
          at += skip;
        } else {
          at += (status & 0xE0) == 0xC0 ? 1 : 2;  // program change and channel pressure take one data byte
        }
      }
    }
    pos += 8 + length;
  }
  return false;
}

// Music that loaded and has nothing to play: a MIDI song of no ticks, or a length of exactly 0 s. A MIDI
// file that could not be read again counts as lasting nothing.
bool has_nothing_to_play(Mix_Music *loaded, const std::vector<unsigned char> &bytes) {
  if (Mix_GetMusicType(loaded) == MUS_MID) return !midi_lasts(bytes);
  return Mix_MusicDuration(loaded) == 0.0;  // -1 says the length is unknown, which is not nothing
}

}  // namespace

void xMix_FreeMusic(Mix_Music **slot) {
  if (*slot == nullptr) return;
  Mix_FreeMusic(*slot);
  *slot = nullptr;
}

// Refusals return 0 as a failed load does, after one line on standard error that says why; standard
// output stays as it was. Only a regular file reaches the mixer, and music it loads with nothing to
// play is freed again.
int32_t sound_load(const char *path) {
  Mix_Init(MIX_INIT_FLAC);
  std::string no_device;
  const bool device = graphics::open_sound_device(no_device);
  xMix_FreeMusic(&music);  // a new load replaces the old music, which would otherwise leak
  std::string why;
  if (!graphics::is_regular_file(path, why)) {
    arscii_say_reason(why.c_str());
    return 0;
  }
  music = Mix_LoadMUS(path);
  if (music == nullptr) {
    arscii_say_reason(device ? Mix_GetError() : no_device.c_str());
    return 0;
  }
  std::vector<unsigned char> bytes;
  if (Mix_GetMusicType(music) == MUS_MID && !graphics::read_media_file(path, bytes, why)) bytes.clear();
  if (has_nothing_to_play(music, bytes)) {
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
