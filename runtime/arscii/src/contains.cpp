// contains.cpp - whether one text holds another.
#include <cstring>

#include "arscii/arscii.h"

extern "C" int contains_char_(const char *text, const char *pattern) {
  return text && pattern && std::strstr(text, pattern) != nullptr ? 1 : 0;
}
