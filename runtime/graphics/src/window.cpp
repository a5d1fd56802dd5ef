// window.cpp - the graphics state, and opening and closing the one window.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arscii/arscii.h"
#include "arscii/graphics_sdl.h"
#include "image.hpp"
#include "messages.hpp"
#include "music.hpp"
#include "text_lines.hpp"

extern "C" {
SDL_Window *window;
SDL_Renderer *renderer;
SDL_Color m_backgroundColor;
SDL_Color m_currentColor;
uint8_t m_quit;
uint32_t frameTime;
int32_t m_width, m_height;
uint8_t key[10];
uint8_t oldKey[10];
}

namespace {

// Every subsystem but the sensors.
constexpr Uint32 kSubsystems = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC |
                               SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
static_assert(kSubsystems == 0x7231 && kSubsystems == (SDL_INIT_EVERYTHING & ~SDL_INIT_SENSOR));
constexpr Uint32 kRendererFlags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;

[[noreturn]] void fail(graphics::Message message) {
  graphics::say(message, nullptr, SDL_GetError());
  std::fflush(stdout);
  SDL_Quit();
  std::exit(1);
}

void destroy_window() {
  // Cached images and kept text lines are textures of this renderer: they go with it.
  graphics::drop_image_textures();
  graphics::forget_finished_lines();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
}

// With no display to use (no DISPLAY) SDL falls back, without a word, to a driver that draws into memory: the
// program would run on with no window to see. Said once the window is open, unless the user chose the driver.
void say_if_nothing_is_shown() {
  const char *driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return;
  if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
    graphics::say(graphics::Message::kDrawnInMemory, nullptr);
}

}  // namespace

extern "C" void g_init(const char *title, int32_t width, int32_t height) {
  if (SDL_Init(kSubsystems) < 0) fail(graphics::Message::kSdlInitFailed);
  frameTime = SDL_GetTicks();
  const char *display_title = getArscii(title);
  const bool first = window == nullptr;
  if (!first) destroy_window();
  window =
      SDL_CreateWindow(display_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) fail(graphics::Message::kWindowFailed);
  if (first) say_if_nothing_is_shown();
  // The software renderer's frames reach the screen as they are. Left to itself SDL would put a GL texture
  // behind them, destroying the window just shown and making another, so the window a program (or a test,
  // or a window manager) first sees would vanish. SDL_FRAMEBUFFER_ACCELERATION set by the user still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer = SDL_CreateRenderer(window, -1, kRendererFlags);  // a failure leaves it null; SDL then refuses every call
  m_width = width;
  m_height = height;
  m_quit = 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  g_initKeyArray();
}

// SDL_Quit ends the sound device too: the mixer's output is closed first, with the music playing on it, so that
// SDL2_mixer does not count itself open on a device that is gone (music loaded after would play into nothing).
extern "C" void g_quit(void) {
  destroy_window();
  graphics::end_sound_output();
  SDL_Quit();
}

// Nothing reads the array: SDL keeps it current by itself, and g_keyb_input_update asks for it afresh.
extern "C" void g_initKeyArray(void) {
  int count = 0;
  SDL_GetKeyboardState(&count);
}

extern "C" void g_help(void) {}
