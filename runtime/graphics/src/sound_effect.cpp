// sound_effect.cpp - short sounds played once over the music, each on a free mixer channel, and stopping the music.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "effect_check.hpp"
#include "media_file.hpp"
#include "sound_device.hpp"
#include "sound_effect.hpp"

namespace {

// A game plays a handful of sounds again and again: each is decoded once and kept by its path. Beyond this many
// the one played least recently is freed (which stops it, should it still play).
constexpr size_t kEffectsKept = 16;

struct Effect {
  std::string path;
  Mix_Chunk *chunk;
  uint64_t last_play;
};

std::vector<Effect> effects;
uint64_t plays;

// The effect kept for path, read, checked and decoded now if it is new; null after a reason line when it cannot be.
Effect *effect_for(const char *path) {
  std::string why;
  if (!graphics::open_sound_device(why)) {
    arscii_say_reason(why.c_str());
    return nullptr;
  }
  auto known =
      std::find_if(effects.begin(), effects.end(), [&](const Effect &e) { return path != nullptr && e.path == path; });
  if (known != effects.end()) return &*known;
  std::vector<unsigned char> bytes;
  if (!graphics::read_media_file(path, bytes, why)) {
    arscii_say_reason(why.c_str());
    return nullptr;
  }
  int device_rate = 0;
  Mix_QuerySpec(&device_rate, nullptr, nullptr);
  why = graphics::effect_refusal(bytes.data(), bytes.size(), device_rate);
  if (!why.empty()) {
    arscii_say_reason(why.c_str());
    return nullptr;
  }
  // Decoded whole into the chunk: the bytes are not needed once it is made. The stream is closed here: asked to,
  // the mixer leaves it open when it cannot tell the music type of bytes it does not load itself (fewer than 12,
  // or a type without a decoder).
  SDL_RWops *stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk *chunk = Mix_LoadWAV_RW(stream, 0);
  if (stream != nullptr) SDL_RWclose(stream);
  if (chunk == nullptr) {
    const char *mixer_why = Mix_GetError();  // empty where a built-in decoder refused the bytes (on Windows)
    arscii_say_reason(*mixer_why != '\0' ? mixer_why : "not a sound the mixer can decode");
    return nullptr;
  }
  if (effects.size() == kEffectsKept) {
    auto oldest = std::min_element(effects.begin(), effects.end(),
                                   [](const Effect &a, const Effect &b) { return a.last_play < b.last_play; });
    Mix_FreeChunk(oldest->chunk);
    effects.erase(oldest);
  }
  return &effects.emplace_back(Effect{path, chunk, 0});
}

}  // namespace

int32_t sound_effect(const char *path) {
  Effect *effect = effect_for(path);
  if (effect == nullptr) return 0;
  effect->last_play = ++plays;
  if (Mix_PlayChannel(-1, effect->chunk, 0) < 0) {  // every channel busy
    arscii_say_reason(Mix_GetError());
    return 0;
  }
  return 1;
}

void sound_stop(void) { Mix_HaltMusic(); }

void graphics::forget_sound_effects() {
  for (const Effect &e : effects) Mix_FreeChunk(e.chunk);
  effects.clear();
}
