// terminal_windows.cpp - the Windows console: VT escape sequences, and UTF-8 as its output code page.
#include <windows.h>

#include <cstdlib>

#include "arscii/arscii.h"

namespace {

UINT code_page_before = 0;

void restore_code_page() { SetConsoleOutputCP(code_page_before); }

// Display text is UTF-8, which a console in its own code page (437, say) shows as Latin letters, two or
// three to a letter. So at start-up, where standard output is a console, its code page becomes UTF-8, and
// the one it had comes back at exit, for the programs the console runs next. A file or a pipe takes the
// bytes as they are and is left alone. This file is linked wherever the console module is, whose
// console_enable_vt calls enableVTMode.
[[maybe_unused]] const bool kConsoleShowsUtf8 = [] {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode)) return false;
  code_page_before = GetConsoleOutputCP();
  if (code_page_before == CP_UTF8) return true;
  if (!SetConsoleOutputCP(CP_UTF8)) return false;
  std::atexit(restore_code_page);
  return true;
}();

}  // namespace

// Fails where standard output is no console (a file, a pipe) or the console cannot interpret them.
extern "C" int enableVTMode(void) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == INVALID_HANDLE_VALUE) return 0;
  DWORD mode = 0;
  if (!GetConsoleMode(out, &mode)) return 0;
  return SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) ? 1 : 0;
}
