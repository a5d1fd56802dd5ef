// terminal.cpp - whether standard output interprets VT escape sequences.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "arscii/arscii.h"

// The console of Linux needs no switching: a terminal interprets escape sequences unless
// TERM says it cannot. Anything that is not a terminal (a file, a pipe) shows them raw.
extern "C" int enableVTMode(void) {
  if (!isatty(STDOUT_FILENO)) return 0;
  const char *term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}
