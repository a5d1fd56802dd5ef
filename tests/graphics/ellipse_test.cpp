// ellipse_test.cpp - the pixel and ellipse engines and the current-colour shapes built on them.
#include <cmath>
#include <set>
#include <vector>

#include "recorder.hpp"
#include "window_fixture.hpp"

namespace {

using recorder::Call;
using recorder::Kind;
using recorder::line;
using Calls = std::vector<Call>;

// Runs draw between recorder::start and recorder::stop and returns only the calls made meanwhile,
// so each test compares just what its own drawing sent to SDL.
template <typename Draw>
Calls calls_of(Draw draw) {
  recorder::start();
  draw();
  return recorder::stop();
}

// The alpha each recorded point was drawn with, in order: the colour set last before it.
std::vector<int> point_alphas(const Calls &calls) {
  std::vector<int> alphas;
  // -1 marks a point recorded before any Colour call, so a drawing that never sets its colour
  // shows -1 instead of a stale alpha.
  int alpha = -1;
  for (const Call &c : calls) {
    if (c.kind == Kind::Colour) alpha = c.colour.a;
    if (c.kind == Kind::Point) alphas.push_back(alpha);
  }
  return alphas;
}

// Reads the blend mode the renderer holds now, so a test can see what state a drawing call leaves
// behind.
SDL_BlendMode blend_mode() {
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  return mode;
}

using EllipseTest = WindowTest;

TEST_F(EllipseTest, PixelSetsBlendColourAndPointInThatOrder) {
  EXPECT_EQ(calls_of([] { EXPECT_EQ(g_pixelRGBA(renderer, 7, 8, 1, 2, 3, 255), 0); }),
            (Calls{recorder::blend(SDL_BLENDMODE_NONE), recorder::colour(1, 2, 3, 255), recorder::point(7, 8)}));
  EXPECT_EQ(blend_mode(), SDL_BLENDMODE_NONE);
  // Any alpha below 255 turns blending on, while 255 keeps SDL_BLENDMODE_NONE, as the recorded
  // calls above show.
  g_pixelRGBA(renderer, 7, 8, 1, 2, 3, 254);
  EXPECT_EQ(blend_mode(), SDL_BLENDMODE_BLEND);
}

TEST_F(EllipseTest, WeightsScaleAlphaBy256ths) {
  struct Case {
    uint8_t alpha;
    uint32_t weight;
    int expected;
  };
  // Each case expects alpha times weight over 256, rounded down and kept to at most 255:
  // 255*255/256 is 254.0 so 254, weight 256 gives 255, 300 would give 298 and stays at 255,
  // 128*128/256 is 64.
  for (const Case &c :
       {Case{255, 255, 254}, Case{255, 256, 255}, Case{255, 300, 255}, Case{255, 0, 0}, Case{128, 128, 64}}) {
    const Calls calls = calls_of([&] { g_pixelRGBAWeight(renderer, 1, 1, 9, 9, 9, c.alpha, c.weight); });
    EXPECT_EQ(point_alphas(calls), std::vector<int>{c.expected}) << int{c.alpha} << " weighted " << c.weight;
  }
}

TEST_F(EllipseTest, EnginesRefuseNegativeRadiiAndSdlFailuresShowInTheStatus) {
  EXPECT_EQ(calls_of([] {
              EXPECT_EQ(g_filledEllipseRGBA(100, 100, -1, 4, 1, 1, 1, 255), -1);
              EXPECT_EQ(g_aaellipseRGBA(renderer, 100, 100, 4, -1, 1, 1, 1, 255), -1);
            }),
            Calls{});
  EXPECT_LT(g_aaellipseRGBA(nullptr, 100, 100, 4, 4, 1, 1, 1, 255), 0);
  EXPECT_LT(g_pixelRGBA(nullptr, 1, 1, 1, 1, 1, 1), 0);
}

// Device lines of the filled ellipse around (100, 100), each row once, in the order they come up.
TEST_F(EllipseTest, FilledEllipsesFillEachRowOnceInStepOrder) {
  const Calls three = calls_of([] { g_filledEllipseRGBA(100, 100, 3, 3, 10, 20, 30, 255); });
  // The two axis ends come first as one-pixel lines, then the centre row from 97 to 103, then rows
  // 101 and 99, then the shorter rows 102 and 98: each of the seven rows appears once.
  EXPECT_EQ(three,
            (Calls{recorder::blend(SDL_BLENDMODE_NONE), recorder::colour(10, 20, 30, 255), line(100, 103, 100, 103),
                   line(100, 97, 100, 97), line(97, 100, 103, 100), line(97, 101, 103, 101), line(97, 99, 103, 99),
                   line(98, 102, 102, 102), line(98, 98, 102, 98)}));
  // Only the Line calls are kept, so this checks the rows alone: a 5 by 2 ellipse has five rows,
  // the widest through the centre.
  const Calls wide = recorder::only(calls_of([] { g_filledEllipseRGBA(100, 100, 5, 2, 10, 20, 30, 255); }), Kind::Line);
  EXPECT_EQ(wide, (Calls{line(100, 102, 100, 102), line(100, 98, 100, 98), line(95, 100, 105, 100),
                         line(98, 101, 102, 101), line(98, 99, 102, 99)}));
}

// With a translucent colour a row drawn twice would come out brighter: every pixel must be blended once.
TEST_F(EllipseTest, FilledEllipsesBlendEveryPixelOnce) {
  const int radii[][2] = {{3, 3}, {5, 2}, {20, 7}, {7, 20}, {50, 50}, {1, 1}};
  for (const auto &r : radii) {
    wipe();
    g_filledEllipseRGBA(200, 200, r[0], r[1], 255, 255, 255, 100);
    std::set<Uint32> shades;
    // At alpha 100 a pixel blended twice comes out brighter than one blended once, so a single
    // shade over all lit pixels means no row overlapped another.
    for (const Pixel &p : lit_pixels()) shades.insert(pixel_at(p.first, p.second));
    EXPECT_EQ(shades.size(), 1u) << "radii " << r[0] << ", " << r[1];
    EXPECT_EQ(lit_pixels().size() > 0, true);
  }
}

TEST_F(EllipseTest, FlatEllipsesAreOneLineInTheRenderersColour) {
  SDL_SetRenderDrawColor(renderer, 0, 77, 0, 255);
  // A zero radius draws one line with no blend or colour call, so it takes the colour set above:
  // pixel_at reads 77 green, 0x004D00, not the red passed in.
  EXPECT_EQ(calls_of([] { g_filledEllipseRGBA(100, 100, 0, 4, 255, 0, 0, 255); }), (Calls{line(100, 96, 100, 104)}));
  EXPECT_EQ(calls_of([] { g_aaellipseRGBA(renderer, 100, 100, 4, 0, 255, 0, 0, 255); }),
            (Calls{line(96, 100, 104, 100)}));
  EXPECT_EQ(pixel_at(100, 96), 0x004D00u);
}

TEST_F(EllipseTest, AntiAliasedCircleOfRadiusThree) {
  const Calls calls = calls_of([] { g_aaellipseRGBA(renderer, 100, 100, 3, 3, 255, 255, 255, 255); });
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), recorder::blend(SDL_BLENDMODE_NONE));
  const Calls points = recorder::only(calls, Kind::Point);
  ASSERT_EQ(points.size(), 52u);
  // The ends of the vertical axis come twice each, then their neighbours at x 99 and 101 in pairs
  // mirrored above and below the centre.
  const Calls first{recorder::point(100, 97),  recorder::point(100, 97), recorder::point(100, 103),
                    recorder::point(100, 103), recorder::point(99, 97),  recorder::point(101, 97),
                    recorder::point(99, 98),   recorder::point(101, 98), recorder::point(99, 103),
                    recorder::point(101, 103), recorder::point(99, 102), recorder::point(101, 102)};
  EXPECT_EQ(Calls(points.begin(), points.begin() + 12), first);
  const std::vector<int> alphas = point_alphas(calls);
  // Mirrored pairs share one alpha, and the axis ends are drawn opaque.
  EXPECT_EQ(std::vector<int>(alphas.begin(), alphas.begin() + 12),
            (std::vector<int>{255, 255, 255, 255, 212, 212, 41, 41, 212, 212, 41, 41}));
}

