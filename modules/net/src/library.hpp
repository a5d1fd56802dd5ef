// library.hpp - what the net module's files share: SDL2_net's handles, refusals, and its TCP socket record.
#pragma once

#include <cstdint>

#include <SDL_net.h>

#include "arscii/net.hpp"

namespace net {

inline IPaddress *lib(NetAddress *address) { return reinterpret_cast<IPaddress *>(address); }
inline const IPaddress *lib(const NetAddress *address) { return reinterpret_cast<const IPaddress *>(address); }
inline TCPsocket lib(TcpSocket socket) { return reinterpret_cast<TCPsocket>(socket); }
inline SDLNet_SocketSet lib(SocketSet set) { return reinterpret_cast<SDLNet_SocketSet>(set); }

// A call turned away: its reason becomes the library's error text.
void refuse(const char *why);
bool missing(const void *handle);                   // refuses a null handle
bool bad_span(const void *data, int32_t length);    // refuses a negative length, or null data to go with one
int32_t system_failure();                           // refuses with the reason errno gives; -1

// The socket record. Checked once, as it is made (net_tcp_open, net_tcp_accept): a connected socket's
// peer address must lie where the layout puts it, a listening socket's descriptor must be a listening one.
void record_check(TcpSocket socket);
bool record_layout_holds();                         // no record has failed its check
int record_descriptor(TcpSocket socket);            // -1, refused, while a record has failed its check
void record_set_ready(TcpSocket socket, bool ready);

// The platform's part (descriptor_posix.cpp).
bool descriptor_is_listening(int descriptor);       // an open socket descriptor that listens
bool descriptor_watchable(int descriptor);          // one the library's select can watch; else refused

}  // namespace net
