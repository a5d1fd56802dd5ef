// net.hpp - the net module: TCP sockets and socket sets, each operation one call of SDL2_net. The module
// prints nothing, and results of the library's calls are passed on unchanged. Calls the library lacks,
// made on a socket's descriptor, are the project's own and sit apart, in net_descriptor.hpp.
// A null handle or address, or a negative length or capacity, is refused with the failure result (null, -1 or
// nothing) and the library's error text set, where the library itself would crash or overrun.
//
// FIXED NAMES: compiled programs call these by exactly these names and types; renaming one breaks them.
#pragma once

#include <cstdint>

// An IPv4 address and port, both in network byte order, laid out as SDL2_net's IPaddress.
struct NetAddress {
  uint32_t host;  // 0 is any local address
  uint16_t port;
};

// Opaque handles of the library's TCP sockets and socket sets; null when there is none.
struct NetTcpSocketHandle;
struct NetSocketSetHandle;
using TcpSocket = NetTcpSocketHandle *;
using SocketSet = NetSocketSetHandle *;

// Start and stop.
int32_t net_init();                   // SDL_Init(0) then SDLNet_Init: 0 on success, -1 on failure
int32_t net_sdl_init(int32_t flags);  // SDL_Init(flags)
void net_quit();                      // SDL_Quit, then SDLNet_Quit

// Addresses.
int32_t net_resolve_host(NetAddress *address, const char *host, uint16_t port);  // 0, or -1; null host: any address
const char *net_resolve_ip(const NetAddress *address);  // host name or dotted form, owned by the library

// TCP sockets.
TcpSocket net_tcp_open(NetAddress *address);  // host 0: listening socket, else connected; null on failure, the
                                              // system's reason (such as "Address already in use") in the error text
TcpSocket net_tcp_accept(TcpSocket server);   // next waiting connection, or null; errno tells why (EAGAIN: none
                                              // waits, EMFILE or ENFILE: no descriptor is left for it)
NetAddress *net_tcp_peer_address(TcpSocket socket);    // owned by the socket; null for a listening socket
int32_t net_tcp_send(TcpSocket socket, const void *data, int32_t length);  // bytes sent; less than length on error
int32_t net_tcp_recv(TcpSocket socket, void *data, int32_t max_length);    // bytes received; 0 or less: closed/failed
void net_tcp_close(TcpSocket socket);                  // close and free the socket

// Socket sets.
SocketSet net_alloc_socket_set(int32_t capacity);      // an empty set of fixed capacity; null if negative or no memory
// Sockets now in the set, or -1 when it is full or the socket's descriptor is one the library's select cannot
// watch (FD_SETSIZE and beyond), the error text saying which.
int32_t net_add_socket(SocketSet set, TcpSocket socket);
int32_t net_del_socket(SocketSet set, TcpSocket socket);  // sockets left in the set, or -1 when it was not in it
int32_t net_check_sockets(SocketSet set, int32_t timeout_ms);  // sockets with data waiting, 0 on time-out, -1 on error;
                                                               // a negative time-out does not wait
void net_free_socket_set(SocketSet set);               // free the set (its sockets stay open)
bool net_socket_ready(TcpSocket socket);               // the ready flag set by the last check or wait; false for null

// Errors.
const char *net_error_text();  // the library's last error text

