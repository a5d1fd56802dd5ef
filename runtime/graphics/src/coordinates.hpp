// coordinates.hpp - the coordinate rules the shapes share: float to pixel, the regular polygon's vertices,
// and how long SDL's queue of lines may grow.
#pragma once

#include <cstdint>

#include "arscii/graphics_sdl.h"

namespace graphics {

// Truncates toward zero and holds the result to the 32-bit range; NaN goes to INT32_MIN, a column and a row
// that no window reaches.
int32_t to_coordinate(double v);

// The angle of vertex k of a regular polygon: k * 6.28 / sides, k and sides through single precision first
// (6.28, not 2 pi, so the last vertex, at angle 6.28, falls a little short of the first). It never falls
// as k grows.
double regular_polygon_angle(uint32_t k, uint32_t sides);

// Vertex k of the regular polygon around (cx, cy), at regular_polygon_angle(k, sides).
Point regular_polygon_vertex(int32_t cx, int32_t cy, uint32_t radius, uint32_t k, uint32_t sides);

// Called after each line of a run whose length the program chooses (grid lines, polygon sides): SDL's
// renderer queues every call until the frame is shown, so a run of billions would exhaust memory; the
// queue is carried out every 65536 lines, which changes nothing on screen.
void keep_queue_short(uint64_t lines_drawn);

}  // namespace graphics
