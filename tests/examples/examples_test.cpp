// examples_test.cpp - each example run headless for a few frames, checked for what it promises on screen.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_mixer.h>

#include "example_driver.hpp"

int text_example();
int shapes_example();
int mouse_example();
int keyboard_example();
int image_example();
int music_example();
int game_example();

namespace examples_test {
namespace {

constexpr uint32_t rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

struct Spot {
  int x, y;  // device coordinates
};

// The score line counts the frames, right-aligned at the margin however wide its number grows; the word is drawn
// in three sizes, each in its own colour, top to bottom, each centred.
TEST(Examples, TextCountsTheScoreAndDrawsThreeSizes) {
  constexpr int kWidth = 480, kRightMargin = kWidth - 20, kSlack = 3;
  constexpr uint32_t kScoreInk = rgb(20, 20, 20);
  Frame first;
  ASSERT_TRUE(run_example(text_example, [&](const Frame &frame) {
    if (frame.number == 0) first = frame;
    int left = 0;
    const int columns = frame.columns_of(kScoreInk, &left);
    EXPECT_GT(columns, 0);
    EXPECT_NEAR(left + columns, kRightMargin, kSlack) << "frame " << frame.number << ": the score line's right end";
    if (frame.number < 12) return true;  // from frame 10 the number has two digits
    EXPECT_GT(columns, first.columns_of(kScoreInk, nullptr)) << "the score line did not grow leftwards";
    EXPECT_TRUE(frame.differs_in(first, 0, 60)) << "the score line did not change";
    EXPECT_FALSE(frame.differs_in(first, 60, frame.height)) << "the rest of the picture changed";
    int last_top = 60, last_rows = 0;
    for (const uint32_t colour : {rgb(190, 40, 40), rgb(30, 130, 50), rgb(40, 70, 190)}) {
      int top = 0;
      const int rows = frame.rows_of(colour, &top);
      EXPECT_GT(rows, last_rows) << std::hex << colour << ": each size is bigger than the one before";
      EXPECT_GT(top, last_top) << std::hex << colour << ": each line is below the one before";
      int word_left = 0;
      const int word_columns = frame.columns_of(colour, &word_left);
      EXPECT_NEAR(word_left, kWidth - (word_left + word_columns), 2 * kSlack) << std::hex << colour << ": centred";
      last_top = top;
      last_rows = rows;
    }
    return false;
  }));
}

// The text example's frame 12 (a two-digit score) is, pixel for pixel, the picture the Linux build drew and keeps
// in text_frame_12.png. Windows draws with the very font files Linux does (Noto Sans Arabic shipped beside the
// programs; the tests' Wine prefix holds DejaVu Sans as its Arial), so the shaping, the placement and the glyphs'
// edges must come out the same. A frame that differs is saved in the working folder, to look at.
TEST(Examples, TextFrameIsThePictureTheLinuxBuildDrew) {
  constexpr int kFrame = 12;
  Frame expected;
  EXPECT_TRUE(expected.read_png(ARSCII_EXAMPLE_PICTURES "/text_frame_12.png")) << IMG_GetError();
  ASSERT_TRUE(run_example(text_example, [&](const Frame &frame) {
    if (frame.number < kFrame) return true;
    EXPECT_EQ(frame.width, expected.width);
    EXPECT_EQ(frame.height, expected.height);
    if (frame.pixels != expected.pixels) {
      int wrong = 0;
      for (size_t i = 0; i < frame.pixels.size() && i < expected.pixels.size(); ++i)
        if (frame.pixels[i] != expected.pixels[i] && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << i % frame.width << ", " << i / frame.width << ") is " << std::hex
                        << frame.pixels[i] << ", expected " << expected.pixels[i];
      ADD_FAILURE() << wrong << " pixels differ; the frame drawn is in text_frame_12_drawn.png ("
                    << (frame.write_png("text_frame_12_drawn.png") ? "saved" : "not saved") << ")";
    }
    return false;
  }));
}

// Each shape sits where its coordinates say: rectangles counted from the top, the others from the bottom.
TEST(Examples, ShapesSitWhereTheirCoordinatesSay) {
  constexpr int kHeight = 320;
  const struct {
    const char *shape;
    Spot at;
    uint32_t colour;
  } kCases[] = {
      {"filled rectangle", {80, 60}, rgb(220, 60, 50)},
      {"filled circle", {240, kHeight - 1 - 250}, rgb(40, 120, 220)},
      {"filled triangle", {400, kHeight - 1 - 233}, rgb(40, 170, 80)},
      {"filled hexagon", {80, kHeight - 1 - 90}, rgb(230, 160, 30)},
      {"filled ellipse", {240, kHeight - 1 - 80}, rgb(120, 60, 170)},
      {"background", {300, 300}, rgb(245, 245, 245)},
  };
  ASSERT_TRUE(run_example(shapes_example, [&](const Frame &frame) {
    for (const auto &c : kCases) EXPECT_EQ(frame.at(c.at.x, c.at.y), c.colour) << c.shape;
    return false;
  }));
}

// The disc sits under the pointer wherever it goes and leaves no trace behind; each click gives the next colour.
TEST(Examples, MouseDiscFollowsThePointerAndClicksChangeItsColour) {
  constexpr Spot kPath[] = {{100, 80}, {400, 250}, {240, 160}, {30, 290}};
  constexpr int kMoves = 4;
  constexpr uint32_t kBackground = rgb(250, 250, 250);
  const uint32_t kColours[] = {rgb(230, 80, 40), rgb(40, 140, 230), rgb(60, 180, 90), rgb(230, 80, 40)};
  ASSERT_TRUE(run_example(mouse_example, [&](const Frame &frame) {
    const int n = frame.number;  // frame n shows the input given at frame n - 1
    if (n >= 1 && n <= kMoves) {
      EXPECT_EQ(frame.at(kPath[n - 1].x, kPath[n - 1].y), kColours[0]) << "after move " << n;
      if (n >= 2) {
        EXPECT_EQ(frame.at(kPath[n - 2].x, kPath[n - 2].y), kBackground) << "after move " << n;
      }
    }
    if (n > kMoves) {
      EXPECT_EQ(frame.at(kPath[kMoves - 1].x, kPath[kMoves - 1].y), kColours[n - kMoves]) << n;
    }
    if (n < kMoves) move_pointer(kPath[n].x, kPath[n].y);
    if (n >= kMoves && n < kMoves + 3) click(1);
    return n < kMoves + 3;
  }));
}

// Each arrow key press moves the square one step of 20 pixels; leaving the window brings it in at the other side.
TEST(Examples, KeyboardArrowsMoveTheSquare) {
  constexpr int kRight = 79, kLeft = 80, kUp = 82;
  const struct {
    std::vector<int> keys;
    Spot corner;  // the square's top-left corner afterwards
  } kSteps[] = {
      {{kRight, kRight, kRight}, {280, 140}},
      {{kUp, kUp, kLeft}, {260, 100}},
      {std::vector<int>(14, kLeft), {460, 100}},
  };
  constexpr uint32_t kSquare = rgb(210, 50, 90);
  ASSERT_TRUE(run_example(keyboard_example, [&](const Frame &frame) {
    const size_t n = frame.number;
    if (n == 0) {
      EXPECT_EQ(frame.at(240, 160), kSquare) << "the square starts in the middle";
    }
    if (n >= 1) {
      const Spot corner = kSteps[n - 1].corner;
      EXPECT_EQ(frame.at(corner.x + 5, corner.y + 5), kSquare) << "after step " << n;
      EXPECT_NE(frame.at(corner.x + 5, corner.y - 5), kSquare) << "after step " << n;
    }
    if (n == std::size(kSteps)) return false;
    for (const int key : kSteps[n].keys) press_key(key);
    return true;
  }));
}

// The ship is drawn scaled into each rectangle, its transparent ground letting the sky through; the big one sails.
TEST(Examples, ImageIsScaledIntoEachRectangle) {
  constexpr uint32_t kHull = rgb(0x8b, 0x4a, 0x1c), kSail = rgb(0xf4, 0xf4, 0xf4), kSky = rgb(150, 200, 240);
  const struct {
    int frame;
    int x, y, size;  // the rectangle
  } kShips[] = {{0, 20, 40, 32}, {0, 80, 24, 64}, {100, 72, 100, 128}};
  ASSERT_TRUE(run_example(image_example, [&](const Frame &frame) {
    for (const auto &ship : kShips) {
      if (ship.frame != frame.number) continue;
      const auto at = [&](int x, int y) { return frame.at(ship.x + x * ship.size / 64, ship.y + y * ship.size / 64); };
      EXPECT_EQ(at(32, 48), kHull) << ship.size;  // points of the 64-pixel picture, scaled
      EXPECT_EQ(at(48, 34), kSail) << ship.size;
      EXPECT_EQ(at(2, 2), kSky) << ship.size;
    }
    if (frame.number == 0) {
      EXPECT_EQ(frame.at(72 + 64, 100 + 96), kSky) << "the big ship starts outside";
    }
    return frame.number < 100;
  }));
}

// With a sound device (SDL's dummy one, headless) the tune plays, the line says so and the bars move.
TEST(Examples, MusicPlaysAndTheBarsMove) {
  constexpr uint32_t kPlaying = rgb(90, 220, 120), kSilent = rgb(230, 80, 70);
  Frame first;
  ASSERT_TRUE(run_example(music_example, [&](const Frame &frame) {
    if (frame.number == 0) first = frame;
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_GT(frame.rows_of(kPlaying, nullptr), 0);
    EXPECT_EQ(frame.rows_of(kSilent, nullptr), 0);
    if (frame.number < 5) return true;
    EXPECT_TRUE(frame.differs_in(first, 80, frame.height)) << "the bars did not move";
    return false;
  }));
}

// The ship is under the pointer; a star falling onto it changes the score line, stars it misses do not.
TEST(Examples, GameShipFollowsThePointerAndCatchesStars) {
  constexpr int kShipTop = 360 - 64 - 8;
  constexpr uint32_t kHull = rgb(0x8b, 0x4a, 0x1c), kScoreInk = rgb(240, 240, 240);
  const struct {
    int pointer_x, frames;
    bool scores;
  } kCases[] = {{80, 120, true}, {470, 300, false}};  // stars fall at x 80, 160, 240, 320 and 400
  for (const auto &c : kCases) {
    Frame first;
    ASSERT_TRUE(run_example(game_example, [&](const Frame &frame) {
      if (frame.number == 0) {
        move_pointer(c.pointer_x, kShipTop + 32);
        return true;
      }
      EXPECT_EQ(frame.at(c.pointer_x, kShipTop + 48), kHull) << c.pointer_x;
      if (frame.number == 1) first = frame;
      if (frame.number < c.frames) return true;
      bool same = true;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < frame.width; ++x) same &= (frame.at(x, y) == kScoreInk) == (first.at(x, y) == kScoreInk);
      EXPECT_EQ(!same, c.scores) << "pointer at " << c.pointer_x;
      return false;
    }));
  }
}

}  // namespace
}  // namespace examples_test
