// descriptor_posix.cpp - the calls made on a socket's own descriptor, with POSIX send, recv, poll and listen.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "arscii/net_descriptor.hpp"
#include "library.hpp"

using namespace net;

namespace {

// MSG_NOSIGNAL on every send: a broken connection is a result, never a signal, whether or not the
// library was started (its start sets SIGPIPE aside, its end gives it back).
constexpr int kNoSignal = MSG_NOSIGNAL;

}  // namespace

namespace net {

bool descriptor_is_listening(Descriptor descriptor) {
  // The number read from the record is asked about only once it names an open socket of this process.
  struct stat kind;
  if (descriptor == kNoDescriptor || fstat(descriptor, &kind) != 0 || !S_ISSOCK(kind.st_mode)) return false;
  int listening = 0;
  socklen_t size = sizeof listening;
  return getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening == 1;
}

bool descriptor_listen(Descriptor descriptor, int32_t queue) { return listen(descriptor, queue) == 0; }

// poll refuses more entries than the process may have descriptors: only the watched ones become entries.
int32_t descriptors_wait(std::vector<Watched> &watched, int32_t timeout_ms) {
  static std::vector<pollfd> entries;  // kept between waits: no allocation
  entries.clear();
  for (const Watched &w : watched)
    entries.push_back(pollfd{w.descriptor, static_cast<short>((w.data ? POLLIN : 0) | (w.room ? POLLOUT : 0)), 0});
  const int ready = poll(entries.data(), entries.size(), timeout_ms);
  if (ready < 0) return errno == EINTR ? 0 : system_failure();
  for (size_t i = 0; i < watched.size(); ++i)
    watched[i].data_ready = watched[i].data && (entries[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  return ready;
}

void system_error_clear() { errno = 0; }

const char *system_error_text() { return errno == 0 ? nullptr : std::strerror(errno); }

}  // namespace net

int32_t net_tcp_send(TcpSocket socket, const void *data, int32_t length) {
  const Descriptor descriptor = socket_descriptor(socket);
  if (descriptor == kNoDescriptor || bad_span(data, length)) return -1;
  const char *bytes = static_cast<const char *>(data);
  int32_t sent = 0;
  while (sent < length) {
    const ssize_t n = send(descriptor, bytes + sent, static_cast<size_t>(length - sent), kNoSignal);
    if (n > 0) {
      sent += static_cast<int32_t>(n);
    } else if (n < 0 && errno != EINTR) {
      system_failure();
      break;
    }
  }
  return sent;
}

int32_t net_tcp_send_now(TcpSocket socket, const void *data, int32_t length) {
  const Descriptor descriptor = socket_descriptor(socket);
  if (descriptor == kNoDescriptor || bad_span(data, length)) return -1;
  for (;;) {
    const ssize_t sent = send(descriptor, data, static_cast<size_t>(length), MSG_DONTWAIT | kNoSignal);
    if (sent >= 0) return static_cast<int32_t>(sent);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return system_failure();
  }
}

int32_t net_tcp_recv_now(TcpSocket socket, void *data, int32_t max_length) {
  const Descriptor descriptor = socket_descriptor(socket);
  if (descriptor == kNoDescriptor || bad_span(data, max_length)) return -1;
  if (max_length == 0) return 0;
  for (;;) {
    const ssize_t received = recv(descriptor, data, static_cast<size_t>(max_length), MSG_DONTWAIT);
    if (received > 0) return static_cast<int32_t>(received);
    if (received == 0) {
      refuse("the peer closed the connection");
      return -1;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return system_failure();
  }
}
