// sound_effect.hpp - the sound effects kept by path, for the music's end to free with it.
#pragma once

namespace graphics {

// Frees every sound effect kept, stopping those that play.
void forget_sound_effects();

}  // namespace graphics
