// x_session.hpp - a private X server (Xvfb) and a program run on it, as a person would see and close it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using Seconds = std::chrono::duration<double>;

// A child process started with extra environment variables; killed and reaped if still running at the end.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  std::optional<int> wait_for_exit(Seconds limit);  // the waitpid status, or nothing if still running
  void signal(int number);

 private:
  pid_t pid_ = -1;
};

// Xvfb on a display number of its own choosing, with one connection to it.
class XSession {
 public:
  XSession();  // check ok() afterwards
  ~XSession();
  XSession(const XSession &) = delete;
  XSession &operator=(const XSession &) = delete;

  bool ok() const { return display_ != nullptr; }
  const std::string &name() const { return name_; }  // ":N"
  Display *display() const { return display_; }

  // The viewable top-level window of a process (by _NET_WM_PID), or 0 when none appears in time.
  Window find_window(pid_t pid, Seconds limit);
  std::string utf8_title(Window window);
  // The window's pixels as 0xRRGGBB, row by row; empty if it cannot be read.
  std::vector<uint32_t> grab(Window window, int width, int height);
  // What a window manager sends when the close button is pressed: WM_PROTOCOLS / WM_DELETE_WINDOW.
  void request_close(Window window);
  // How many top-level windows any client has made on this display so far, destroyed ones included.
  int top_level_windows_made();

 private:
  std::optional<ChildProcess> server_;
  std::string name_;
  Display *display_ = nullptr;
  int windows_made_ = 0;
};

}  // namespace testing_support
