// outline_test.cpp - lines, rectangles, polygons, grids and points: the y flip, extents and call order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "coordinates.hpp"
#include "recorder.hpp"
#include "window_fixture.hpp"

bool operator==(Point p, Point q) { return p.x == q.x && p.y == q.y; }

namespace {

using recorder::line;
using Lines = std::vector<recorder::Call>;

constexpr int flip(int y) { return kHeight - 1 - y; }

// The SDL lines a drawing call makes, in order.
template <typename Draw>
Lines lines_of(Draw draw) {
  recorder::start();
  draw();
  return recorder::only(recorder::stop(), recorder::Kind::Line);
}

// The y-up line (x1, y1)-(x2, y2) as SDL receives it.
recorder::Call up_line(int x1, int y1, int x2, int y2) { return line(x1, flip(y1), x2, flip(y2)); }

using OutlineTest = WindowTest;

TEST_F(OutlineTest, LinesFlipYAndPointsDoNot) {
  g_line(0, 0, 799, 0);
  g_point(0, 0);
  PixelSet expected{{0, 0}};
  for (int x = 0; x < 800; ++x) expected.insert({x, 599});
  EXPECT_EQ(lit_pixels(), expected);
}

TEST_F(OutlineTest, PointArraysAreDeviceCoordinates) {
  const Point points[] = {{1, 2}, {3, 4}, {799, 599}};
  g_points(points, 3);
  g_points(points, -1);
  EXPECT_EQ(lit_pixels(), (PixelSet{{1, 2}, {3, 4}, {799, 599}}));
}

TEST_F(OutlineTest, RectanglesTakeTheDeviceTopLeftCorner) {
  g_rectangle(10, 20, 30, 40);
  PixelSet outline;
  for (int x = 10; x <= 39; ++x) outline.insert({x, 20}), outline.insert({x, 59});
  for (int y = 20; y <= 59; ++y) outline.insert({10, y}), outline.insert({39, y});
  EXPECT_EQ(lit_pixels(), outline);

  wipe();
  draw_filled_rectangle(700, 590, 5, 20);
  PixelSet filled;
  for (int x = 700; x < 705; ++x)
    for (int y = 590; y < 600; ++y) filled.insert({x, y});
  EXPECT_EQ(lit_pixels(), filled);
}

TEST_F(OutlineTest, TrianglesDrawTheirEdgesInOrder) {
  EXPECT_EQ(lines_of([] { g_triangle(1, 2, 30, 4, 5, 60); }),
            (Lines{up_line(1, 2, 30, 4), up_line(30, 4, 5, 60), up_line(5, 60, 1, 2)}));
}

TEST_F(OutlineTest, PolygonsCloseOnTheFirstPoint) {
  const Point points[] = {{10, 10}, {50, 10}, {30, 40}};
  EXPECT_EQ(lines_of([&] { g_polygon(points, 3); }),
            (Lines{up_line(10, 10, 50, 10), up_line(50, 10, 30, 40), up_line(30, 40, 10, 10)}));
  EXPECT_EQ(lines_of([&] { g_polygon(points, 1); }), (Lines{up_line(10, 10, 10, 10)}));
  EXPECT_EQ(lines_of([&] { g_polygon(points, 2); }), (Lines{up_line(10, 10, 50, 10), up_line(50, 10, 10, 10)}));
  EXPECT_TRUE(lines_of([&] { g_polygon(points, 0); }).empty());
}

// A negative count from a program arrives as a huge unsigned one; nothing past the array may be read
// (the sanitizer build would see it).
TEST_F(OutlineTest, PolygonsWithANegativeCountReadNothing) {
  const Point points[] = {{10, 10}, {50, 10}};
  EXPECT_TRUE(lines_of([&] { g_polygon(points, static_cast<uint32_t>(-1)); }).empty());
  EXPECT_TRUE(lines_of([&] { g_polygon(points, 0x80000000u); }).empty());
}

struct GridCase {
  int x1, y1, x2, y2, cols, rows;
  std::vector<int> columns, rows_at;
};

// The spacing is single precision: 100 / 3 is 33.333332, so three steps fall short of 100.
TEST_F(OutlineTest, GridLinesLieAtTheSinglePrecisionSpacing) {
  const GridCase cases[] = {
      {0,
       0,
       99,
       99,
       10,
       10,
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {0, 0, 99, 0, 3, 1, {0, 33, 66, 99}, {0, 1}},
      {0, 0, 799, 0, 3, 1, {0, 266, 533, 799}, {0, 1}},
      {10, 0, 109, 0, 4, 1, {10, 35, 60, 85, 110}, {0, 1}},
      {0, 0, 99, 99, -1, -2, {}, {}},
  };
  for (const GridCase &c : cases) {
    Lines expected;
    for (int x : c.columns) expected.push_back(up_line(x, c.y1, x, c.y2));
    for (int y : c.rows_at) expected.push_back(up_line(c.x1, y, c.x2, y));
    EXPECT_EQ(lines_of([&] { g_grid(c.x1, c.y1, c.x2, c.y2, c.cols, c.rows); }), expected)
        << "grid " << c.cols << " x " << c.rows << " from x " << c.x1 << " to " << c.x2;
  }
}

TEST_F(OutlineTest, GridsWithoutCellsDrawNothingVisible) {
  g_grid(0, 0, 99, 99, 0, 0);
  EXPECT_TRUE(lit_pixels().empty());
}

// INT_MAX columns over 100 pixels put a line on every column from 0 to 100, each about 21 million times:
// each column is drawn at most 256 times and the pixels are those of every line. Lines that fall
// outside the window are not drawn at all.
TEST_F(OutlineTest, GridsOfBillionsOfLinesDrawOnlyWhatTheWindowShows) {
  g_grid(0, 0, 99, 99, INT32_MAX, 0);
  EXPECT_EQ(lit_pixels(), rows_of(
                              0, 100, [](int) { return 0; }, [](int) { return 100; }));
  wipe();
  const Lines across = lines_of([] { g_grid(0, 0, 799, 99, 1, INT32_MAX); });
  EXPECT_LE(across.size(), 1 + 101 * 256u);  // one column (the second is at x = 800), rows 0 to 100
  EXPECT_EQ(lit_pixels(), rows_of(
                              0, 101, [](int) { return 0; }, [](int) { return 799; }));
  wipe();
  EXPECT_TRUE(lines_of([] { g_grid(-2000000000, 1000000, 2000000000, 2000000000, INT32_MAX, INT32_MAX); }).empty());
}

// Half-transparent lines blend each time they are drawn; past 255 repeats a pixel no longer changes, so the
// capped grid leaves the same pixels as drawing every line. Reference: the same lines drawn one by one.
TEST_F(OutlineTest, RepeatedGridLinesBlendAsIfAllWereDrawn) {
  for (auto mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD}) {
    wipe();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 40, 90, 200, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, 250, 10, 30, 7);
    g_grid(0, 0, 0, 99, 1000, -1);  // 1000 lines at x = 0, then one at x = 1
    for (int i = 0; i < 1000; ++i) g_line(2, 0, 2, 99);
    g_line(3, 0, 3, 99);
    for (int y : {0, 50, 99}) {
      EXPECT_EQ(pixel_at(0, flip(y)), pixel_at(2, flip(y))) << "mode " << mode << ", y " << y;
      EXPECT_EQ(pixel_at(1, flip(y)), pixel_at(3, flip(y))) << "mode " << mode << ", y " << y;
    }
  }
}

