// reason.cpp - the line that follows a runtime message and says why.
#include "reason.hpp"

#include <cstdio>

namespace graphics {

void say_reason(const char *why) {
  if (why == nullptr || *why == '\0') return;
  std::fflush(stdout);
  std::fprintf(stderr, "reason: %s\n", why);
}

}  // namespace graphics
