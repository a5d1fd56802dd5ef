// chat.cpp - the chat relay server: a table of ten client slots, one socket set, and the trace.
#include <algorithm>
#include <cstring>
#include <string>

#include "arscii/console.hpp"
#include "arscii/net.hpp"
#include "chat.hpp"
#include "outbox.hpp"
#include "trace.hpp"

using namespace chat;

namespace {

struct ClientSlot {
  int32_t in_use;
  TcpSocket socket;
  NetAddress address;
};

ClientSlot clients[kSlotCount];
Outbox outboxes[kSlotCount];  // beside the slots: what each client's connection has not taken yet
TcpSocket server_socket = nullptr;
SocketSet socket_set = nullptr;

// Room for the listening socket and every slot: with one place fewer, the tenth client would be
// accepted and fed frames while nothing it sends was ever read.
constexpr int32_t kSetCapacity = kSlotCount + 1;

void print_numbered(const char *label, int32_t number) {
  console_print(label);
  console_print(number);
  console_print(kLineEnd.c_str());
}

// Traces a leaving client and frees its slot.
void close_client(int32_t index) {
  ClientSlot &slot = clients[index];
  print_numbered(kClosedLabel.c_str(), index);
  if (slot.in_use == 0) return;
  slot.in_use = 0;
  net_del_socket(socket_set, slot.socket);
  net_tcp_close(slot.socket);
  slot.socket = nullptr;
  outbox_clear(outboxes[index]);
}

// Hands every client the frames of this wake-up (and any kept from before) without waiting on any;
// one whose backlog passes the bound is not reading, and is closed.
void deliver_frames() {
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (clients[i].socket == nullptr || outbox_send(outboxes[i], clients[i].socket)) continue;
    print_numbered(kNotReadingLabel.c_str(), i);
    close_client(i);
  }
}

// Waits, at most kWaitMs, until a socket has something for the server, or a client whose frames wait
// has room for them; the ready sockets are marked. Negative when waiting failed.
int32_t wait_for_event() {
  TcpSocket watched[kSlotCount + 1] = {server_socket};
  bool want_room[kSlotCount + 1] = {false};
  bool any_waiting = false;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    watched[i + 1] = clients[i].socket;
    want_room[i + 1] = outbox_waiting(outboxes[i]);
    any_waiting |= want_room[i + 1];
  }
  if (!any_waiting) return net_check_sockets(socket_set, kWaitMs);  // the usual case: the set alone
  if (net_wait_sockets(watched, want_room, kSlotCount + 1, kWaitMs) < 0) return -1;
  return net_check_sockets(socket_set, 0);
}

}  // namespace

bool chat_accept_client() {
  TcpSocket socket = net_tcp_accept(server_socket);
  if (socket == nullptr) return false;
  console_print(kAccepted.c_str());
  ClientSlot *end = clients + kSlotCount;
  ClientSlot *slot = std::find_if(clients, end, [](const ClientSlot &s) { return s.socket == nullptr; });
  if (slot == end) {  // all ten slots taken: turn the connection away rather than overrun the table
    console_print(kTableFull.c_str());
    net_tcp_close(socket);
    return true;
  }
  slot->socket = socket;
  slot->in_use = 1;
  if (const NetAddress *peer = net_tcp_peer_address(socket)) slot->address = *peer;
  console_print(kSlotLabel.c_str());
  console_print(static_cast<uint16_t>(slot - clients));
  console_print(kLineEnd.c_str());
  net_add_socket(socket_set, socket);
  return true;
}

void chat_handle_client(int32_t index) {
  ClientSlot &sender = clients[index];
  // One byte more than a frame, always NUL, so the trace of a full 1024-byte message ends inside the buffer.
  char buffer[kFrameSize + 1];
  std::memcpy(buffer, kInitialImage.data(), kFrameSize);
  buffer[kFrameSize] = '\0';
  if (net_tcp_recv(sender.socket, buffer, kFrameSize) <= 0) return close_client(index);
  const std::string &lines = trace_relay_lines(index, buffer);  // the same for every recipient: made once
  for (int32_t j = 0; j < kSlotCount; ++j) {
    if (clients[j].in_use == 0 || j == index) continue;
    console_print_raw(lines.c_str());
    outbox_add(outboxes[j], buffer);
  }
}

void chat_run() {
  trace_to_console();
  console_print(kBanner.c_str());
  for (ClientSlot &slot : clients) {
    slot.in_use = 0;
    slot.socket = nullptr;
  }
  if (net_init() < 0) {
    console_print(kNetFailed.c_str());
    net_quit();
    return;
  }
  socket_set = net_alloc_socket_set(kSetCapacity);
  if (socket_set == nullptr) {
    console_print(kSetFailed.c_str());
    return;
  }
  NetAddress address;
  if (net_resolve_host(&address, nullptr, kPort) < 0) {
    console_print(kResolveFailed.c_str());
    return;
  }
  // Both fields are shown as stored, in network byte order: port 1234 shows as -11772.
  print_numbered(kHostLabel.c_str(), static_cast<int32_t>(address.host));
  console_print(kPortLabel.c_str());
  console_print(static_cast<int16_t>(address.port));
  console_print(kLineEnd.c_str());
  server_socket = net_tcp_open(&address);
  if (server_socket == nullptr) {
    console_print(kOpenFailed.c_str());
    return;
  }
  net_tcp_listen_queue(server_socket, kListenQueue);  // where it fails, the library's queue still serves
  net_add_socket(socket_set, server_socket);
  console_print(kListening.c_str());

  for (;;) {
    trace_flush();  // every line ended so far is out before the server waits
    if (wait_for_event() < 0) {
      console_print(kCheckFailed.c_str());
      net_quit();
      return;
    }
    console_print(kWakeUp.c_str());
    if (net_socket_ready(server_socket)) {
      console_print(kIncoming.c_str());
      int32_t taken = 0;  // every connection waiting now, each placed or turned away
      while (taken < kListenQueue && chat_accept_client()) ++taken;
      trace_flush();
    }
    console_print(kServing.c_str());
    for (int32_t i = 0; i < kSlotCount; ++i) {
      if (clients[i].socket != nullptr) console_print(net_socket_ready(clients[i].socket));
      if (net_socket_ready(clients[i].socket)) {
        print_numbered(kReadyLabel.c_str(), i);
        chat_handle_client(i);
        trace_flush();  // each message's lines are out before the next is read, and before its frames go
      }
    }
    deliver_frames();
  }
}
