// output_terminal_test.cpp - the VT switch on a terminal: on POSIX a terminal interprets escape sequences
// unless TERM says it cannot.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "arscii/arscii.h"

namespace {

// Runs enableVTMode with standard output on a fresh pseudo-terminal and the given TERM.
int vt_mode_on_terminal(const char *term) {
  int master, slave;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return -1;
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(slave, STDOUT_FILENO);
  if (term)
    setenv("TERM", term, 1);
  else
    unsetenv("TERM");
  const int result = enableVTMode();
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(slave);
  close(master);
  return result;
}

}  // namespace

TEST(ConsoleOutput, EnableVtOnATerminalDependsOnTerm) {
  EXPECT_EQ(vt_mode_on_terminal("xterm-256color"), 1);
  EXPECT_EQ(vt_mode_on_terminal("dumb"), 0);
  EXPECT_EQ(vt_mode_on_terminal(""), 0);
  EXPECT_EQ(vt_mode_on_terminal(nullptr), 0);
}
