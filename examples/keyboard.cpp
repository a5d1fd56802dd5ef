// keyboard.cpp - the keyboard: the arrow keys move a square, one step for each key press (held keys repeat).
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

namespace {

constexpr auto kTitle = arscii::encode(u8"لوحة المفاتيح");
constexpr int kWidth = 480, kHeight = 320, kSide = 40, kStep = 20;

// events_key gives the key of a key event as SDL's keycode, named by the events_key_... constants.
struct Move {
  int32_t key, dx, dy;
};
constexpr Move kMoves[] = {{events_key_right, kStep, 0},
                           {events_key_left, -kStep, 0},
                           {events_key_down, 0, kStep},
                           {events_key_up, 0, -kStep}};

}  // namespace

int main() {
  draw_init(kTitle, kWidth, kHeight);
  int x = (kWidth - kSide) / 2, y = (kHeight - kSide) / 2;  // top-left corner, device coordinates
  bool open = true;
  while (open) {
    Event event;
    while (events_poll(&event)) {
      if (event.type == events_type_quit()) open = false;
      if (event.type != events_type_key_down()) continue;
      for (const Move &move : kMoves)
        if (events_key(&event) == move.key) {
          x = (x + move.dx + kWidth) % kWidth;  // leaving one side brings the square in at the other
          y = (y + move.dy + kHeight) % kHeight;
        }
    }
    draw_set_background_color(235, 240, 250, 255);
    draw_clear();
    draw_set_color(200, 200, 215, 255);
    draw_grid(0, 0, kWidth - 1, kHeight - 1, kWidth / kStep, kHeight / kStep);
    draw_set_color(210, 50, 90, 255);
    draw_filled_rectangle(x, y, kSide, kSide);
    draw_display();
    graphics_flip();
  }
  draw_quit();
  return 0;
}
