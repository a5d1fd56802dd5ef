// mouse.cpp - the mouse: a disc follows the pointer, and each click changes its colour.
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

namespace {

constexpr auto kTitle = arscii::encode(u8"الفأرة");
constexpr int kColours[][3] = {{230, 80, 40}, {40, 140, 230}, {60, 180, 90}};
constexpr int kColourCount = 3;

}  // namespace

int main() {
  draw_init(kTitle, 480, 320);
  int colour = 0;
  bool open = true;
  while (open) {
    Event event;
    while (events_poll(&event)) {
      if (event.type == events_type_quit()) open = false;
      if (event.type == events_type_mouse_button_down()) colour = (colour + 1) % kColourCount;
    }
    draw_set_background_color(250, 250, 250, 255);
    draw_clear();

    // The pointer comes in device coordinates (y down); the disc's centre is y-up, and g_inverseY turns one into
    // the other.
    int32_t x = 0, y = 0;
    getMouseCoord(&x, &y);
    draw_set_color(kColours[colour][0], kColours[colour][1], kColours[colour][2], 255);
    draw_filled_circle(x, g_inverseY(y), 24);
    draw_set_color(30, 30, 30, 255);
    draw_circle(x, g_inverseY(y), 24);

    draw_display();
    graphics_flip();
  }
  draw_quit();
  return 0;
}
