// effect_check.hpp - what Mix_LoadWAV_RW's own loaders must not be given, told from a sound effect's bytes.
#pragma once

#include <cstddef>
#include <string>

namespace graphics {

// Why an effect's bytes must not reach Mix_LoadWAV_RW, or empty. SDL_mixer 2.6.2 decodes an effect whole, by its
// first bytes: VOC ("Crea"), AIFF and 8SVX ("FORM") with loaders of its own, WAVE with SDL's, anything else with
// its music decoders (a FLAC stream is judged as music_refusal judges it). Refused:
// - a VOC block the loader reads past the end of the file, or whose length is shorter than its own header (the
//   loader's sizes wrap: it writes past its buffer, or frees it twice); sample rates that are zero or differ from
//   block to block, and data other than 8 or 16 bits (the loader fails mid-file and loses its buffer); silence
//   after a rate code of 256 (it divides by zero);
// - an AIFF whose COMM chunk is cut short (its rate is read from nothing), an AIFF or 8SVX whose sound data runs
//   past the end of the file (the loader allocates the declared size, fails to read it and loses it);
// - any sound whose conversion to the device's format, `device_rate` Hz, would take 2 GiB or more: the mixer sizes
//   that buffer in an int, which wraps, and writes past it (a rate of 1 Hz needs only 24 KB of sound).
std::string effect_refusal(const unsigned char *bytes, size_t size, int device_rate);

}  // namespace graphics
