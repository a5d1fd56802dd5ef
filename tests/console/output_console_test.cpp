// output_console_test.cpp - the VT switch on a Windows console. CTest starts this program on a
// pseudo-terminal, of which Wine makes the program's console, as a console window is on Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "arscii/arscii.h"

namespace {

DWORD console_mode(HANDLE console) {
  DWORD mode = 0;
  EXPECT_TRUE(GetConsoleMode(console, &mode)) << "standard output is no console";
  return mode;
}

}  // namespace

TEST(ConsoleVtSwitch, AddsVtProcessingToTheModeTheConsoleHad) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD without = console_mode(out) & ~DWORD{ENABLE_VIRTUAL_TERMINAL_PROCESSING};
  ASSERT_TRUE(SetConsoleMode(out, without));
  EXPECT_EQ(enableVTMode(), 1);
  EXPECT_EQ(console_mode(out), without | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  EXPECT_EQ(enableVTMode(), 1);  // once on, it stays on
}

TEST(ConsoleVtSwitch, NoStandardOutputHandleGivesZero) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  ASSERT_TRUE(SetStdHandle(STD_OUTPUT_HANDLE, INVALID_HANDLE_VALUE));
  const int result = enableVTMode();
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  EXPECT_EQ(result, 0);
}
