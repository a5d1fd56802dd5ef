// descriptor_windows.cpp - the calls made on a socket's own descriptor, with Winsock: send, recv, WSAPoll and listen.
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "arscii/net_descriptor.hpp"
#include "library.hpp"

using namespace net;

static_assert(std::is_same_v<Descriptor, SOCKET>, "SDL2_net's record holds the socket as a SOCKET");

namespace {

// The live socket's record, once its descriptor can be had; null, refused, for any other handle.
TCPsocket live_record(TcpSocket socket) {
  const TCPsocket record = socket_record(socket);
  return record == nullptr || record_descriptor(record) == kNoDescriptor ? nullptr : record;
}

// Winsock's errors of sockets, in the words POSIX systems give their BSD namesakes, and by their Winsock names.
struct WinsockError {
  int number;
  const char *words;
};
constexpr WinsockError kWinsockErrors[] = {
    {WSAEINTR, "Interrupted system call (WSAEINTR)"},
    {WSAEBADF, "Bad file descriptor (WSAEBADF)"},
    {WSAEACCES, "Permission denied (WSAEACCES)"},
    {WSAEFAULT, "Bad address (WSAEFAULT)"},
    {WSAEINVAL, "Invalid argument (WSAEINVAL)"},
    {WSAEMFILE, "Too many open files (WSAEMFILE)"},
    {WSAEWOULDBLOCK, "Resource temporarily unavailable (WSAEWOULDBLOCK)"},
    {WSAEINPROGRESS, "Operation now in progress (WSAEINPROGRESS)"},
    {WSAEALREADY, "Operation already in progress (WSAEALREADY)"},
    {WSAENOTSOCK, "Socket operation on non-socket (WSAENOTSOCK)"},
    {WSAEMSGSIZE, "Message too long (WSAEMSGSIZE)"},
    {WSAENOPROTOOPT, "Protocol not available (WSAENOPROTOOPT)"},
    {WSAEOPNOTSUPP, "Operation not supported (WSAEOPNOTSUPP)"},
    {WSAEAFNOSUPPORT, "Address family not supported by protocol (WSAEAFNOSUPPORT)"},
    {WSAEADDRINUSE, "Address already in use (WSAEADDRINUSE)"},
    {WSAEADDRNOTAVAIL, "Cannot assign requested address (WSAEADDRNOTAVAIL)"},
    {WSAENETDOWN, "Network is down (WSAENETDOWN)"},
    {WSAENETUNREACH, "Network is unreachable (WSAENETUNREACH)"},
    {WSAENETRESET, "Network dropped connection on reset (WSAENETRESET)"},
    {WSAECONNABORTED, "Software caused connection abort (WSAECONNABORTED)"},
    {WSAECONNRESET, "Connection reset by peer (WSAECONNRESET)"},
    {WSAENOBUFS, "No buffer space available (WSAENOBUFS)"},
    {WSAEISCONN, "Transport endpoint is already connected (WSAEISCONN)"},
    {WSAENOTCONN, "Transport endpoint is not connected (WSAENOTCONN)"},
    {WSAESHUTDOWN, "Cannot send after transport endpoint shutdown (WSAESHUTDOWN)"},
    {WSAETIMEDOUT, "Connection timed out (WSAETIMEDOUT)"},
    {WSAECONNREFUSED, "Connection refused (WSAECONNREFUSED)"},
    {WSAEHOSTUNREACH, "No route to host (WSAEHOSTUNREACH)"},
    {WSANOTINITIALISED, "Winsock is not started: net_init was not called (WSANOTINITIALISED)"},
};

bool set_blocking(SOCKET socket, bool blocking) {
  u_long non_blocking = blocking ? 0 : 1;
  return ioctlsocket(socket, FIONBIO, &non_blocking) == 0;
}

// One send or receive that never waits. Winsock has no MSG_DONTWAIT, nor a way to ask a socket's mode: the
// library leaves a connected socket blocking and a listening one not, so a connected one is made
// non-blocking for this call alone, and blocking again after it. What the call gave, or SOCKET_ERROR with
// Winsock's error for it kept.
template <typename Call>
int call_now(TCPsocket record, Call call) {
  const SOCKET descriptor = record_descriptor(record);
  const bool blocking = SDLNet_TCP_GetPeerAddress(record) != nullptr;
  if (blocking && !set_blocking(descriptor, false)) return SOCKET_ERROR;
  const int result = call(descriptor);
  const int error = WSAGetLastError();
  if (blocking) set_blocking(descriptor, true);
  WSASetLastError(error);
  return result;
}

}  // namespace

