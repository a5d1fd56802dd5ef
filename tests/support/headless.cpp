// headless.cpp - SDL without a display, a sound device or a session bus, for the tests and benchmarks
// declared HEADLESS. Set before main; a value the caller already gave wins.
#include <cstdlib>
#include <string>

namespace {

// Each a whole NAME=value setting, as putenv (which both systems have) takes it; POSIX keeps the very text.
char kHeadless[][48] = {
    "SDL_VIDEODRIVER=offscreen",
    // The software renderer draws straight into the offscreen window's memory; with acceleration SDL
    // would load a GL driver to back the window, which leaks when unloaded and fails the sanitizer runs.
    "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy",
    "DBUS_SESSION_BUS_ADDRESS=disabled:",  // SDL's session-bus link leaks under the sanitizers
};

const bool kHeadlessSet = [] {
  for (char *setting : kHeadless) {
    const std::string name(setting, std::string(setting).find('='));
    if (std::getenv(name.c_str()) == nullptr) putenv(setting);
  }
  return true;
}();

}  // namespace
