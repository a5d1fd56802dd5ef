// hello.cpp - prints a stored text and a number through the installed console module.
#include <arscii/arscii.h>
#include <arscii/console.hpp>

int main() {
  constexpr auto greeting = arscii::encode(u8"سلام ١٢");
  console_print(greeting.c_str());
  console_print('\n');
  return 0;
}
