// terminal_windows.cpp - turning on the Windows console's interpretation of VT escape sequences.
#include <windows.h>

#include "arscii/arscii.h"

// Fails where standard output is no console (a file, a pipe) or the console cannot interpret them.
extern "C" int enableVTMode(void) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == INVALID_HANDLE_VALUE) return 0;
  DWORD mode = 0;
  if (!GetConsoleMode(out, &mode)) return 0;
  return SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) ? 1 : 0;
}
