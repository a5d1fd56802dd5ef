// reason.cpp - the one line, after a runtime message, that says why: every unit's messages end here.
#include <cstdio>

#include "arscii/arscii.h"

extern "C" void arscii_say_reason(const char *why) {
  if (why == nullptr || *why == '\0') return;
  std::fflush(stdout);  // the message it explains goes first, even when both streams go to one file
  std::fprintf(stderr, "reason: %s\n", why);
}
