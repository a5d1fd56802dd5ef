// line_textures.hpp - the textures finished lines are painted into, those of dropped lines kept for new ones.
#pragma once

#include <cstddef>

#include <SDL.h>

namespace graphics {

// A streaming 32-bit ARGB texture of the renderer, blended when copied, of at least width x height: a spare one
// when one fits, else a new one. Null when the renderer cannot make it.
SDL_Texture *line_texture(int width, int height);

// Gives back the texture of a line no longer kept, to be reused by a new line or destroyed. Null is ignored.
void spare_line_texture(SDL_Texture *texture);

// The bytes a texture's pixels take; 0 for null.
size_t texture_bytes(SDL_Texture *texture);

// Destroys the spare textures: when the font library ends, and before the renderer is destroyed.
void forget_spare_textures();

}  // namespace graphics
