// triangle_fill.cpp - filled triangles, row by row.
#include <algorithm>

#include "coordinates.hpp"

namespace {

struct Vertex {
  int32_t x, y;
  bool operator==(const Vertex &) const = default;
};

// The line y = p * x + q through two vertices, in single precision. A vertical edge divides by 0.0001
// instead of 0; the fill reaches such an edge only on a row where that still lands on the edge.
struct Edge {
  float p, q;

  Edge(Vertex u, Vertex v) {
    float dx = static_cast<float>(int64_t{u.x} - v.x);
    if (dx == 0.0f) dx = 0.0001f;
    p = static_cast<float>(int64_t{u.y} - v.y) / dx;
    q = static_cast<float>(int64_t{u.x} * v.y - int64_t{v.x} * u.y) / dx;
  }

  // The x where the edge meets row y, from the float coefficients in double precision, truncated.
  int32_t x_at(int32_t y) const {
    return graphics::to_coordinate((double{static_cast<float>(y)} - double{q}) / double{p});
  }
};

}  // namespace

// Rows run from the lowest vertex up to, but not including, the highest; each is one g_line from the long
// (top to bottom) edge to whichever short edge spans that row. Coordinates are combined in 64 bits, and rows
// that no window row can show are skipped, which leaves what is visible unchanged.
extern "C" void g_triangleFill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  const Vertex v1{x1, y1}, v2{x2, y2}, v3{x3, y3};
  const int32_t y_top = std::max({y1, y2, y3}), y_bottom = std::min({y1, y2, y3});
  const Vertex top = y1 == y_top ? v1 : y2 == y_top ? v2 : v3;
  const Vertex bottom = y1 == y_bottom ? v1 : y2 == y_bottom ? v2 : v3;
  Vertex middle;
  if (top == v1) {
    middle = bottom == v2 ? v3 : v2;
  } else if (top == v2) {
    middle = bottom == v1 ? v3 : v1;
  } else {
    middle = bottom == v1 ? v2 : v1;
  }

  // Each edge in its fixed orientation: the sign of a vertical edge's stand-in slope depends on it.
  const Edge long_edge(bottom, top), upper_edge(middle, top), lower_edge(middle, bottom);

  const int32_t last_row = g_inverseY(0);  // the highest y-up row of the window, with m_height refreshed
  const int32_t from = std::max(y_bottom, 0);
  const int32_t to = std::min(int64_t{y_top} - 1, int64_t{last_row});
  for (int32_t y = from; y <= to; ++y) {
    const int32_t xa = (y >= middle.y ? upper_edge : lower_edge).x_at(y);
    const int32_t xb = long_edge.x_at(y);
    g_line(xb, y, xa, y);
  }
}
