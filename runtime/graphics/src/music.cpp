// music.cpp - the one background music: loaded, looped and freed through SDL2_mixer.
#include "arscii/graphics_sdl.h"

extern "C" {
Mix_Music *music;
}

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;
constexpr int kVolume = 30;  // of MIX_MAX_VOLUME (128): background level

}  // namespace

void xMix_FreeMusic(Mix_Music **slot) {
  if (*slot == nullptr) return;
  Mix_FreeMusic(*slot);
  *slot = nullptr;
}

int32_t sound_load(const char *path) {
  Mix_Init(MIX_INIT_FLAC);
  // SDL2_mixer counts repeated opens with the same settings; the device stays open until SDL_Quit.
  Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kChannels, kChunkFrames);
  xMix_FreeMusic(&music);  // a new load replaces the old music, which would otherwise leak
  music = Mix_LoadMUS(path);
  if (music == nullptr) return 0;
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
  Mix_Quit();
}
