// net_descriptor.hpp - calls SDL2_net does not offer, made on the descriptor its TCP socket holds.
//
// These are the project's own: no compiled program is bound to them, and they may change. They rest on
// SDL2_net 2.x laying a TCP socket out as {int ready; int descriptor; IPaddress peer; ...}; each socket's
// record is checked against that layout once, when net_tcp_open or net_tcp_accept makes it, and while
// any record has not matched, every call here refuses with -1 and the library's error text set (so do
// net_tcp_send and net_check_sockets, made on the descriptor too).
#pragma once

#include <cstdint>

#include "arscii/net.hpp"

// Bytes the connection takes now without waiting, 0 to length; -1 when it failed or broke (never a signal).
int32_t net_tcp_send_now(TcpSocket socket, const void *data, int32_t length);

// Bytes that have arrived, 1 to max_length, taken without waiting; 0 when none are waiting yet (or
// max_length is 0); -1 when the peer closed the connection or receiving failed.
int32_t net_tcp_recv_now(TcpSocket socket, void *data, int32_t max_length);

// Room for that many connections waiting to be accepted (the library listens with 5); 0, or -1.
int32_t net_tcp_listen_queue(TcpSocket server, int32_t length);

// What net_wait_sockets watches one socket for: a combination of these bits, 0 for nothing.
enum NetWant : uint8_t {
  kNetWantData = 1,  // data waiting (a listening socket: a connection to accept), or the connection ended
  kNetWantRoom = 2,  // room to send more
};

// Waits at most timeout_ms until one of the sockets has what wants[i] asks of it: the number of such
// sockets; 0 when the time passed or a signal came; -1 on error. Null sockets are passed over, and so are
// sockets asked for nothing: only the others count against the process's limit of descriptors. It is
// the one wait of a wake-up: it sets the ready flag of every socket given (net_socket_ready), true where
// data was wanted and is waiting or the connection ended, false everywhere else, so no net_check_sockets
// is needed after it. It watches descriptors of any number.
int32_t net_wait_sockets(const TcpSocket *sockets, const uint8_t *wants, int32_t count, int32_t timeout_ms);
