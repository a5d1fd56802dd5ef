// net.cpp - the net module: each operation hands its arguments to SDL2_net as they are.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include <SDL.h>
#include <SDL_net.h>

#include "arscii/net.hpp"
#include "library.hpp"

using namespace net;

// NetAddress stands in for IPaddress, so the library may fill and read it in place.
static_assert(sizeof(NetAddress) == sizeof(IPaddress) && alignof(NetAddress) == alignof(IPaddress));
static_assert(offsetof(NetAddress, host) == offsetof(IPaddress, host) &&
              offsetof(NetAddress, port) == offsetof(IPaddress, port));
static_assert(std::is_same_v<decltype(NetAddress::host), decltype(IPaddress::host)> &&
              std::is_same_v<decltype(NetAddress::port), decltype(IPaddress::port)>);

namespace {

TcpSocket ours(TCPsocket socket) { return reinterpret_cast<TcpSocket>(socket); }

// A socket the library made, its record checked; null as it came.
TcpSocket made(TCPsocket socket) {
  if (socket != nullptr) record_check(ours(socket));
  return ours(socket);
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
  if (missing(address)) return nullptr;
  errno = 0;
  TCPsocket socket = SDLNet_TCP_Open(lib(address));
  // The library names the step that failed ("Couldn't bind to local port"); the system's reason follows it.
  if (socket == nullptr && errno != 0) {
    const std::string step = SDLNet_GetError();
    SDLNet_SetError("%s: %s", step.c_str(), std::strerror(errno));
  }
  return made(socket);
}

TcpSocket net_tcp_accept(TcpSocket server) {
  if (missing(server)) return nullptr;
  errno = 0;
  return made(SDLNet_TCP_Accept(lib(server)));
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
  if (missing(set)) return -1;
  // The library's select would abort the process at the first check of a set holding such a descriptor.
  if (socket != nullptr && record_layout_holds() && !descriptor_watchable(record_descriptor(socket))) return -1;
  return SDLNet_TCP_AddSocket(lib(set), lib(socket));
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
