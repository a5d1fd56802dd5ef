// media_fuzz.cpp - libFuzzer target: draw_image, sound_load and sound_effect on a file of the fuzzer's bytes. The
// seeds in media_seeds/ are one small file of every format the loaders know, so the mutations reach each decoder,
// and scripts/fuzz.sh adds the media corpus (tests/media_corpus) of other projects' encoders.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arscii/graphics_sdl.h"
#include "image.hpp"
#include "sound_effect.hpp"

namespace {

std::string folder;

void remove_folder() { std::filesystem::remove_all(folder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char name[] = "/tmp/arscii-media-fuzz-XXXXXX";
  if (mkdtemp(name) == nullptr) std::abort();
  folder = name;
  std::atexit(remove_folder);
  g_init("fuzz", 64, 64);
  return 0;
}

// A first byte 'T' names the file *.tga: TGA has no signature, and SDL_image takes it by the name alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const bool tga = size > 0 && data[0] == 'T';
  const std::string path = folder + (tga ? "/file.tga" : "/file");
  if (tga) {
    ++data;
    --size;
  }
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  draw_image(path.c_str(), 0, 0, 64, 64);
  graphics::forget_images();
  if (sound_load(path.c_str()) == 1) sound_play();  // the decoder runs on SDL's audio thread meanwhile
  xMix_FreeMusic(&music);      // not sound_quit: its Mix_Quit unloads the decoders, to be loaded again next time
  sound_effect(path.c_str());  // decoded whole, by the mixer's own VOC and AIFF loaders and SDL's WAVE one too
  graphics::forget_sound_effects();
  return 0;
}
