// recorder.hpp - the test build's seam: the linker's --wrap routes a few SDL calls through recorders that
// note each call and then hand it to the real SDL.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <SDL.h>

namespace recorder {

enum class Kind { BlendMode, Colour, Point, Line, Delay };

// One recorded call; the fields a kind does not use are zero.
struct Call {
  Kind kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Point uses x1, y1; Delay keeps its milliseconds in x1
  SDL_Color colour{};                  // Colour
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  bool operator==(const Call &) const = default;
};

void PrintTo(const Call &call, std::ostream *out);  // readable failures

void start();              // forgets earlier calls and records from now on
std::vector<Call> stop();  // stops recording and returns the calls since start
std::vector<Call> only(const std::vector<Call> &calls, Kind kind);

Call line(int x1, int y1, int x2, int y2);
Call point(int x, int y);
Call colour(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
Call blend(SDL_BlendMode mode);

}  // namespace recorder
