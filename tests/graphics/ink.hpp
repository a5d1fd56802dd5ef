// ink.hpp - reading the ink of text surfaces: where a piece of text stands inside a drawn line.
#pragma once

#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

// A font file opened by SDL2_ttf at size points (SDL2_ttf started if need be); closed by the caller.
TTF_Font *open_font(const char *path, int size);

// One run of text rendered by SDL2_ttf alone, in the given direction and script.
SDL_Surface *render_alone(TTF_Font *font, const char *utf8, TTF_Direction direction, const char *script);

// Every place (x, y) of the piece's top-left corner in the line where the line's ink equals the piece's within
// the box around the piece's ink (pixels beyond the line's edges count as no ink). None for a piece without ink.
std::vector<std::pair<int, int>> places_of(const SDL_Surface *piece, const SDL_Surface *line);

// The lowest row with ink in columns [from, to) (cut to the surface), -1 if none.
int lowest_ink(const SDL_Surface *s, int from, int to);

// True when (x, y) lies in the surface and is ink: in an 8-bit surface (SDL2_ttf's) not the colour-keyed background,
// in a 32-bit one (a painted line) not transparent.
bool is_ink(const SDL_Surface *s, int x, int y);
