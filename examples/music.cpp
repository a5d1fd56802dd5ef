// music.cpp - music: a sound file played in a loop, and bars that move while it plays.
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

namespace {

constexpr auto kTitle = arscii::encode(u8"موسيقى");
constexpr auto kPlaying = arscii::encode(u8"الموسيقى تعمل");
constexpr auto kSilent = arscii::encode(u8"لا صوت");
constexpr const char *kTune = ARSCII_EXAMPLE_ASSETS "/tune.wav";  // a path, byte for byte
constexpr int kBars = 12;

bool window_open() {
  Event event;
  while (events_poll(&event))
    if (event.type == events_type_quit()) return false;
  return true;
}

}  // namespace

int main() {
  draw_init(kTitle, 480, 320);
  // sound_load opens the sound device; with none (a server, a container) it fails and returns 0.
  // SDL_AUDIODRIVER=dummy gives a device that plays into nothing.
  const bool playing = sound_load(kTune) == 1 && sound_play() == 1;
  for (int frame = 0; window_open(); ++frame) {
    draw_set_background_color(30, 30, 40, 255);
    draw_clear();
    if (playing) {
      draw_set_color(90, 220, 120, 255);
      draw_text(kPlaying, 24, 24, 28, 0, 0);
      for (int bar = 0; bar < kBars; ++bar) {
        const int height = 20 + (bar * 37 + frame * 3) % 140;  // each bar stands on the row 300
        draw_filled_rectangle(24 + bar * 36, 300 - height, 28, height);
      }
    } else {
      draw_set_color(230, 80, 70, 255);
      draw_text(kSilent, 24, 24, 28, 0, 0);
    }
    draw_display();
    graphics_flip();
  }
  sound_quit();
  draw_quit();
  return 0;
}
