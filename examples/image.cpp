// image.cpp - an image: one PNG file drawn at three sizes, the biggest sailing across the window.
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

#include <cstdio>

namespace {

constexpr auto kTitle = arscii::encode(u8"صورة");
// A path goes to the file system as it is, byte for byte: it is not letter code.
constexpr const char *kShip = ARSCII_EXAMPLE_ASSETS "/ship.png";
constexpr int kWidth = 480, kHeight = 320;

bool window_open() {
  Event event;
  while (events_poll(&event))
    if (event.type == events_type_quit()) return false;
  return true;
}

}  // namespace

int main() {
  draw_init(kTitle, kWidth, kHeight);
  for (int frame = 0; window_open(); ++frame) {
    draw_set_background_color(150, 200, 240, 255);
    draw_clear();
    draw_set_color(30, 90, 160, 255);
    draw_filled_rectangle(0, 200, kWidth, kHeight - 200);  // the sea

    // The image is scaled into the rectangle (x, y, width, height), y counted down; the file is read once.
    if (draw_image(kShip, 20, 40, 32, 32) != 0) {
      std::fprintf(stderr, "cannot draw %s\n", kShip);
      break;
    }
    draw_image(kShip, 80, 24, 64, 64);
    draw_image(kShip, (frame * 2) % (kWidth + 128) - 128, 100, 128, 128);

    draw_display();
    graphics_flip();
  }
  draw_quit();
  return 0;
}
