// game.cpp - a small game: catch the falling stars with the ship, which follows the mouse; music plays and the
// score is an Arabic line.
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

#include <cstring>

namespace {

constexpr auto kTitle = arscii::encode(u8"اجمع النجوم");
constexpr auto kScore = arscii::encode(u8"النقاط: ");
constexpr const char *kShip = ARSCII_EXAMPLE_ASSETS "/ship.png";  // paths go to the file system byte for byte
constexpr const char *kTune = ARSCII_EXAMPLE_ASSETS "/tune.wav";
constexpr int kWidth = 480, kHeight = 360;
constexpr int kShipSize = 64, kShipTop = kHeight - kShipSize - 8;  // device coordinates
constexpr int kStarRadius = 10, kFall = 4;
constexpr int kColumns[] = {80, 240, 400, 160, 320};  // where the stars fall, in turn
constexpr int kColumnCount = 5, kStarCount = 3;

struct Star {
  int column;  // index into kColumns
  int y;       // y-up: the top row is kHeight - 1
};

// A star starts again above the window, in the next column of the round.
void restart(Star &star) {
  star.column = (star.column + kStarCount) % kColumnCount;
  star.y = kHeight + kStarRadius;
}

bool caught(const Star &star, int ship_x) {
  const int dx = kColumns[star.column] - ship_x;
  const int ship_top_up = kHeight - 1 - kShipTop;  // the ship's top row, y-up
  return dx > -kShipSize / 2 && dx < kShipSize / 2 && star.y - kStarRadius <= ship_top_up;
}

// A six-pointed star: two filled triangles, one pointing up and one down (y-up, like every triangle).
void draw_star(int x, int y) {
  constexpr int kHalfWidth = kStarRadius * 87 / 100, kLow = kStarRadius / 2;
  draw_filled_triangle(x, y + kStarRadius, x - kHalfWidth, y - kLow, x + kHalfWidth, y - kLow);
  draw_filled_triangle(x, y - kStarRadius, x - kHalfWidth, y + kLow, x + kHalfWidth, y + kLow);
}

bool window_open() {
  Event event;
  while (events_poll(&event))
    if (event.type == events_type_quit()) return false;
  return true;
}

}  // namespace

int main() {
  draw_init(kTitle, kWidth, kHeight);
  if (sound_load(kTune) == 1) sound_play();  // the game plays on without a sound device
  Star stars[kStarCount];
  for (int i = 0; i < kStarCount; ++i) stars[i] = {i, kHeight + kStarRadius + i * kHeight / kStarCount};
  int score = 0;

  while (window_open()) {
    int32_t ship_x = 0, pointer_y = 0;
    getMouseCoord(&ship_x, &pointer_y);
    for (Star &star : stars) {
      star.y -= kFall;
      if (caught(star, ship_x)) {
        ++score;
        restart(star);
      } else if (star.y < -kStarRadius) {
        restart(star);
      }
    }

    draw_set_background_color(15, 20, 45, 255);
    draw_clear();
    draw_set_color(250, 210, 60, 255);
    for (const Star &star : stars) draw_star(kColumns[star.column], star.y);
    draw_image(kShip, ship_x - kShipSize / 2, kShipTop, kShipSize, kShipSize);

    char digits[34], line[64];
    std::strcpy(line, kScore);
    std::strcat(line, itoa_x(score, digits, 10));
    draw_set_color(240, 240, 240, 255);
    draw_text(line, 16, 12, 26, 0, 0);

    draw_display();
    graphics_flip();
  }
  sound_quit();
  draw_quit();
  return 0;
}
