// descriptor_posix.cpp - the calls made on a socket's own descriptor, with POSIX send, recv, poll and listen.
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "arscii/net_descriptor.hpp"
#include "library.hpp"

using namespace net;

namespace net {

bool descriptor_is_listening(int descriptor) {
  // The number read from the record is asked about only once it names an open socket of this process.
  struct stat kind;
  if (descriptor < 0 || fstat(descriptor, &kind) != 0 || !S_ISSOCK(kind.st_mode)) return false;
  int listening = 0;
  socklen_t size = sizeof listening;
  return getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening == 1;
}

bool descriptor_watchable(int descriptor) {
  if (descriptor < FD_SETSIZE) return true;
  char why[128];
  std::snprintf(why, sizeof why, "descriptor %d is past the %d that select can watch", descriptor, FD_SETSIZE);
  refuse(why);
  return false;
}

}  // namespace net

int32_t net_tcp_send_now(TcpSocket socket, const void *data, int32_t length) {
  if (missing(socket) || bad_span(data, length)) return -1;
  const int descriptor = record_descriptor(socket);
  if (descriptor < 0) return -1;
  for (;;) {
    // MSG_NOSIGNAL: a broken connection is a result here, never a signal.
    const ssize_t sent = send(descriptor, data, static_cast<size_t>(length), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<int32_t>(sent);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return system_failure();
  }
}

int32_t net_tcp_recv_now(TcpSocket socket, void *data, int32_t max_length) {
  if (missing(socket) || bad_span(data, max_length)) return -1;
  const int descriptor = record_descriptor(socket);
  if (descriptor < 0) return -1;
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

int32_t net_tcp_listen_queue(TcpSocket server, int32_t length) {
  if (missing(server)) return -1;
  if (length < 0) {
    refuse("negative queue length");
    return -1;
  }
  const int descriptor = record_descriptor(server);
  if (descriptor < 0) return -1;
  // Listening again on a listening socket only sets the length of its queue (the system caps it at
  // somaxconn); a connected socket is refused by the system.
  return listen(descriptor, length) == 0 ? 0 : system_failure();
}

int32_t net_wait_sockets(const TcpSocket *sockets, const uint8_t *wants, int32_t count, int32_t timeout_ms) {
  if (count < 0) {
    refuse("negative socket count");
    return -1;
  }
  if (count > 0 && (missing(sockets) || missing(wants))) return -1;
  static std::vector<pollfd> watched;  // kept between waits: a wake-up costs no allocation
  watched.assign(static_cast<size_t>(count), pollfd{-1, 0, 0});  // poll passes over -1
  for (size_t i = 0; i < watched.size(); ++i) {
    if (sockets[i] == nullptr) continue;
    record_set_ready(sockets[i], false);
    if (wants[i] == 0) continue;  // not even an ended connection is to end the wait
    watched[i].fd = record_descriptor(sockets[i]);
    if (watched[i].fd < 0) return -1;
    watched[i].events = static_cast<short>(((wants[i] & kNetWantData) ? POLLIN : 0) |
                                           ((wants[i] & kNetWantRoom) ? POLLOUT : 0));
  }
  const int ready = poll(watched.data(), watched.size(), timeout_ms < 0 ? 0 : timeout_ms);
  if (ready < 0) return errno == EINTR ? 0 : system_failure();
  for (size_t i = 0; i < watched.size(); ++i) {
    const bool data_or_end = (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    if (data_or_end && (wants[i] & kNetWantData)) record_set_ready(sockets[i], true);
  }
  return ready;
}