namespace net {

bool descriptor_is_listening(Descriptor descriptor) {
  // A number that names no socket of this process is refused by Winsock itself (WSAENOTSOCK).
  BOOL listening = FALSE;
  int size = sizeof listening;
  return descriptor != INVALID_SOCKET &&
         getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, reinterpret_cast<char *>(&listening), &size) == 0 &&
         listening != FALSE;
}

bool descriptor_listen(Descriptor descriptor, int32_t queue) { return listen(descriptor, queue) == 0; }

// WSAPoll takes only POLLRDNORM, POLLRDBAND and POLLWRNORM among the events asked for (POLLIN and POLLOUT are made
// of them); it reports POLLHUP and POLLERR unasked. It refuses an empty array (WSAEINVAL) where poll would wait
// out the time: that is waited out here.
int32_t descriptors_wait(std::vector<Watched> &watched, int32_t timeout_ms) {
  if (watched.empty()) {
    Sleep(static_cast<DWORD>(timeout_ms));
    return 0;
  }
  static std::vector<WSAPOLLFD> entries;  // kept between waits: no allocation
  entries.clear();
  for (const Watched &w : watched)
    entries.push_back(WSAPOLLFD{w.descriptor, static_cast<short>((w.data ? POLLIN : 0) | (w.room ? POLLOUT : 0)), 0});
  const int ready = WSAPoll(entries.data(), static_cast<ULONG>(entries.size()), timeout_ms);
  if (ready == SOCKET_ERROR) return system_failure();
  for (size_t i = 0; i < watched.size(); ++i)
    watched[i].data_ready = watched[i].data && (entries[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  return ready;
}

void system_error_clear() { WSASetLastError(0); }

// Winsock's error in words: the table's for the errors of sockets, which Winsock numbers after BSD's and which
// Wine's FormatMessage mostly has no words for; else the system's own (UTF-8, as every text of the runtime),
// without the line end FormatMessage adds; else its number.
const char *system_error_text() {
  const int error = WSAGetLastError();
  if (error == 0) return nullptr;
  const auto known = std::find_if(std::begin(kWinsockErrors), std::end(kWinsockErrors),
                                  [&](const WinsockError &entry) { return entry.number == error; });
  if (known != std::end(kWinsockErrors)) return known->words;
  static std::string text;
  wchar_t words[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      static_cast<DWORD>(error), 0, words, sizeof words / sizeof *words, nullptr);
  const int size = WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (length == 0 || size <= 0) return (text = "Winsock error " + std::to_string(error)).c_str();
  text.assign(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, words, static_cast<int>(length), text.data(), size, nullptr, nullptr);
  text.erase(text.find_last_not_of(" \r\n") + 1);
  return text.c_str();
}

}  // namespace net

// Windows raises no signal for a broken connection: a plain send fails with WSAECONNRESET or WSAECONNABORTED.
int32_t net_tcp_send(TcpSocket socket, const void *data, int32_t length) {
  const Descriptor descriptor = socket_descriptor(socket);
  if (descriptor == kNoDescriptor || bad_span(data, length)) return -1;
  const char *bytes = static_cast<const char *>(data);
  int32_t sent = 0;
  while (sent < length) {
    const int n = send(descriptor, bytes + sent, length - sent, 0);
    if (n == SOCKET_ERROR) {
      system_failure();
      break;
    }
    sent += n;
  }
  return sent;
}

int32_t net_tcp_send_now(TcpSocket socket, const void *data, int32_t length) {
  const TCPsocket record = live_record(socket);
  if (record == nullptr || bad_span(data, length)) return -1;
  const int sent =
      call_now(record, [&](SOCKET descriptor) { return send(descriptor, static_cast<const char *>(data), length, 0); });
  if (sent != SOCKET_ERROR) return sent;
  return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : system_failure();
}

int32_t net_tcp_recv_now(TcpSocket socket, void *data, int32_t max_length) {
  const TCPsocket record = live_record(socket);
  if (record == nullptr || bad_span(data, max_length)) return -1;
  if (max_length == 0) return 0;
  const int received =
      call_now(record, [&](SOCKET descriptor) { return recv(descriptor, static_cast<char *>(data), max_length, 0); });
  if (received > 0) return received;
  if (received == 0) {
    refuse("the peer closed the connection");
    return -1;
  }
  return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : system_failure();
}
