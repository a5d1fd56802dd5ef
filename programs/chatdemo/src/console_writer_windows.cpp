// console_writer_windows.cpp - the trace's writes to the console on Windows: WriteFile on standard output.
#include "console_writer.hpp"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

HANDLE out = INVALID_HANDLE_VALUE;
std::string joined;  // the pieces of one write, kept between writes: one WriteFile for a flush's lines

}  // namespace

void console_writer_open() {
  out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr) out = INVALID_HANDLE_VALUE;  // a program started with no standard output
}

size_t console_write(const std::string_view *pieces, size_t count) {
  joined.clear();
  std::for_each(pieces, pieces + count, [](std::string_view piece) { joined.append(piece); });
  // The console's code page is UTF-8 from start-up (the text core's terminal_windows.cpp): the bytes go as
  // they are, to a console as to a file or a pipe.
  for (size_t done = 0; out != INVALID_HANDLE_VALUE && done < joined.size();) {
    DWORD written = 0;
    const DWORD asked = static_cast<DWORD>(std::min<size_t>(joined.size() - done, 1u << 30));
    if (!WriteFile(out, joined.data() + done, asked, &written, nullptr)) break;  // gone: lost
    done += written;
  }
  return joined.size();
}
