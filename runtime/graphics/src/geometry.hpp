// geometry.hpp - coordinate helpers shared by the outline and fill primitives.
#ifndef ARSCII_GRAPHICS_GEOMETRY_HPP
#define ARSCII_GRAPHICS_GEOMETRY_HPP

#include <cstdint>

#include "arscii/graphics.h"

namespace graphics {

// Truncates toward zero and holds the result to the 32-bit range; NaN goes to INT32_MIN, a column and a row
// that no window reaches.
int32_t to_coordinate(double v);

// Vertex k of the regular polygon around (cx, cy): angle k * 6.28 / sides (6.28, not 2 pi, so the last
// vertex, at angle 6.28, falls a little short of the first).
Point regular_polygon_vertex(int32_t cx, int32_t cy, uint32_t radius, uint32_t k, uint32_t sides);

}  // namespace graphics

#endif
