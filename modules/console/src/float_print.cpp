// float_print.cpp - console_print for 64-bit and 32-bit floats, fixed-point or scientific.
#include <cstdio>
#include <cstring>

#include "arscii/arscii.h"
#include "arscii/console.hpp"
#include "arscii/math.hpp"
#include "messages.hpp"
#include "sink.hpp"

namespace {

// Fixed-point text is plain ASCII. Scientific text is shown as Arscii, with the exponent mark
// "e" turned into the letter "a", so its digits, point and signs show in the letter code too.
void print_finite(double x, bool scientific) {
  if (!scientific) {
    console::write_format("%.7f", x);
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "%e", x);
  if (char *mark = std::strchr(text, 'e')) *mark = 'a';
  console_print(text);
}

}  // namespace

void console_print(double x, bool scientific) {
  if (math64_isinf(x))
    console_print(console::kInfinityText.c_str());
  else if (math64_isnan(x))
    console_print(console::kNotANumber64Text.c_str());
  else
    print_finite(x, scientific);
}

void console_print(double x) { console_print(x, false); }

void console_print(float x, bool scientific) {
  if (math32_isnan(x))
    console_print(console::kNotANumber32Text.c_str());
  else if (math32_isinf(x))
    console_print(console::kInfinityText.c_str());
  else
    print_finite(x, scientific);
}

void console_print(float x) { console_print(x, false); }
