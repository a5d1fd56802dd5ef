// headless.cpp - SDL without a display, a sound device or a session bus, for the tests and benchmarks
// declared HEADLESS. Set before main; a value the caller already gave wins.
#include <cstdlib>

#include "environment.hpp"

namespace {

constexpr const char *kHeadless[][2] = {
    {"SDL_VIDEODRIVER", "offscreen"},
    // The software renderer draws straight into the offscreen window's memory; with acceleration SDL
    // would load a GL driver to back the window, which leaks when unloaded and fails the sanitizer runs.
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
    {"SDL_AUDIODRIVER", "dummy"},
    {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},  // SDL's session-bus link leaks under the sanitizers
};

const bool kHeadlessSet = [] {
  for (const auto &[name, value] : kHeadless) {
    if (std::getenv(name) == nullptr) testing_support::set_environment(name, value);
  }
  return true;
}();

}  // namespace