TEST_F(OutlineTest, RegularPolygonsFollowTheAngleRule) {
  EXPECT_EQ(lines_of([] { draw_regular_polygon(100, 100, 50, 4); }),
            (Lines{up_line(150, 100, 100, 149), up_line(100, 149, 50, 100), up_line(50, 100, 99, 50),
                   up_line(99, 50, 149, 99)}));
  const int hexagon[][2] = {{150, 100}, {125, 143}, {75, 143}, {50, 100}, {74, 56}, {124, 56}, {149, 99}};
  Lines expected;
  for (int k = 0; k < 6; ++k)
    expected.push_back(up_line(hexagon[k][0], hexagon[k][1], hexagon[k + 1][0], hexagon[k + 1][1]));
  EXPECT_EQ(lines_of([] { draw_regular_polygon(100, 100, 50, 6); }), expected);
  EXPECT_TRUE(lines_of([] { draw_regular_polygon(100, 100, 50, 2); }).empty());
  EXPECT_TRUE(lines_of([] { draw_regular_polygon(100, 100, 50, 0); }).empty());
}

// The frame's every pixel, to compare two ways of drawing.
std::vector<Uint32> frame() {
  std::vector<Uint32> pixels(static_cast<size_t>(kWidth) * kHeight);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
  return pixels;
}

