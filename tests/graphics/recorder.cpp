// recorder.cpp - the --wrap recorders around SDL's draw, colour, blend-mode and delay calls.
#include "recorder.hpp"

#include <algorithm>

namespace recorder {

namespace {
// Set only between start() and stop(); while false, note() discards every call, so drawing outside
// a recording leaves no trace.
bool recording = false;
// Shared by every wrapper below; start() empties it and stop() hands its contents back.
std::vector<Call> calls;

void note(const Call &call) {
  if (recording) calls.push_back(call);
}
}  // namespace

void PrintTo(const Call &c, std::ostream *out) {
  // Indexed by the numeric value of c.kind, so the order of these names must follow the order of
  // Kind's values.
  static const char *const kNames[] = {"blend", "colour", "point", "line", "delay"};
  *out << kNames[static_cast<int>(c.kind)] << '(';
  switch (c.kind) {
    case Kind::BlendMode: *out << c.mode; break;
    // Unary plus prints each Uint8 channel as a number rather than as a character.
    case Kind::Colour: *out << +c.colour.r << ", " << +c.colour.g << ", " << +c.colour.b << ", " << +c.colour.a; break;
    case Kind::Point: *out << c.x1 << ", " << c.y1; break;
    case Kind::Line: *out << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2; break;
    case Kind::Delay: *out << c.x1; break;
  }
  *out << ')';
}

void start() {
  calls.clear();
  recording = true;
}

std::vector<Call> stop() {
  recording = false;
  // Moving out leaves calls in an unspecified state; start() clears it before the next recording
  // reuses it.
  return std::move(calls);
}

std::vector<Call> only(const std::vector<Call> &all, Kind kind) {
  std::vector<Call> out;
  // Keeps the recorded order, which the tests compare edge by edge.
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [kind](const Call &c) { return c.kind == kind; });
  return out;
}

Call line(int x1, int y1, int x2, int y2) { return {Kind::Line, x1, y1, x2, y2}; }
Call point(int x, int y) { return {Kind::Point, x, y}; }
Call colour(Uint8 r, Uint8 g, Uint8 b, Uint8 a) { return {Kind::Colour, 0, 0, 0, 0, SDL_Color{r, g, b, a}}; }
Call blend(SDL_BlendMode mode) { return {Kind::BlendMode, 0, 0, 0, 0, SDL_Color{}, mode}; }

}  // namespace recorder

extern "C" {
// With the linker's --wrap option, __real_ names reach SDL's own functions while calls to the SDL
// names land in the __wrap_ functions.
int __real_SDL_RenderDrawPoint(SDL_Renderer *r, int x, int y);
int __real_SDL_RenderDrawLine(SDL_Renderer *r, int x1, int y1, int x2, int y2);
int __real_SDL_SetRenderDrawColor(SDL_Renderer *r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer *r, SDL_BlendMode mode);
void __real_SDL_Delay(Uint32 ms);

// Each wrapper records first and then forwards, so the window is still drawn and pixel tests see
// the result.
int __wrap_SDL_RenderDrawPoint(SDL_Renderer *r, int x, int y) {
  recorder::note(recorder::point(x, y));
  return __real_SDL_RenderDrawPoint(r, x, y);
}

int __wrap_SDL_RenderDrawLine(SDL_Renderer *r, int x1, int y1, int x2, int y2) {
  recorder::note(recorder::line(x1, y1, x2, y2));
  return __real_SDL_RenderDrawLine(r, x1, y1, x2, y2);
}

int __wrap_SDL_SetRenderDrawColor(SDL_Renderer *r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
  recorder::note(recorder::colour(cr, cg, cb, ca));
  return __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}

int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer *r, SDL_BlendMode mode) {
  recorder::note(recorder::blend(mode));
  return __real_SDL_SetRenderDrawBlendMode(r, mode);
}

void __wrap_SDL_Delay(Uint32 ms) {
  // The delay is stored in x1, which PrintTo prints for Kind::Delay.
  recorder::note({recorder::Kind::Delay, static_cast<int>(ms)});
  __real_SDL_Delay(ms);
}
}
