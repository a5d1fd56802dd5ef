// text.cpp - Arabic text measured with draw_text_size: a score line that counts the frames, right-aligned as Arabic
// reads, and one word centred in three sizes and colours.
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

#include <cstring>

namespace {

constexpr auto kTitle = arscii::encode(u8"نصوص عربية");
constexpr auto kScore = arscii::encode(u8"النقاط: ");
constexpr auto kWord = arscii::encode(u8"أهلا وسهلا");
constexpr int kWidth = 480, kHeight = 320, kMargin = 20;

struct Style {
  int size, red, green, blue;
};
constexpr Style kStyles[] = {{18, 190, 40, 40}, {28, 30, 130, 50}, {44, 40, 70, 190}};

bool window_open() {
  Event event;
  while (events_poll(&event))
    if (event.type == events_type_quit()) return false;
  return true;
}

}  // namespace

int main() {
  draw_init(kTitle, kWidth, kHeight);
  for (int score = 0; window_open(); ++score) {
    draw_set_background_color(250, 248, 240, 255);
    draw_clear();

    // A number becomes text with itoa_x: its digits are the letter code's digits, shown Arabic-Indic.
    char digits[34], line[64];
    std::strcpy(line, kScore);
    std::strcat(line, itoa_x(score, digits, 10));
    draw_set_color(20, 20, 20, 255);
    // The line's box is w wide: drawn at the right margin less w, it ends there whatever the number's width.
    // (x, y) is the top-left corner of the box, y counted down.
    int32_t w = 0, h = 0;
    draw_text_size(line, 24, &w, &h);
    draw_text(line, kWidth - kMargin - w, 16, 24, 0, 0);

    int y = 90;
    for (const Style &style : kStyles) {
      draw_set_color(style.red, style.green, style.blue, 255);
      draw_text_size(kWord, style.size, &w, &h);
      draw_text(kWord, (kWidth - w) / 2, y, style.size, 0, 0);  // centred
      y += 2 * style.size;
    }
    draw_display();
    graphics_flip();  // about 60 frames a second
  }
  draw_quit();
  return 0;
}