// Polygons of many sides skip the edges beyond the window and draw a pixel shared by many vertices at most
// 256 times; the frame is the one every edge drawn in turn gives, half-transparent lines included.
TEST_F(OutlineTest, RegularPolygonsOfManySidesDrawTheFrameOfEveryEdge) {
  const struct {
    int32_t cx, cy;
    uint32_t radius, sides;
  } cases[] = {{400, 300, 100, 300000}, {400, -5000, 5300, 300000}, {-100, 300, 150, 70000}, {400, 300, 0, 1000}};
  for (const auto &c : cases) {
    for (uint8_t alpha : {255, 9}) {
      wipe();
      g_color(250, 120, 10, alpha);
      draw_regular_polygon(c.cx, c.cy, c.radius, c.sides);
      const std::vector<Uint32> drawn = frame();
      wipe();
      g_color(250, 120, 10, alpha);
      for (uint32_t k = 0; k < c.sides; ++k) {
        const Point a = graphics::regular_polygon_vertex(c.cx, c.cy, c.radius, k, c.sides);
        const Point b = graphics::regular_polygon_vertex(c.cx, c.cy, c.radius, k + 1, c.sides);
        g_line(a.x, a.y, b.x, b.y);
      }
      EXPECT_TRUE(drawn == frame()) << c.cx << ", " << c.cy << " radius " << c.radius << " alpha " << int{alpha};
    }
  }
}

// INT32_MAX sides: every lit pixel lies on the circle, which reaches its four extremes, and about as many
// pixels are lit as the circle's outline has.
TEST_F(OutlineTest, RegularPolygonsOfBillionsOfSidesAreCircles) {
  draw_regular_polygon(400, 300, 100, INT32_MAX);
  const PixelSet lit = lit_pixels();
  int right = 0, left = kWidth, up = 0, down = kHeight;
  for (const auto &[x, y] : lit) {
    const double d = std::hypot(x - 400, flip(y) - 300);
    EXPECT_TRUE(d > 98.5 && d < 101.5) << x << ", " << y;
    right = std::max(right, x), left = std::min(left, x), up = std::max(up, flip(y)), down = std::min(down, flip(y));
  }
  EXPECT_GE(right, 499);
  EXPECT_LE(left, 301);
  EXPECT_GE(up, 399);
  EXPECT_LE(down, 201);
  EXPECT_GT(lit.size(), 500u);
}

// A negative count of sides is fewer than 3 too: -1 would otherwise be 4294967295 sides, minutes of lines.
TEST_F(OutlineTest, RegularPolygonsWithANegativeCountDrawNothing) {
  for (int32_t sides : {-1, -3, INT32_MIN})
    EXPECT_TRUE(lines_of([=] { draw_regular_polygon(100, 100, 50, static_cast<uint32_t>(sides)); }).empty()) << sides;
}

// A negative radius reads as almost 2^32: the vertices are held to the int range instead of being undefined,
// and the edges, far outside the window, are not handed to SDL at all.
TEST_F(OutlineTest, RegularPolygonsBeyondTheIntRangeAreClampedAndUnseen) {
  EXPECT_EQ(graphics::regular_polygon_vertex(100, 100, static_cast<uint32_t>(-50), 0, 4), (Point{INT32_MAX, 100}));
  EXPECT_EQ(graphics::regular_polygon_vertex(100, 100, static_cast<uint32_t>(-50), 2, 4).x, INT32_MIN);
  EXPECT_TRUE(lines_of([] { draw_regular_polygon(400, 300, static_cast<uint32_t>(-50), 6); }).empty());
  EXPECT_TRUE(lit_pixels().empty());
}

// Lines within 65536 pixels of the origin reach SDL untouched; farther ones are cut to the viewport (with a
// few pixels of room), and left out when nothing of them is inside.
TEST_F(OutlineTest, FarLinesAreCutToTheViewport) {
  EXPECT_EQ(lines_of([] { g_line(-65536, 10, 65536, 10); }), (Lines{up_line(-65536, 10, 65536, 10)}));
  EXPECT_EQ(lines_of([] { g_line(-5000000, 10, 5000000, 10); }), (Lines{up_line(-4, 10, 804, 10)}));
  EXPECT_EQ(lines_of([] { g_line(400, -2000000000, 400, 2000000000); }), (Lines{line(400, 604, 400, -4)}));
  EXPECT_EQ(lines_of([] { g_line(-2000000000, -2000000000, 2000000000, 2000000000); }),
            (Lines{line(-4, 603, 603, -4)}));
  EXPECT_TRUE(lines_of([] {
                g_line(-10, 5, -2000000000, 5);
                g_line(0, 700, 5000000, 2000000000);
                g_line(-2000000000, 1000, 0, 2000000000);
              }).empty());
}

TEST_F(OutlineTest, PutPixelDrawsInItsOwnColourAndRestoresTheCurrentOne) {
  g_color(255, 0, 0, 255);
  g_backgroundColor(0, 0, 9, 255);  // the renderer now holds another colour
  g_put_pixel(5, 5, 256, 511, 0, 255);
  EXPECT_EQ(pixel_at(5, flip(5)), 0x00FF00u);
  EXPECT_EQ(g_getColor(), 0xFF0000FFu);
  g_line(10, 10, 12, 10);
  EXPECT_EQ(pixel_at(11, flip(10)), 0xFF0000u) << "lines after g_put_pixel are in the current colour";
}

}  // namespace
