// net.hpp - the net module: TCP sockets over SDL2_net, and socket sets of its own watched with poll. The
// module prints nothing, and results of the library's calls are passed on unchanged; sends and waits are
// made on the socket's descriptor (see net_descriptor.hpp, where the calls the library lacks sit apart).
// A null handle or address, a handle of a socket closed or a set freed (or never made), or a negative length
// or capacity, is refused with the failure result (null, -1, false or nothing) and the library's error text
// set, where the library itself would crash, overrun or reach another connection: a second close does nothing.
// Handles are the module's own numbers, each made once, so a kept one never names a later socket.
//
// FIXED NAMES: compiled programs call these by exactly these names and types; renaming one breaks them.
#pragma once

#include <cstdint>

// An IPv4 address and port, both in network byte order, laid out as SDL2_net's IPaddress.
struct NetAddress {
  uint32_t host;  // 0 is any local address
  uint16_t port;
};

// Opaque handles of TCP sockets and socket sets; null when there is none.
struct NetTcpSocketHandle;
struct NetSocketSetHandle;
using TcpSocket = NetTcpSocketHandle *;
using SocketSet = NetSocketSetHandle *;

// Start and stop.
int32_t net_init();                   // SDL_Init(0) then SDLNet_Init: 0 on success, -1 on failure
int32_t net_sdl_init(int32_t flags);  // SDL_Init(flags)
void net_quit();                      // SDL_Quit, then SDLNet_Quit

// Addresses.
// 0, or -1 with the reason in the error text and the host left 255.255.255.255, which net_tcp_open refuses
// (never 0, which would listen). A null host is any address.
int32_t net_resolve_host(NetAddress *address, const char *host, uint16_t port);
const char *net_resolve_ip(const NetAddress *address);  // host name or dotted form, owned by the library

// TCP sockets.
TcpSocket net_tcp_open(NetAddress *address);  // host 0: listening socket; 255.255.255.255: refused; else connected;
                                              // null on failure, the system's reason (such as "Address already
                                              // in use") in the error text
TcpSocket net_tcp_accept(TcpSocket server);   // next waiting connection, or null; errno tells why (EAGAIN: none
                                              // waits, EMFILE or ENFILE: no descriptor is left for it)
NetAddress *net_tcp_peer_address(TcpSocket socket);  // owned by the socket; null for a listening socket
// Bytes sent, waiting as long as it takes; less than length on error (a broken connection: never SIGPIPE,
// whether or not net_init was called).
int32_t net_tcp_send(TcpSocket socket, const void *data, int32_t length);
int32_t net_tcp_recv(TcpSocket socket, void *data, int32_t max_length);  // bytes received; 0 or less: closed/failed
void net_tcp_close(TcpSocket socket);  // close and free the socket; it leaves every set holding it

// Socket sets: the module's own, watched with poll, so a socket of any descriptor number may enter one.
inline constexpr int32_t kNetLargestSocketSet = 1 << 20;  // the most descriptors Linux lets a process have by default
// An empty set of fixed capacity; null, the error text saying why, when the capacity is negative or above
// kNetLargestSocketSet. Room is taken as sockets enter, not for the whole capacity at once.
SocketSet net_alloc_socket_set(int32_t capacity);
int32_t net_add_socket(SocketSet set, TcpSocket socket);  // sockets now in the set, or -1 when it is full
int32_t net_del_socket(SocketSet set, TcpSocket socket);  // sockets left in the set, or -1 when it was not in it
// Sockets with data waiting (or whose connection ended), 0 on time-out or a signal, -1 on error; it sets the
// ready flag of every socket of the set anew. A negative time-out does not wait.
int32_t net_check_sockets(SocketSet set, int32_t timeout_ms);
void net_free_socket_set(SocketSet set);  // free the set (its sockets stay open)
bool net_socket_ready(TcpSocket socket);  // the ready flag set by the last check or wait; false for null

// Errors.
const char *net_error_text();  // the library's last error text
