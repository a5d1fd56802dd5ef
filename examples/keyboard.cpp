// keyboard.cpp - the keyboard: the arrow keys move a square, one step for each key press (held keys repeat).
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

#include <cstring>

namespace {

constexpr auto kTitle = arscii::encode(u8"لوحة المفاتيح");
constexpr int kWidth = 480, kHeight = 320, kSide = 40, kStep = 20;

// A key-down event holds SDL's keyboard record: after the type come the time, the window and four bytes of
// state, then the key's scancode, a 32-bit number.
int32_t scancode_of(const Event &event) {
  int32_t scancode;
  std::memcpy(&scancode, event.body + 12, sizeof scancode);
  return scancode;
}

struct Move {
  int32_t scancode, dx, dy;
};
constexpr Move kMoves[] = {{79, kStep, 0}, {80, -kStep, 0}, {81, 0, kStep}, {82, 0, -kStep}};  // right left down up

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
        if (scancode_of(event) == move.scancode) {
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
