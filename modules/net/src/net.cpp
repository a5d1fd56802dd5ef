// net.cpp - the net module: each operation hands its arguments to SDL2_net as they are; the last three
// work on the descriptor the library holds.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include <SDL.h>
#include <SDL_net.h>

#include "arscii/net.hpp"

// NetAddress stands in for IPaddress, so the library may fill and read it in place.
static_assert(sizeof(NetAddress) == sizeof(IPaddress) && alignof(NetAddress) == alignof(IPaddress));
static_assert(offsetof(NetAddress, host) == offsetof(IPaddress, host) &&
              offsetof(NetAddress, port) == offsetof(IPaddress, port));
static_assert(std::is_same_v<decltype(NetAddress::host), decltype(IPaddress::host)> &&
              std::is_same_v<decltype(NetAddress::port), decltype(IPaddress::port)>);

namespace {

IPaddress *lib(NetAddress *address) { return reinterpret_cast<IPaddress *>(address); }
const IPaddress *lib(const NetAddress *address) { return reinterpret_cast<const IPaddress *>(address); }
TCPsocket lib(TcpSocket socket) { return reinterpret_cast<TCPsocket>(socket); }
SDLNet_SocketSet lib(SocketSet set) { return reinterpret_cast<SDLNet_SocketSet>(set); }
TcpSocket ours(TCPsocket socket) { return reinterpret_cast<TcpSocket>(socket); }

// SDL2_net reads through every handle it is given without a test, and takes lengths as sizes,
// so a null handle or a negative length is turned away here, with the library's error text set.
void refuse(const char *why) { SDLNet_SetError("%s", why); }

bool missing(const void *handle) {
  if (handle != nullptr) return false;
  refuse("null socket, socket set or address");
  return true;
}

bool bad_span(const void *data, int32_t length) {
  if (length >= 0 && (data != nullptr || length == 0)) return false;
  refuse("negative length or null data");
  return true;
}

// A failed system call: its reason becomes the library's error text.
int32_t system_failure() {
  refuse(std::strerror(errno));
  return -1;
}

// The head of SDL2_net's TCP socket record (see net.hpp): the descriptor sits between the ready flag the
// header shows and the peer address the library hands out by pointer.
struct LibraryTcpHead {
  int ready;
  int descriptor;
  IPaddress peer;
};

int descriptor_of(TcpSocket socket) {
  int descriptor;
  std::memcpy(&descriptor, reinterpret_cast<const char *>(socket) + offsetof(LibraryTcpHead, descriptor),
              sizeof descriptor);
  return descriptor;
}

// A connected socket proves the layout itself: its peer address lies where the layout puts it.
bool proves_layout(TcpSocket socket) {
  const void *peer = reinterpret_cast<const char *>(socket) + offsetof(LibraryTcpHead, peer);
  return SDLNet_TCP_GetPeerAddress(lib(socket)) == peer;
}

int connected_descriptor(TcpSocket socket) {
  if (!proves_layout(socket)) {
    refuse("not a connected socket laid out as expected");
    return -1;
  }
  return descriptor_of(socket);
}

// A listening socket has no peer address; its descriptor must at least be a listening one.
int listening_descriptor(TcpSocket socket) {
  const int descriptor = descriptor_of(socket);
  int listening = 0;
  socklen_t size = sizeof listening;
  if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening != 1) {
    refuse("not a listening socket laid out as expected");
    return -1;
  }
  return descriptor;
}

}  // namespace

int32_t net_init() {
  if (net_sdl_init(0) == -1) return -1;
  return SDLNet_Init();
}

int32_t net_sdl_init(int32_t flags) { return SDL_Init(static_cast<Uint32>(flags)); }

void net_quit() {
  SDL_Quit();
  SDLNet_Quit();
}

int32_t net_resolve_host(NetAddress *address, const char *host, uint16_t port) {
  if (missing(address)) return -1;
  return SDLNet_ResolveHost(lib(address), host, port);
}

const char *net_resolve_ip(const NetAddress *address) {
  return missing(address) ? nullptr : SDLNet_ResolveIP(lib(address));
}

TcpSocket net_tcp_open(NetAddress *address) {
  return missing(address) ? nullptr : ours(SDLNet_TCP_Open(lib(address)));
}

