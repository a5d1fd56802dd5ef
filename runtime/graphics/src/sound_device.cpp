// sound_device.cpp - the one sound device the music and the effects play on.
#include "sound_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace graphics {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;
// A hint of the runtime's own, set when the device is opened: SDL_Quit clears every hint, so when it is gone while
// the device counts as open, SDL ended (and with it the device) since, even if SDL started again.
constexpr const char *kDeviceOpen = "ARSCII_SOUND_OUTPUT_OPEN";
bool device_opened;  // opened here since it was last closed

}  // namespace

bool open_sound_device(std::string &why) {
  // SDL's audio ended under the mixer (g_quit before this, a program's own SDL_Quit, net_quit's): the mixer would
  // count itself open and play into no device, so its output is closed first and opened afresh.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 || (device_opened && SDL_GetHint(kDeviceOpen) == nullptr)) close_sound_device();
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kChannels, kChunkFrames) != 0) {
    why = std::string("no sound device: ") + Mix_GetError();
    return false;
  }
  SDL_SetHint(kDeviceOpen, "1");
  device_opened = true;
  return true;
}

void close_sound_device() {
  while (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_CloseAudio();
  SDL_ResetHint(kDeviceOpen);
  device_opened = false;
}

}  // namespace graphics
