// fill_test.cpp - filled triangles row by row and filled regular polygons.
#include <vector>

#include "coordinates.hpp"
#include "recorder.hpp"
#include "window_fixture.hpp"

namespace {

using Calls = std::vector<recorder::Call>;

template <typename Draw>
Calls lines_of(Draw draw) {
  recorder::start();
  draw();
  return recorder::only(recorder::stop(), recorder::Kind::Line);
}

using FillTest = WindowTest;

TEST_F(FillTest, TrianglesFillFromTheLowestRowUpToButNotTheTop) {
  g_triangleFill(0, 0, 10, 0, 0, 10);
  EXPECT_EQ(lit_pixels(), rows_of(
                              0, 10, [](int) { return 0; }, [](int y) { return 10 - y; }));
}

// The vertical edge divides by 0.0001 and is reached only on the bottom row.
TEST_F(FillTest, VerticalEdgesUseTheStandInSlope) {
  g_triangleFill(100, 0, 100, 100, 0, 0);
  PixelSet expected = rows_of(
      1, 100, [](int y) { return y; }, [](int) { return 99; });
  for (int x = 0; x <= 100; ++x) expected.insert({x, kHeight - 1});
  EXPECT_EQ(lit_pixels(), expected);
}

TEST_F(FillTest, FlatTrianglesDrawNothing) {
  EXPECT_TRUE(lines_of([] {
                g_triangleFill(0, 5, 10, 5, 20, 5);
                g_triangleFill(7, 7, 7, 7, 7, 7);
              }).empty());
}

// Rows no window row can show are skipped: a triangle far taller than the window costs one line per
// visible row, and one spanning billions of pixels still fills the whole window.
TEST_F(FillTest, RowsOutsideTheWindowAreSkipped) {
  const Calls lines = lines_of([] { g_triangleFill(400, -100000, 1000, 200000, -500, 150000); });
  EXPECT_EQ(lines.size(), 600u);
  for (const recorder::Call &l : lines) {
    EXPECT_EQ(l.y1, l.y2);
    EXPECT_GE(l.y1, 0);
    EXPECT_LT(l.y1, kHeight);
  }
  wipe();
  g_triangleFill(-2000000000, -2000000000, 2000000000, -2000000000, 0, 2000000000);
  EXPECT_EQ(lit_pixels().size(), static_cast<size_t>(kWidth * kHeight));
}

TEST_F(FillTest, ThreeSidesUseTheFixedFactors) {
  EXPECT_EQ(lines_of([] { draw_filled_regular_polygon(100, 100, 50, 3); }),
            lines_of([] { g_triangleFill(150, 100, 75, 143, 75, 56); }));
}

TEST_F(FillTest, BelowThirtySidesAFanOfTriangles) {
  const Calls fan = lines_of([] {
    for (uint32_t k = 0; k < 29; ++k) {
      const Point a = graphics::regular_polygon_vertex(100, 100, 50, k, 29);
      const Point b = graphics::regular_polygon_vertex(100, 100, 50, k + 1, 29);
      g_triangleFill(100, 100, a.x, a.y, b.x, b.y);
    }
  });
  EXPECT_EQ(lines_of([] { draw_filled_regular_polygon(100, 100, 50, 29); }), fan);
  EXPECT_TRUE(lines_of([] { draw_filled_regular_polygon(100, 100, 50, 2); }).empty());
}

// The fan draws in the renderer's colour, the circle in the current colour.
TEST_F(FillTest, FromThirtySidesAFilledCircleInTheCurrentColour) {
  g_color(255, 0, 0, 255);
  g_backgroundColor(0, 0, 200, 255);
  EXPECT_EQ(lines_of([] { draw_filled_regular_polygon(100, 100, 50, 30); }),
            lines_of([] { draw_filled_circle(100, 100, 50); }));
  EXPECT_EQ(pixel_at(100, kHeight - 1 - 100), 0xFF0000u);
  wipe();
  g_color(255, 0, 0, 255);
  g_backgroundColor(0, 0, 200, 255);
  draw_filled_regular_polygon(100, 100, 50, 29);
  EXPECT_EQ(pixel_at(110, kHeight - 1 - 100), 0x0000C8u);
}

// A negative count of sides is fewer than 3: no fan, and no filled circle either.
TEST_F(FillTest, NegativeCountsOfSidesDrawNothing) {
  for (int32_t sides : {-1, -30, INT32_MIN}) {
    draw_filled_regular_polygon(100, 100, 50, static_cast<uint32_t>(sides));
    EXPECT_TRUE(lit_pixels().empty()) << sides;
  }
}

// A negative radius reads as almost 2^32: the vertices are held to the int range. Around the window such a
// polygon covers all of it, but for the thin wedge the fan leaves open below the centre's row on the right
// (its last vertex sits at angle 6.28, short of a full turn); far off to the side it shows nothing.
TEST_F(FillTest, FilledPolygonsBeyondTheIntRangeAreClamped) {
  const uint32_t huge = static_cast<uint32_t>(-50);
  draw_filled_regular_polygon(400, 300, huge, 3);
  EXPECT_EQ(lit_pixels().size(), static_cast<size_t>(kWidth) * kHeight);
  wipe();
  draw_filled_regular_polygon(400, 300, huge, 7);
  const PixelSet lit = lit_pixels();
  EXPECT_GT(lit.size(), static_cast<size_t>(kWidth) * kHeight - 400);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!lit.count({x, y})) {
        EXPECT_TRUE(x > 400 && y >= 299 && y <= 302) << x << ", " << y;
      }
    }
  }
  wipe();
  draw_filled_regular_polygon(INT32_MAX, 300, UINT32_MAX / 4, 3);
  EXPECT_TRUE(lit_pixels().empty());
}

}  // namespace
