// sink.hpp - the console module's one way out: every text it prints goes through here.
#pragma once

#include <cstddef>

namespace console {

void write(const char *bytes, size_t size);  // to the program's sink, or to standard output
void write(const char *text);                // a text up to its NUL; nothing for null
[[gnu::format(gnu_printf, 1, 2)]] void write_format(const char *format, ...);

}  // namespace console