TcpSocket net_tcp_accept(TcpSocket server) {
  return missing(server) ? nullptr : ours(SDLNet_TCP_Accept(lib(server)));
}

NetAddress *net_tcp_peer_address(TcpSocket socket) {
  if (missing(socket)) return nullptr;
  return reinterpret_cast<NetAddress *>(SDLNet_TCP_GetPeerAddress(lib(socket)));
}

int32_t net_tcp_send(TcpSocket socket, const void *data, int32_t length) {
  if (missing(socket) || bad_span(data, length)) return -1;
  return SDLNet_TCP_Send(lib(socket), data, length);
}

int32_t net_tcp_recv(TcpSocket socket, void *data, int32_t max_length) {
  if (missing(socket) || bad_span(data, max_length)) return -1;
  return SDLNet_TCP_Recv(lib(socket), data, max_length);
}

void net_tcp_close(TcpSocket socket) { SDLNet_TCP_Close(lib(socket)); }

SocketSet net_alloc_socket_set(int32_t capacity) {
  // The library would ask malloc for nearly 2^64 bytes.
  if (capacity < 0) {
    refuse("negative socket set capacity");
    return nullptr;
  }
  return reinterpret_cast<SocketSet>(SDLNet_AllocSocketSet(capacity));
}

int32_t net_add_socket(SocketSet set, TcpSocket socket) {
  return missing(set) ? -1 : SDLNet_TCP_AddSocket(lib(set), lib(socket));
}

int32_t net_del_socket(SocketSet set, TcpSocket socket) {
  return missing(set) ? -1 : SDLNet_TCP_DelSocket(lib(set), lib(socket));
}

int32_t net_check_sockets(SocketSet set, int32_t timeout_ms) {
  if (missing(set)) return -1;
  // The library takes the time-out unsigned: a negative one would wait for weeks.
  return SDLNet_CheckSockets(lib(set), static_cast<Uint32>(timeout_ms < 0 ? 0 : timeout_ms));
}

void net_free_socket_set(SocketSet set) { SDLNet_FreeSocketSet(lib(set)); }

bool net_socket_ready(TcpSocket socket) { return SDLNet_SocketReady(lib(socket)); }

const char *net_error_text() { return SDLNet_GetError(); }

int32_t net_tcp_send_now(TcpSocket socket, const void *data, int32_t length) {
  if (missing(socket) || bad_span(data, length)) return -1;
  const int descriptor = connected_descriptor(socket);
  if (descriptor < 0) return -1;
  for (;;) {
    // MSG_NOSIGNAL: a broken connection is a result here, never a signal.
    const ssize_t sent = send(descriptor, data, static_cast<size_t>(length), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<int32_t>(sent);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return system_failure();
  }
}

int32_t net_wait_sockets(const TcpSocket *sockets, const bool *want_room, int32_t count, int32_t timeout_ms) {
  if (count < 0 || (count > 0 && (missing(sockets) || missing(want_room)))) return -1;
  std::vector<pollfd> watched(static_cast<size_t>(count), pollfd{-1, 0, 0});  // poll passes over -1
  for (size_t i = 0; i < watched.size(); ++i) {
    if (sockets[i] == nullptr) continue;
    watched[i].fd = proves_layout(sockets[i]) ? descriptor_of(sockets[i]) : listening_descriptor(sockets[i]);
    if (watched[i].fd < 0) return -1;
    watched[i].events = static_cast<short>(POLLIN | (want_room[i] ? POLLOUT : 0));
  }
  const int ready = poll(watched.data(), watched.size(), timeout_ms < 0 ? 0 : timeout_ms);
  if (ready < 0 && errno == EINTR) return 0;
  return ready < 0 ? system_failure() : ready;
}

int32_t net_tcp_listen_queue(TcpSocket server, int32_t length) {
  if (missing(server)) return -1;
  if (length < 0) {
    refuse("negative queue length");
    return -1;
  }
  const int descriptor = listening_descriptor(server);
  if (descriptor < 0) return -1;
  // Listening again on a listening socket only sets the length of its queue (the system caps it at somaxconn).
  return listen(descriptor, length) == 0 ? 0 : system_failure();
}
