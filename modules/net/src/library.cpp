// library.cpp - refusals in the library's error text, and the check of SDL2_net's TCP socket record.
#include "library.hpp"

#include <cstddef>
#include <cstring>

namespace net {

namespace {

// The head of SDL2_net 2.x's TCP socket record: the ready flag its header shows (SDLNet_GenericSocket),
// the descriptor, then the peer address the library hands out by pointer.
struct LibraryTcpHead {
  int ready;
  Descriptor descriptor;
  IPaddress peer;
};

bool layout_holds = true;  // no record has contradicted the layout

Descriptor descriptor_at(TCPsocket record) {
  Descriptor descriptor;
  std::memcpy(&descriptor, reinterpret_cast<const char *>(record) + offsetof(LibraryTcpHead, descriptor),
              sizeof descriptor);
  return descriptor;
}

}  // namespace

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

int32_t system_failure() {
  const char *why = system_error_text();
  refuse(why != nullptr ? why : "the system gave no reason");
  return -1;
}

void record_check(TCPsocket record) {
  const void *peer = reinterpret_cast<const char *>(record) + offsetof(LibraryTcpHead, peer);
  const void *given = SDLNet_TCP_GetPeerAddress(record);
  layout_holds &= given == peer || (given == nullptr && descriptor_is_listening(descriptor_at(record)));
}

Descriptor record_descriptor(TCPsocket record) {
  if (layout_holds) return descriptor_at(record);
  refuse("SDL2_net's socket record is not laid out as the net module expects");
  return kNoDescriptor;
}

Descriptor socket_descriptor(TcpSocket socket) {
  const TCPsocket record = socket_record(socket);
  return record == nullptr ? kNoDescriptor : record_descriptor(record);
}

void record_set_ready(TCPsocket record, bool ready) {
  reinterpret_cast<SDLNet_GenericSocket>(record)->ready = ready ? 1 : 0;
}

}  // namespace net
