// encode_outside_code.cpp - must not compile: its third character, the Latin e with acute, is not in the letter
// code, and the compiler's error says which character it is.
#include "arscii/letter_code.hpp"

constexpr auto kText = arscii::encode(u8"سلé م");
