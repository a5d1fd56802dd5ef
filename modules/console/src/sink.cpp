// sink.cpp - the console module's one way out: standard output, or the sink a program named.
#include "sink.hpp"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>

#include "arscii/console_sink.hpp"

namespace {

ConsoleSink program_sink = nullptr;

}  // namespace

void console_set_sink(ConsoleSink sink) { program_sink = sink; }

namespace console {

void write(const char *bytes, size_t size) {
  if (program_sink != nullptr)
    program_sink(bytes, size);
  else
    std::fwrite(bytes, 1, size, stdout);
}

void write(const char *text) {
  if (text != nullptr) write(text, std::strlen(text));
}

// Numbers and escape sequences only: the longest of them, the largest double in fixed point, takes 318 bytes.
void write_format(const char *format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length > 0) write(text, std::min<size_t>(static_cast<size_t>(length), sizeof text - 1));
}

}  // namespace console
