// console_writer.cpp - the trace's writes to the console on POSIX: writev on a descriptor that never blocks.
#include "console_writer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <numeric>
#include <vector>

namespace {

struct Writer {
  int fd = STDOUT_FILENO;
  bool must_poll = false;    // the shared, blocking descriptor: write only when it says it has room
  std::vector<iovec> batch;  // the pieces of one writev, kept between writes: no allocation
};

Writer writer;

// Whether the console takes bytes now: always, but for the shared, blocking descriptor, which is asked first.
bool has_room() {
  if (!writer.must_poll) return true;
  pollfd room{writer.fd, POLLOUT, 0};
  return poll(&room, 1, 0) == 1 && (room.revents & POLLOUT) != 0;
}

}  // namespace

void console_writer_open() {
  // A regular file always takes its lines. Anything else is opened anew through /proc with O_NONBLOCK
  // set on the new open file only; where that is not possible (a socket), the shared one is polled.
  struct stat kind;
  if (fstat(STDOUT_FILENO, &kind) != 0) {
    writer.fd = -1;  // whatever number it is, it is not the console: never write the trace there
  } else if (!S_ISREG(kind.st_mode)) {
    writer.fd = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    writer.must_poll = writer.fd < 0;
    if (writer.fd < 0) writer.fd = STDOUT_FILENO;
  }
}

size_t console_write(const std::string_view *pieces, size_t count) {
  const size_t total = std::accumulate(pieces, pieces + count, size_t{0},
                                       [](size_t sum, std::string_view piece) { return sum + piece.size(); });
  if (writer.fd < 0) return total;
  size_t taken = 0;
  size_t done = 0;  // pieces wholly written
  size_t left = 0;  // bytes of pieces[done] already written
  while (done < count && has_room()) {
    writer.batch.clear();
    for (size_t i = done; i < count && writer.batch.size() < IOV_MAX; ++i) {
      const std::string_view rest = pieces[i].substr(i == done ? left : 0);
      writer.batch.push_back(iovec{const_cast<char *>(rest.data()), rest.size()});
    }
    const ssize_t n = writev(writer.fd, writer.batch.data(), static_cast<int>(writer.batch.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? taken : total;  // else gone: lost
    taken += static_cast<size_t>(n);
    left += static_cast<size_t>(n);
    for (; done < count && left >= pieces[done].size(); ++done) left -= pieces[done].size();
  }
  return taken;
}
