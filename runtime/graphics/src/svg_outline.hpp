// svg_outline.hpp - bounds on how far an SVG shape reaches and how long its outline is, before its transform.
#pragma once

#include <string_view>

namespace graphics::svg {

// A shape's points before its transform: how far they reach from the origin, and a bound on how long its outline is
// (a curve is no longer than the lines through its control points).
struct Outline {
  double reach = 0, length = 0, x = 0, y = 0;  // x, y: the pen
  bool any = false;                            // whether it has a point at all
  void jump(double to_x, double to_y);
  void line(double to_x, double to_y);
  // An arc of radii rx, ry (at least 1e-6) from the pen to (to_x, to_y).
  void arc(double rx, double ry, double to_x, double to_y);
};

// A path's d attribute.
Outline path_outline(std::string_view d);

// A polyline's or polygon's points attribute, added to the outline (the loader adds every points attribute given).
void add_points(Outline &o, std::string_view points);

}  // namespace graphics::svg
