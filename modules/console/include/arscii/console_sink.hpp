// console_sink.hpp - where the console module's output goes (the project's own, not a fixed name: it may change).
#pragma once

#include <cstddef>

// By default every console call writes to standard output through the C library. A program that keeps its
// output in an order and pace of its own (chatdemo's trace) names a sink instead: from then on each text a
// console call prints is handed to it as it is made, in order, and standard output is left alone.
using ConsoleSink = void (*)(const char *bytes, size_t size);
void console_set_sink(ConsoleSink sink);  // null: standard output again
