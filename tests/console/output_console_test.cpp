// output_console_test.cpp - the VT switch and the UTF-8 code page on a Windows console. CTest starts this
// program on a pseudo-terminal, of which Wine makes the program's console, as a console window is on Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "arscii/arscii.h"
#include "arscii/console.hpp"

namespace {

DWORD console_mode(HANDLE console) {
  DWORD mode = 0;
  EXPECT_TRUE(GetConsoleMode(console, &mode)) << "standard output is no console";
  return mode;
}

// Runs code_page_probe.exe, which lies beside this program, with standard output on `out`, or on the console
// both share where `out` is null: the code page its start-up left the console in.
DWORD probe_code_page(HANDLE out) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring probe(path, length);
  probe.replace(probe.find_last_of(L'\\') + 1, std::wstring::npos, L"code_page_probe.exe");
  STARTUPINFOW start{};
  start.cb = sizeof start;
  if (out != nullptr) {
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(probe.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
    ADD_FAILURE() << "cannot start the probe";
    return 0;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

}  // namespace

// Runs first: this program's own start-up, as every program of the console module's, made the console
// UTF-8, and the display text of an Arabic word reaches the screen as its letters (in code page 437 "بت"
// shows as the four Ø ¨ Ø ª). The bytes go to the console as Windows' C runtime hands printf's over, with
// WriteFile: Wine's own C runtime instead widens text-mode console output byte by byte.
TEST(ConsoleCodePage, ArabicReachesTheScreenAsItsLetters) {
  EXPECT_EQ(GetConsoleOutputCP(), UINT{CP_UTF8});
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  std::fflush(stdout);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(out, &screen));
  static constexpr auto kWord = arscii::encode(u8"بت");
  const std::string text = std::string(getArscii(kWord.c_str())) + "\r\n";
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
  wchar_t cells[3] = {};
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(out, cells, 3, screen.dwCursorPosition, &read));
  EXPECT_EQ(std::wstring(cells, read), L"بت ");
}

// A console gets UTF-8 for the program's life and its own code page back at exit; a file or a pipe takes
// the bytes as they are, and the console they are not is left as it was.
TEST(ConsoleCodePage, OnlyAConsoleOutputIsSwitchedAndOnlyForTheProgramsLife) {
  const UINT before = GetConsoleOutputCP();
  ASSERT_TRUE(SetConsoleOutputCP(437));
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE file = CreateFileW(L"code_page_probe.out", GENERIC_WRITE, 0, &inherited, CREATE_ALWAYS,
                                  FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  HANDLE pipe_read = nullptr, pipe_write = nullptr;
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CreatePipe(&pipe_read, &pipe_write, &inherited, 0));
  const struct {
    const char *output;
    HANDLE handle;
    DWORD code_page;
  } cases[] = {{"console", nullptr, CP_UTF8}, {"file", file, 437}, {"pipe", pipe_write, 437}};
  for (const auto &c : cases) {
    EXPECT_EQ(probe_code_page(c.handle), c.code_page) << c.output;
    EXPECT_EQ(GetConsoleOutputCP(), 437u) << "after the probe on a " << c.output;
  }
  CloseHandle(pipe_read);
  CloseHandle(pipe_write);
  CloseHandle(file);
  SetConsoleOutputCP(before);
}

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
