// read.cpp - math64_read: one 64-bit float from standard input.
#include <cstdio>

#include "arscii/math.hpp"

// A failed scan stores nothing, so the variable keeps its value and the unmatched text stays unread.
double math64_read(double *p) {
  if (p == nullptr) return 0.0;
  std::scanf("%lf", p);
  return *p;
}
