// net.cpp - the net module: socket calls handed to SDL2_net through handles of the module's own, and its socket sets.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <SDL.h>
#include <SDL_net.h>

#include "arscii/net.hpp"
#include "arscii/net_descriptor.hpp"
#include "library.hpp"

using namespace net;

// NetAddress stands in for IPaddress, so the library may fill and read it in place.
static_assert(sizeof(NetAddress) == sizeof(IPaddress) && alignof(NetAddress) == alignof(IPaddress));
static_assert(offsetof(NetAddress, host) == offsetof(IPaddress, host) &&
              offsetof(NetAddress, port) == offsetof(IPaddress, port));
static_assert(std::is_same_v<decltype(NetAddress::host), decltype(IPaddress::host)> &&
              std::is_same_v<decltype(NetAddress::port), decltype(IPaddress::port)>);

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
  if (SDLNet_ResolveHost(lib(address), host, port) == 0) return 0;
  // Left naming no host, which net_tcp_open refuses: a program that skips the check must not listen.
  address->host = INADDR_NONE;
  char why[320];
  std::snprintf(why, sizeof why, "could not resolve host %.256s", host != nullptr ? host : "");
  refuse(why);
  return -1;
}

const char *net_resolve_ip(const NetAddress *address) {
  return missing(address) ? nullptr : SDLNet_ResolveIP(lib(address));
}

TcpSocket net_tcp_open(NetAddress *address) {
  if (missing(address)) return nullptr;
  // The library would listen on every address for it; a connection to it cannot be.
  if (address->host == INADDR_NONE) {
    refuse("host 255.255.255.255: no host to connect to (what a failed resolve leaves)");
    return nullptr;
  }
  system_error_clear();
  TCPsocket socket = SDLNet_TCP_Open(lib(address));
  // The library names the step that failed ("Couldn't bind to local port"); the system's reason follows it.
  const char *why = socket == nullptr ? system_error_text() : nullptr;
  if (why != nullptr) {
    const std::string step = SDLNet_GetError();
    SDLNet_SetError("%s: %s", step.c_str(), why);
  }
  return socket_handle(socket);
}

TcpSocket net_tcp_accept(TcpSocket server) {
  const TCPsocket record = socket_record(server);
  if (record == nullptr) return nullptr;
  errno = 0;
  return socket_handle(SDLNet_TCP_Accept(record));
}

NetAddress *net_tcp_peer_address(TcpSocket socket) {
  const TCPsocket record = socket_record(socket);
  return record == nullptr ? nullptr : reinterpret_cast<NetAddress *>(SDLNet_TCP_GetPeerAddress(record));
}

int32_t net_tcp_recv(TcpSocket socket, void *data, int32_t max_length) {
  const TCPsocket record = socket_record(socket);
  if (record == nullptr || bad_span(data, max_length)) return -1;
  return SDLNet_TCP_Recv(record, data, max_length);
}

void net_tcp_close(TcpSocket socket) {
  if (const TCPsocket record = socket_forget(socket)) SDLNet_TCP_Close(record);
}

SocketSet net_alloc_socket_set(int32_t capacity) {
  if (capacity < 0 || capacity > kNetLargestSocketSet) {
    char why[96];
    std::snprintf(why, sizeof why, "socket set capacity %d is not within 0 to %d", capacity, kNetLargestSocketSet);
    refuse(why);
    return nullptr;
  }
  return set_handle(capacity);
}

int32_t net_add_socket(SocketSet set, TcpSocket socket) {
  Set *held = set_of(set);
  if (held == nullptr || socket_record(socket) == nullptr) return -1;
  if (held->members.size() >= static_cast<size_t>(held->capacity)) {
    refuse("the socket set is full");
    return -1;
  }
  held->members.push_back(socket);
  return static_cast<int32_t>(held->members.size());
}

int32_t net_del_socket(SocketSet set, TcpSocket socket) {
  Set *held = set_of(set);
  if (held == nullptr || socket_record(socket) == nullptr) return -1;
  const auto found = std::find(held->members.begin(), held->members.end(), socket);
  if (found == held->members.end()) {
    refuse("the socket is not in the socket set");
    return -1;
  }
  held->members.erase(found);
  return static_cast<int32_t>(held->members.size());
}

int32_t net_check_sockets(SocketSet set, int32_t timeout_ms) {
  const Set *held = set_of(set);
  if (held == nullptr) return -1;
  static std::vector<uint8_t> wants;  // kept between checks: a check costs no allocation
  wants.assign(held->members.size(), kNetWantData);
  return net_wait_sockets(held->members.data(), wants.data(), static_cast<int32_t>(wants.size()), timeout_ms);
}

void net_free_socket_set(SocketSet set) { set_forget(set); }

bool net_socket_ready(TcpSocket socket) {
  const TCPsocket record = socket_record(socket);
  return record != nullptr && SDLNet_SocketReady(record);
}

const char *net_error_text() { return SDLNet_GetError(); }

int32_t net_tcp_listen_queue(TcpSocket server, int32_t length) {
  const Descriptor descriptor = socket_descriptor(server);
  if (descriptor == kNoDescriptor) return -1;
  if (length < 0) {
    refuse("negative queue length");
    return -1;
  }
  // Listening again on a listening socket only sets the length of its queue (the system caps it at its most,
  // somaxconn or SOMAXCONN); a connected socket is refused by the system.
  return descriptor_listen(descriptor, length) ? 0 : system_failure();
}

int32_t net_wait_sockets(const TcpSocket *sockets, const uint8_t *wants, int32_t count, int32_t timeout_ms) {
  if (count < 0) {
    refuse("negative socket count");
    return -1;
  }
  if (count > 0 && (missing(sockets) || missing(wants))) return -1;
  // Only the sockets asked about are watched. Both kept between waits: no allocation.
  static std::vector<Watched> watched;
  static std::vector<TCPsocket> records;  // the socket of each watched entry, for its ready flag
  watched.clear();
  records.clear();
  for (int32_t i = 0; i < count; ++i) {
    if (sockets[i] == nullptr) continue;
    const TCPsocket record = socket_record(sockets[i]);
    if (record == nullptr) return -1;
    record_set_ready(record, false);
    if (wants[i] == 0) continue;  // not even an ended connection is to end the wait
    const Descriptor descriptor = record_descriptor(record);
    if (descriptor == kNoDescriptor) return -1;
    watched.push_back(Watched{descriptor, (wants[i] & kNetWantData) != 0, (wants[i] & kNetWantRoom) != 0, false});
    records.push_back(record);
  }
  const int32_t ready = descriptors_wait(watched, timeout_ms < 0 ? 0 : timeout_ms);
  if (ready > 0)
    for (size_t i = 0; i < watched.size(); ++i)
      if (watched[i].data_ready) record_set_ready(records[i], true);
  return ready;
}