TEST_F(EllipseTest, AntiAliasedStepCountsFollowTheOverdraw) {
  struct Case {
    int16_t rx, ry;
    size_t points;
  };
  // The circle's count is written as 4 axis points plus two runs of 8 mirrored points over 109
  // steps each: 4 + 872 + 872 = 1748.
  for (const Case &c : {Case{100, 50, 924}, Case{150, 150, 4 + 8 * 109 + 8 * 109}}) {
    const Calls calls = calls_of([&] { g_aaellipseRGBA(renderer, 400, 300, c.rx, c.ry, 255, 255, 255, 255); });
    EXPECT_EQ(recorder::only(calls, Kind::Point).size(), c.points) << c.rx << " x " << c.ry;
  }
}

// Past radius 846 the walk's sums no longer fit 32 bits; every pixel must still lie on the circle, give or take
// the overdraw past the quarter ends, which grows with the radius (radius / 100 steps).
TEST_F(EllipseTest, AntiAliasedCirclesStayOnTheCurveAtLargeRadii) {
  for (int16_t radius : {int16_t{800}, int16_t{1000}, int16_t{5000}, int16_t{30000}}) {
    const Calls points = recorder::only(
        calls_of([&] { g_aaellipseRGBA(renderer, 400, 300, radius, radius, 9, 9, 9, 255); }), Kind::Point);
    double worst = 0;
    for (const Call &p : points) worst = std::max(worst, std::abs(std::hypot(p.x1 - 400, p.y1 - 300) - radius));
    // The allowed distance grows with the radius: 2.8 pixels at 800, 32 at 30000.
    EXPECT_LT(worst, 2.0 + radius / 1000.0) << "radius " << radius;
    // More than five points per unit of radius shows the walk did not stop early once its sums
    // grew large.
    EXPECT_GT(points.size(), static_cast<size_t>(5 * radius)) << "radius " << radius;
  }
}

