// music.hpp - the music's side of ending SDL.
#pragma once

namespace graphics {

// Frees the music and closes the mixer's output, however many loads opened it: g_quit calls it before SDL_Quit
// ends the sound device under the mixer, sound_load when SDL's audio has already ended (a program's own
// SDL_Quit). A sound_load after it opens the output afresh.
void end_sound_output();

}  // namespace graphics
