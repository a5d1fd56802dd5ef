// x_session.cpp - Xvfb, child processes and the few Xlib requests the end-to-end tests make.
#include "x_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

// POSIX declares environ in no header; the parent's variables are read from it.
extern char **environ;

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Errors for windows that vanish under our feet are expected; they must not end the test process.
int ignore_x_error(Display *, XErrorEvent *) { return 0; }

std::string variable_name(const std::string &assignment) { return assignment.substr(0, assignment.find('=')); }

}  // namespace

// The given entries come first, then every parent entry whose name none of them uses:
// {"DISPLAY=:5"} over a parent's DISPLAY=:0 and HOME=/h gives DISPLAY=:5 and HOME=/h.
ChildProcess::ChildProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment) {
  std::vector<std::string> env_text = environment;
  for (char **e = environ; *e != nullptr; ++e) {
    bool replaced = false;
    for (const std::string &mine : environment) replaced |= variable_name(mine) == variable_name(*e);
    if (!replaced) env_text.emplace_back(*e);
  }
  // The pointers point into env_text and argv, which live past the spawn; both arrays must end in
  // a null pointer.
  std::vector<char *> args, env;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  for (const std::string &e : env_text) env.push_back(const_cast<char *>(e.c_str()));
  args.push_back(nullptr);
  env.push_back(nullptr);
  // posix_spawnp looks args[0] up on PATH; pid_ is set to -1 when the spawn fails.
  if (posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), env.data()) != 0) pid_ = -1;
}

ChildProcess::~ChildProcess() {
  if (!started()) return;
  // SIGKILL cannot be caught, and waitpid then reaps the child so it leaves no zombie.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

// Checks every 20 ms without blocking and returns the raw wait status; pid_ becomes -1 once
// reaped, so the destructor never signals a reused id. Empty when the limit passes first.
std::optional<int> ChildProcess::wait_for_exit(Seconds limit) {
  const auto end = Clock::now() + limit;
  while (started()) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    if (Clock::now() > end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

void ChildProcess::signal(int number) {
  if (started()) kill(pid_, number);
}

XSession::XSession() {
  int ends[2];
  if (pipe(ends) != 0) return;
  // Only the write end must reach Xvfb; the read end is kept from it.
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  // Xvfb picks a free display number itself and writes it to the descriptor we give it.
  server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                           "1024x1024x24", "-nolisten", "tcp"},
                  std::vector<std::string>{});
  // With the parent's copy of the write end closed, the read sees end of file if Xvfb exits
  // without writing.
  close(ends[1]);
  std::string number;
  pollfd ready{ends[0], POLLIN, 0};
  char c;
  while (poll(&ready, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(ends[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  // Set before the display opens, so every later request runs under it.
  XSetErrorHandler(ignore_x_error);
  display_ = XOpenDisplay(name_.c_str());
  // Root substructure events report each new top-level window as a CreateNotify, which
  // top_level_windows_made counts.
  if (display_ != nullptr) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
}

XSession::~XSession() {
  if (display_ != nullptr) XCloseDisplay(display_);
  // SIGTERM lets Xvfb end on its own; if it has not ended within 10 seconds, server_'s destructor
  // kills it.
  if (server_ && server_->started()) {
    server_->signal(SIGTERM);
    server_->wait_for_exit(Seconds(10));
  }
}

Window XSession::find_window(pid_t pid, Seconds limit) {
  // _NET_WM_PID holds the owner's process id as a 32-bit CARDINAL, which Xlib hands back as a
  // long.
  const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
      for (unsigned int i = 0; i < count && found == 0; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data != nullptr && items == 1 && *reinterpret_cast<unsigned long *>(data) == unsigned(pid)) {
          XWindowAttributes attributes;
          // Only a mapped window whose ancestors are all mapped counts, so a window not yet shown
          // is looked for again after 20 ms.
          if (XGetWindowAttributes(display_, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            found = children[i];
        }
        if (data != nullptr) XFree(data);
      }
      if (children != nullptr) XFree(children);
    }
    if (found != 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

std::string XSession::utf8_title(Window window) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char *data = nullptr;
  std::string title;
  // The length is in 32-bit units, up to 4096 bytes; for 8-bit UTF8_STRING data items counts the
  // bytes.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(display_, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr)
    title.assign(reinterpret_cast<char *>(data), items);
  if (data != nullptr) XFree(data);
  return title;
}

std::vector<uint32_t> XSession::grab(Window window, int width, int height) {
  std::vector<uint32_t> pixels;
  XImage *image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  // Only a 24-bit red-green-blue layout is read; any other leaves the vector empty. The pixel at
  // (x, y) lands at y * width + x, its top byte cleared.
  if (image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
    pixels.reserve(size_t(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
  }
  XDestroyImage(image);
  return pixels;
}

void XSession::request_close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // The same delete request a window manager sends; with no event mask it goes to the client that
  // made the window, and XFlush sends it now.
  event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

int XSession::top_level_windows_made() {
  // XSync makes the server deliver every CreateNotify it has produced before the queue is drained;
  // windows_made_ keeps its total across calls.
  XSync(display_, False);
  XEvent event;
  while (XPending(display_) > 0) {
    XNextEvent(display_, &event);
    if (event.type == CreateNotify) ++windows_made_;
  }
  return windows_made_;
}

}  // namespace testing_support
