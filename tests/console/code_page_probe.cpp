// code_page_probe.cpp - a program of the console module whose exit code is the console's output code page
// as the program's start-up left it; the code page test runs it with standard output on a console, a
// file and a pipe.
#include <windows.h>

#include "arscii/console.hpp"

int main() {
  console_print("");  // a program prints through the console module, which is linked as in every program
  return static_cast<int>(GetConsoleOutputCP());
}
