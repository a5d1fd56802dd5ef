// itoa.cpp - itoa_x: an int as text in any base from 2 to 36.
#include <cstring>

#include "arscii/arscii.h"
#include "letter_tables.hpp"

extern "C" char *itoa_x(int value, char *dst, int base) {
  if (dst == nullptr || base < 2 || base > 36) return nullptr;
  char digits[34];  // 32 binary digits, a sign and the NUL
  char *p = digits + sizeof digits;
  *--p = '\0';
  // Counting on the negative side covers INT_MIN, whose magnitude has no positive int.
  int m = value < 0 ? value : -value;
  do {
    *--p = arscii::kDigitSymbols[-(m % base)];
    m /= base;
  } while (m != 0);
  if (value < 0) *--p = '-';
  return static_cast<char *>(std::memcpy(dst, p, static_cast<std::size_t>(digits + sizeof digits - p)));
}