// Mirrored positions are not wrapped to 16 bits: an ellipse near that range's edge draws nothing in the
// window instead of streaks across it.
TEST_F(EllipseTest, ShapesNearTheSixteenBitEdgeDoNotWrapIntoTheWindow) {
  g_filledEllipseRGBA(32000, 300, 1000, 100, 255, 255, 255, 255);
  // These centres and radii put the mirrored positions past the 16-bit range on one side, where
  // wrapping would land them inside the window.
  g_aaellipseRGBA(renderer, -32768, 300, 20000, 100, 255, 255, 255, 255);
  g_aaellipseRGBA(renderer, 300, 32767, 10, 30000, 255, 255, 255, 255);
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(EllipseTest, CirclesUseTheCurrentColourAndLeaveTheLastPixelsState) {
  g_color(255, 255, 255, 255);
  g_backgroundColor(0, 0, 9, 255);
  const Calls calls = calls_of([] { g_circle(100, 100, 3); });
  const Calls points = recorder::only(calls, Kind::Point);
  ASSERT_FALSE(points.empty());
  // The centre (100, 100) lands on row 499 and the first point is the top of the vertical axis, 3
  // rows above it.
  EXPECT_EQ(points.front(), recorder::point(100, 499 - 3)) << "the centre's y is flipped, the radius is not";
  EXPECT_EQ(pixel_at(100, 499 - 3), 0xFFFFFFu);
  EXPECT_EQ(blend_mode(), SDL_BLENDMODE_BLEND);
  const Calls colours = recorder::only(calls, Kind::Colour);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  // g_circle leaves the renderer blending with the alpha of its last recorded colour, while the
  // current colour still reads opaque white.
  EXPECT_EQ(a, colours.back().colour.a);
  EXPECT_LT(a, 255);
  EXPECT_EQ(g_getColor(), 0xFFFFFFFFu);
  g_line(300, 300, 310, 300);
  // g_line draws with the renderer state g_circle left, so its pixels are translucent white over
  // black.
  EXPECT_LT(pixel_at(305, 299), 0xFFFFFFu) << "a line after g_circle is drawn translucent";
  EXPECT_GT(pixel_at(305, 299), 0u);
}

TEST_F(EllipseTest, EllipseMakesTheCurrentColourOpaqueButDrawsWithTheAlphaReadBefore) {
  g_color(0, 0, 255, 128);
  g_circle(100, 100, 10);
  EXPECT_EQ(g_getColor() >> 24, 128u) << "g_circle leaves the alpha";
  EXPECT_EQ(point_alphas(calls_of([] { g_ellipse(100, 100, 10, 5); })).front(), 128);
  // After g_ellipse the top byte, the alpha, is 0xFF where it was 128, and the next g_ellipse
  // draws its first point at 255.
  EXPECT_EQ(g_getColor(), 0xFFFF0000u);
  EXPECT_EQ(point_alphas(calls_of([] { g_ellipse(100, 100, 10, 5); })).front(), 255);
}

TEST_F(EllipseTest, FilledShapesUseTheCurrentColourAndFlipTheCentre) {
  g_color(255, 0, 0, 255);
  g_backgroundColor(0, 0, 9, 255);
  const Calls fill = calls_of([] { g_ellipseFill(100, 100, 5, 2); });
  // With the centre on row 499, the first line is the axis end 2 rows further down, at row 501.
  EXPECT_EQ(recorder::only(fill, Kind::Line).front(), line(100, 499 + 2, 100, 499 + 2));
  EXPECT_EQ(pixel_at(100, 499), 0xFF0000u);
  // draw_filled_circle matches the filled-ellipse engine called with the flipped centre row and
  // the current red.
  EXPECT_EQ(recorder::only(calls_of([] { draw_filled_circle(100, 100, 3); }), Kind::Line),
            recorder::only(calls_of([] { g_filledEllipseRGBA(100, 499, 3, 3, 255, 0, 0, 255); }), Kind::Line));
}

// Radii are narrowed to 16 bits: 40000 is negative there and draws nothing, 65539 draws radius 3.
TEST_F(EllipseTest, RadiiAreNarrowedToSixteenBits) {
  // 40000 becomes 40000 - 65536 = -25536 in 16 bits, a negative radius, so nothing is recorded;
  // 65539 keeps only its low 16 bits, 3.
  EXPECT_EQ(calls_of([] { g_circle(100, 100, 40000); }), Calls{});
  EXPECT_EQ(calls_of([] { g_circle(100, 100, 65536 + 3); }), calls_of([] { g_circle(100, 100, 3); }));
}

}  // namespace
