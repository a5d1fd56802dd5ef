// viewer_e2e_test_windows.cpp - the real fractaldemo.exe as Windows runs it (under Wine, on a private X server):
// the window found by its Arabic title, the picture read back from the screen, and how it ends when closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "expected_picture.hpp"

namespace {

using Seconds = std::chrono::duration<double>;

constexpr int kSize = 800;
constexpr wchar_t kTitle[] =
    L"\u0645\u062c\u0645\u0648\u0639\u0629 \u0645\u0627\u0646\u062f\u0644\u0628\u0631\u0648\u062a";
// Generous bounds: Wine takes a few seconds to start a program, the picture a second or two more.
constexpr Seconds kWindowLimit{60};
constexpr Seconds kPictureLimit{90};
constexpr DWORD kExitLimitMs = 30000;

// Waits for a condition, a short sleep between looks, until the limit passes; true if it came.
template <typename Condition>
bool wait_for(Seconds limit, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::filesystem::path own_folder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

class Viewer : public testing::Test {
 protected:
  void SetUp() override {
    // The viewer ships in the tests' folder, beside the DLLs it imports.
    std::wstring command = L"\"" + (own_folder() / L"fractaldemo.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
        << "error " << GetLastError();
    ASSERT_TRUE(wait_for(kWindowLimit, [&] { return (window_ = FindWindowW(nullptr, kTitle)) != nullptr; }))
        << "no window of that title appeared";
    DWORD owner = 0;
    GetWindowThreadProcessId(window_, &owner);
    ASSERT_EQ(owner, process_.dwProcessId) << "the window is another program's";
  }

  void TearDown() override {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  // The window's inner picture as the screen shows it, 0xRRGGBB row by row. With no window manager Wine may
  // place a window's top above the screen, so the window is moved where all of it shows first.
  std::vector<uint32_t> Grab() {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    if (origin.x < 0 || origin.y < 0) {
      RECT frame;
      GetWindowRect(window_, &frame);
      SetWindowPos(window_, nullptr, frame.left - std::min(origin.x, 0L), frame.top - std::min(origin.y, 0L), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return {};
    }
    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // top row first
    const HDC screen = GetDC(nullptr);
    const HDC copy = CreateCompatibleDC(screen);
    void *bits = nullptr;
    const HBITMAP picture = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint32_t> shown;
    if (picture != nullptr) {
      const HGDIOBJ before = SelectObject(copy, picture);
      if (BitBlt(copy, 0, 0, kSize, kSize, screen, origin.x, origin.y, SRCCOPY)) {
        const auto *words = static_cast<const uint32_t *>(bits);
        for (size_t i = 0; i < size_t(kSize) * kSize; ++i) shown.push_back(words[i] & 0xFFFFFF);
      }
      SelectObject(copy, before);
      DeleteObject(picture);
    }
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    return shown;
  }

  std::vector<uint32_t> WaitForPicture() {
    return testing_support::WaitForPicture([&] { return Grab(); }, kPictureLimit);
  }

  // The close a person gives with the window's close box: SDL turns it into its quit event.
  void Close() { ASSERT_TRUE(PostMessageW(window_, WM_CLOSE, 0, 0)) << "error " << GetLastError(); }

  void ExpectCleanExit() {
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, kExitLimitMs), WAIT_OBJECT_0) << "the viewer did not end";
    DWORD status = 1;
    ASSERT_TRUE(GetExitCodeProcess(process_.hProcess, &status));
    EXPECT_EQ(status, 0u);
  }

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

TEST_F(Viewer, ShowsThePictureUnderItsArabicTitle) {
  EXPECT_EQ(WaitForPicture().size(), size_t(kSize) * kSize);
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), DWORD{WAIT_TIMEOUT}) << "the viewer must keep showing it";
}

TEST_F(Viewer, ClosingTheWindowEndsWithStatusZero) {
  WaitForPicture();
  Close();
  ExpectCleanExit();
}

// A close request while the picture is still being computed waits for the display loop, which
// then shows the picture once and ends.
TEST_F(Viewer, CloseDuringTheComputationIsNotLost) {
  Close();
  ExpectCleanExit();
}

// A window program: Windows opens no console for it. The subsystem is a field of the image's headers.
TEST(ViewerProgram, IsAWindowProgram) {
  std::ifstream file(own_folder() / L"fractaldemo.exe", std::ios::binary);
  std::vector<char> image(4096);
  ASSERT_TRUE(file.read(image.data(), std::streamsize(image.size())));
  const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image.data());
  ASSERT_LT(size_t(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS), image.size());
  const auto *headers = reinterpret_cast<const IMAGE_NT_HEADERS *>(image.data() + dos->e_lfanew);
  EXPECT_EQ(headers->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

}  // namespace
