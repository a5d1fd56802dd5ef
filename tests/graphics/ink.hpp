// ink.hpp - reading the ink of 8-bit text surfaces: where a piece of text stands inside a rendered line.
#ifndef ARSCII_TESTS_GRAPHICS_INK_HPP
#define ARSCII_TESTS_GRAPHICS_INK_HPP

#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

// The font draw_text uses, opened at size points; closed by the caller.
TTF_Font *open_runtime_font(int size);

// One run of text rendered by SDL2_ttf alone, in the given direction and script.
SDL_Surface *render_alone(TTF_Font *font, const char *utf8, TTF_Direction direction, const char *script);

// Every column x where the ink of piece (rows 0.. of both) equals the ink of line's columns x.. exactly.
std::vector<int> columns_matching(const SDL_Surface *line, const SDL_Surface *piece);

// The lowest row with ink in columns [from, to) (cut to the surface), -1 if none.
int lowest_ink(const SDL_Surface *s, int from, int to);

// True when the pixel at (x, y) of an 8-bit surface is ink (not the colour-keyed background).
bool is_ink(const SDL_Surface *s, int x, int y);

#endif
