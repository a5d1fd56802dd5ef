// sound_device.hpp - the one sound device the music and the effects play on.
#pragma once

#include <string>

namespace graphics {

// Opens the sound device, 44.1 kHz 16-bit stereo, unless the mixer has it open already: true, else false with why
// ("no sound device: <SDL's words>"). A device SDL ended under the mixer since (SDL_Quit) is opened afresh.
bool open_sound_device(std::string &why);
// Closes the mixer's output, however many opens it counts.
void close_sound_device();

}  // namespace graphics
