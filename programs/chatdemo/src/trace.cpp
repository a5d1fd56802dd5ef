// trace.cpp - the trace's way to the console: a line at a time, written at once or dropped and counted.
#include "trace.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "chat.hpp"

namespace {

// Far more than the longest trace line (a message label and 255 bytes of display text shown four
// times as wide), so standard output hands on every line whole.
constexpr size_t kLineRoom = 16384;

struct Console {
  int fd = STDOUT_FILENO;
  bool must_poll = false;       // the shared, blocking descriptor: write only when it says it has room
  std::string unsent;           // the rest of a line the console took only in part
  uint64_t dropped = 0;         // lines that found the console not taking output
  std::string dropped_label;    // display text of the dropped-lines label, made once
};

Console console;

// Writes what the console takes of the unsent line, without waiting; true once it is all out.
bool write_unsent() {
  while (!console.unsent.empty()) {
    if (console.must_poll) {
      pollfd room{console.fd, POLLOUT, 0};
      if (poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0) return false;
    }
    const ssize_t n = write(console.fd, console.unsent.data(), console.unsent.size());
    if (n > 0) {
      console.unsent.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno != EINTR) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) console.unsent.clear();  // the console is gone
      return false;
    }
  }
  return true;
}

// Standard output's sink: each call brings one line (the last may lack its line end at exit).
ssize_t take_line(void *, const char *bytes, size_t size) {
  if (write_unsent() && console.dropped > 0) {
    console.unsent = console.dropped_label + std::to_string(console.dropped) + "\n";
    console.dropped = 0;
  }
  if (!write_unsent()) {
    ++console.dropped;
    return static_cast<ssize_t>(size);
  }
  console.unsent.assign(bytes, size);
  write_unsent();
  return static_cast<ssize_t>(size);
}

}  // namespace

void trace_to_console() {
  console.dropped_label = getArscii(chat::kDroppedLabel.c_str());
  // A regular file always takes its lines. Anything else is opened anew through /proc with O_NONBLOCK
  // set on the new open file only; where that is not possible (a socket), the shared one is polled.
  struct stat kind;
  if (fstat(STDOUT_FILENO, &kind) == 0 && !S_ISREG(kind.st_mode)) {
    console.fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    console.must_poll = console.fd < 0;
    if (console.fd < 0) console.fd = STDOUT_FILENO;
  }
  FILE *lines = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, take_line, nullptr, nullptr});
  if (lines == nullptr) return;
  std::setvbuf(lines, nullptr, _IOLBF, kLineRoom);
  stdout = lines;  // the C library lets a program point stdout at a stream of its own
}

std::string trace_text_of_message(const char *arscii) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string_view shown = getArscii(arscii);
  std::string text;
  auto escape = [&](unsigned char byte) {
    const char escaped[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    text.append(escaped, sizeof escaped);
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    const auto next = static_cast<unsigned char>(i + 1 < shown.size() ? shown[i + 1] : 0);
    if (byte < 0x20 || byte == 0x7F) {
      escape(byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F in UTF-8
      escape(byte);
      escape(next);
      ++i;
    } else {
      text += shown[i];
    }
  }
  return text;
}
