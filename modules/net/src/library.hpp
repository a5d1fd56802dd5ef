// library.hpp - what the net module's files share: the handles, refusals, and SDL2_net's TCP socket record.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL_net.h>

#include "arscii/net.hpp"

namespace net {

inline IPaddress *lib(NetAddress *address) { return reinterpret_cast<IPaddress *>(address); }
inline const IPaddress *lib(const NetAddress *address) { return reinterpret_cast<const IPaddress *>(address); }

// A call turned away: its reason becomes the library's error text.
void refuse(const char *why);
bool missing(const void *handle);                 // refuses a null handle
bool bad_span(const void *data, int32_t length);  // refuses a negative length, or null data to go with one
int32_t system_failure();                         // refuses with the system's reason for its last failure; -1

// The handles (handles.cpp). A socket set is the module's own: its sockets, at most `capacity`, watched
// with poll, so no descriptor number is too high for it.
struct Set {
  int32_t capacity;
  std::vector<TcpSocket> members;
};
TcpSocket socket_handle(TCPsocket record);  // a new handle for a socket the library made, its record checked
TCPsocket socket_record(TcpSocket socket);  // the live socket's record; null, refused, for any other handle
TCPsocket socket_forget(TcpSocket socket);  // the record, its handle never live again and in no set; or null
SocketSet set_handle(int32_t capacity);     // a new, empty set
Set *set_of(SocketSet set);                 // the live set; null, refused, for any other handle
void set_forget(SocketSet set);             // the set goes (its sockets stay open)

// The platform's descriptor of a socket, as SDL2_net's record holds it: int on POSIX, Winsock's SOCKET (as wide
// as a pointer) on Windows. CMakeLists.txt names it; -1 (INVALID_SOCKET) is none.
using Descriptor = ARSCII_NET_DESCRIPTOR;
inline constexpr Descriptor kNoDescriptor = static_cast<Descriptor>(-1);

// The socket record. Checked once, as it is made (net_tcp_open, net_tcp_accept): a connected socket's
// peer address must lie where the layout puts it, a listening socket's descriptor must be a listening one.
void record_check(TCPsocket record);
Descriptor record_descriptor(TCPsocket record);  // kNoDescriptor, refused, while a record has failed its check
Descriptor socket_descriptor(TcpSocket socket);  // the live socket's descriptor; kNoDescriptor, refused, for others
void record_set_ready(TCPsocket record, bool ready);

// One descriptor net_wait_sockets watches: whether data (or the connection's end) and room to send are wanted of
// it, and after the wait whether the data it wanted is there.
struct Watched {
  Descriptor descriptor;
  bool data, room;
  bool data_ready;
};

// The platform's part (descriptor_posix.cpp, descriptor_windows.cpp).
bool descriptor_is_listening(Descriptor descriptor);           // an open socket descriptor that listens
bool descriptor_listen(Descriptor descriptor, int32_t queue);  // listen(); false with the system's failure kept
// Waits at most timeout_ms (0 or more) until one of watched has what it wants, setting each one's data_ready: the
// number of descriptors that have something, 0 when the time passed or a signal came; -1, refused with the
// system's reason.
int32_t descriptors_wait(std::vector<Watched> &watched, int32_t timeout_ms);
void system_error_clear();        // forgets the system's last failure
const char *system_error_text();  // the system's words for its last failure since the clear; null for none

}  // namespace net
