// example_driver.hpp - an example program run inside the test, frame by frame, with a person's input.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace examples_test {

// One frame as the example presents it.
struct Frame {
  int number = 0;  // the first frame is 0
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row from the top

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool differs_in(const Frame &other, int top, int bottom) const;  // any pixel of rows [top, bottom) differs
  int rows_of(uint32_t colour, int *first) const;     // rows holding the colour: their span, *first the top one
  int columns_of(uint32_t colour, int *first) const;  // columns holding the colour: their span, *first the left one
  int extent_of(uint32_t colour, bool rows, int *first) const;  // rows_of, or columns_of
  bool read_png(const char *path);                              // this frame becomes the picture in the file
  bool write_png(const char *path) const;
};

// Sees each frame before it is shown, and may give input for the next; false closes the window.
using Watcher = std::function<bool(const Frame &)>;

// Runs the example's main in this process until it returns; true if it returned 0 after the watcher closed
// its window.
bool run_example(int (*example)(), const Watcher &watch);

// Input, as a person at the window gives it.
void move_pointer(int x, int y);
void click(int button);
void press_key(int scancode);  // with the keycode SDL's own keyboard map gives it

}  // namespace examples_test
