// shapes.cpp - shapes: outlines and filled shapes, and the two ways of counting y.
#include <arscii/arscii.h>
#include <arscii/draw.hpp>
#include <arscii/events.hpp>

namespace {

constexpr auto kTitle = arscii::encode(u8"أشكال");

bool window_open() {
  Event event;
  while (events_poll(&event))
    if (event.type == events_type_quit()) return false;
  return true;
}

}  // namespace

int main() {
  draw_init(kTitle, 480, 320);
  while (window_open()) {
    draw_set_background_color(245, 245, 245, 255);
    draw_clear();

    // Rectangles and points count y from the top row down (device coordinates).
    draw_set_color(220, 60, 50, 255);
    draw_filled_rectangle(20, 20, 120, 80);
    draw_rectangle(10, 10, 140, 100);

    // Circles, ellipses, triangles, polygons and lines count y from the bottom row up.
    draw_set_color(40, 120, 220, 255);
    draw_filled_circle(240, 250, 50);
    draw_circle(240, 250, 60);
    draw_set_color(40, 170, 80, 255);
    draw_filled_triangle(340, 200, 460, 200, 400, 300);
    draw_set_color(230, 160, 30, 255);
    draw_filled_regular_polygon(80, 90, 60, 6);
    draw_set_color(120, 60, 170, 255);
    draw_filled_ellipse(240, 80, 70, 35);
    draw_set_color(30, 30, 30, 255);
    draw_line(320, 40, 460, 160);
    draw_ellipse(400, 80, 50, 25);

    draw_display();
    graphics_flip();
  }
  draw_quit();
  return 0;
}
