// trace.cpp - the trace's way to the console: whole lines, written at once or dropped and counted.
#include "trace.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "arscii/arscii.h"
#include "arscii/console_sink.hpp"
#include "trace_texts.hpp"

namespace {

struct Console {
  int fd = STDOUT_FILENO;
  bool must_poll = false;  // the shared, blocking descriptor: write only when it says it has room
  std::string printed;     // what the console module printed since the last flush: lines, then the start of one
  std::string unsent;      // the rest of lines the console took only in part
  // Whole lines given since the last flush, in order: each piece lies in one of the texts, and the copies
  // of a repeated text share it, so a relay line shown once per recipient is stored once.
  std::deque<std::string> texts;
  std::vector<iovec> pieces;
  uint64_t dropped = 0;       // lines that found the console not taking output
  std::string dropped_label;  // display text of the dropped-lines label, made once
};

Console console;

// Keeps whole lines to go out at the next flush, `copies` times over.
void keep(std::string_view lines, int copies = 1) {
  if (lines.empty() || copies <= 0) return;
  const std::string &text = console.texts.emplace_back(lines);
  for (int i = 0; i < copies; ++i) console.pieces.push_back(iovec{const_cast<char *>(text.data()), text.size()});
}

// Writes what the console takes of the text now, without waiting; how much it took. A console that is
// gone (a closed pipe, a hung-up terminal) or never was takes everything: the text is lost, as there is
// nowhere to show it.
size_t write_now(std::string_view text) {
  if (console.fd < 0) return text.size();
  size_t done = 0;
  while (done < text.size()) {
    if (console.must_poll) {
      pollfd room{console.fd, POLLOUT, 0};
      if (poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0) return done;
    }
    const ssize_t n = write(console.fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return errno == EAGAIN || errno == EWOULDBLOCK ? done : text.size();
    }
  }
  return done;
}

// Writes what the console takes of lines it took only in part; true once they are all out.
bool write_unsent() {
  console.unsent.erase(0, write_now(console.unsent));
  return console.unsent.empty();
}

// Writes what the console takes of the kept pieces now, without waiting; the number of pieces taken.
// Where the console stops, the rest of the piece it stopped in waits in unsent (so the console only ever
// sees whole lines, and the next lines know to wait or be dropped), and counts as taken.
size_t write_pieces() {
  if (console.fd < 0) return console.pieces.size();
  size_t done = 0;
  size_t left = 0;  // bytes of pieces[done] already written
  while (done < console.pieces.size()) {
    if (console.must_poll) {
      pollfd room{console.fd, POLLOUT, 0};
      if (poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0) break;
    }
    const size_t count = std::min<size_t>(console.pieces.size() - done, IOV_MAX);
    size_t asked = 0;
    for (size_t i = done; i < done + count; ++i) asked += console.pieces[i].iov_len;
    const ssize_t n = writev(console.fd, console.pieces.data() + done, static_cast<int>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return console.pieces.size();  // gone: lost
    left = static_cast<size_t>(std::max<ssize_t>(n, 0));
    for (; done < console.pieces.size() && left >= console.pieces[done].iov_len; ++done)
      left -= console.pieces[done].iov_len;
    if (n < 0 || static_cast<size_t>(n) < asked) break;
  }
  if (done == console.pieces.size()) return done;
  const iovec &stopped = console.pieces[done];
  console.unsent.assign(static_cast<const char *>(stopped.iov_base) + left, stopped.iov_len - left);
  return done + 1;
}

// Writes the kept lines, or drops and counts those the console does not take while what came before is
// still not out.
void write_kept() {
  if (write_unsent() && console.dropped > 0) {
    console.unsent = console.dropped_label + std::to_string(console.dropped) + "\n";
    console.dropped = 0;
  }
  const size_t written = write_unsent() ? write_pieces() : 0;
  for (size_t i = written; i < console.pieces.size(); ++i) {
    const auto *bytes = static_cast<const char *>(console.pieces[i].iov_base);
    console.dropped += std::max<size_t>(1, std::count(bytes, bytes + console.pieces[i].iov_len, '\n'));
  }
  console.pieces.clear();
  console.texts.clear();
}

// The console module's sink: what it prints waits, as standard output's buffer would, until the flush keeps
// its whole lines.
void take(const char *bytes, size_t size) { console.printed.append(bytes, size); }

// Keeps what was printed up to its last line end, or all of it.
void keep_printed(bool whole) {
  const size_t end = whole ? console.printed.size() : console.printed.rfind('\n') + 1;  // npos + 1 is 0
  keep(std::string_view(console.printed).substr(0, end));
  console.printed.erase(0, end);
}

// At exit a last line may lack its line end (a start-up failure message): it goes out as it is, with
// whatever else the console still takes.
void write_unended() {
  keep_printed(true);
  write_kept();
  write_unsent();
}

}  // namespace

void trace_to_console() {
  console.dropped_label = getArscii(chat::kDroppedLabel.c_str());
  // A regular file always takes its lines. Anything else is opened anew through /proc with O_NONBLOCK
  // set on the new open file only; where that is not possible (a socket), the shared one is polled.
  struct stat kind;
  if (fstat(STDOUT_FILENO, &kind) != 0) {
    console.fd = -1;  // whatever number it is, it is not the console: never write the trace there
  } else if (!S_ISREG(kind.st_mode)) {
    console.fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    console.must_poll = console.fd < 0;
    if (console.fd < 0) console.fd = STDOUT_FILENO;
  }
  console_set_sink(take);
  std::atexit(write_unended);
}

void trace_flush() {
  keep_printed(false);
  write_kept();
}

void trace_repeat(std::string_view lines, int copies) {
  keep_printed(true);  // what was printed before goes first, a line begun as it stands
  keep(lines, copies);
}

void trace_reason(const char *why) {
  trace_flush();
  arscii_say_reason(why);
}

std::string_view trace_relay_lines(int32_t sender, const char *buffer) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Four display texts of at most 255 bytes, the message's 255 at most four bytes each once escaped, and a number.
  static char text[4 * 255 + 4 * 255 + 16];
  char *end = text;
  const auto put = [&](std::string_view piece) { end = std::copy(piece.begin(), piece.end(), end); };
  // Each display text is taken before the next conversion reuses getArscii's buffer.
  put(getArscii(chat::kRelayLabel.c_str()));
  put(std::to_string(sender));
  put(getArscii(chat::kLineEnd.c_str()));
  put(getArscii(chat::kMessageLabel.c_str()));
  const std::string_view shown = getArscii(buffer);
  const auto escape = [&](unsigned char byte) {
    *end++ = '\\';
    *end++ = 'x';
    *end++ = kHex[byte >> 4];
    *end++ = kHex[byte & 15];
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    const auto next = static_cast<unsigned char>(i + 1 < shown.size() ? shown[i + 1] : 0);
    const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;  // U+0080..U+009F in UTF-8
    if (byte >= 0x20 && byte != 0x7F && !c1) {
      *end++ = shown[i];
      continue;
    }
    escape(byte);
    if (c1) escape(shown[++i]);
  }
  put(getArscii(chat::kLineEnd.c_str()));
  return std::string_view(text, static_cast<size_t>(end - text));
}
