// sound_device.cpp - the one sound device the music and the effects play on.
#include "sound_device.hpp"

#include <SDL_mixer.h>

namespace graphics {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;

}  // namespace

bool open_sound_device(std::string &why) {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kChannels, kChunkFrames) == 0) return true;
  why = std::string("no sound device: ") + Mix_GetError();
  return false;
}

}  // namespace graphics
