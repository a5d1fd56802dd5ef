// sound_device.hpp - the one sound device the music and the effects play on.
#ifndef ARSCII_GRAPHICS_SOUND_DEVICE_HPP
#define ARSCII_GRAPHICS_SOUND_DEVICE_HPP

#include <string>

namespace graphics {

// Opens the sound device, 44.1 kHz 16-bit stereo, unless the mixer has it open already: true, else false with why
// ("no sound device: <SDL's words>"). It stays open until SDL ends.
bool open_sound_device(std::string &why);

}  // namespace graphics

#endif
