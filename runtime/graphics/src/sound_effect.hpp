// sound_effect.hpp - the sound effects kept by path, for the music's end to free with it.
#ifndef ARSCII_GRAPHICS_SOUND_EFFECT_HPP
#define ARSCII_GRAPHICS_SOUND_EFFECT_HPP

namespace graphics {

// Frees every sound effect kept, stopping those that play.
void forget_sound_effects();

}  // namespace graphics

#endif
