// chat.cpp - the chat relay server: a table of ten client slots, one socket set, and the trace.
#include <algorithm>
#include <cstring>

#include "arscii/console.hpp"
#include "arscii/net.hpp"
#include "chat.hpp"

using namespace chat;

namespace {

struct ClientSlot {
  int32_t in_use;
  TcpSocket socket;
  NetAddress address;
};

ClientSlot clients[kSlotCount];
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

}  // namespace

void chat_accept_client() {
  TcpSocket socket = net_tcp_accept(server_socket);
  if (socket == nullptr) return;
  console_print(kAccepted.c_str());
  ClientSlot *end = clients + kSlotCount;
  ClientSlot *slot = std::find_if(clients, end, [](const ClientSlot &s) { return s.socket == nullptr; });
  if (slot == end) {  // all ten slots taken: turn the connection away rather than overrun the table
    console_print(kTableFull.c_str());
    net_tcp_close(socket);
    return;
  }
  slot->socket = socket;
  slot->in_use = 1;
  if (const NetAddress *peer = net_tcp_peer_address(socket)) slot->address = *peer;
  console_print(kSlotLabel.c_str());
  console_print(static_cast<uint16_t>(slot - clients));
  console_print(kLineEnd.c_str());
  net_add_socket(socket_set, socket);
}

void chat_handle_client(int32_t index) {
  ClientSlot &sender = clients[index];
  // One byte more than a frame, always NUL, so the trace of a full 1024-byte message ends inside the buffer.
  char buffer[kFrameSize + 1];
  std::memcpy(buffer, kInitialImage.data(), kFrameSize);
  buffer[kFrameSize] = '\0';
  if (net_tcp_recv(sender.socket, buffer, kFrameSize) <= 0) {
    print_numbered(kClosedLabel.c_str(), index);
    if (sender.in_use != 0) {
      sender.in_use = 0;
      net_del_socket(socket_set, sender.socket);
      net_tcp_close(sender.socket);
      sender.socket = nullptr;
    }
    return;
  }
  for (int32_t j = 0; j < kSlotCount; ++j) {
    if (clients[j].in_use == 0 || j == index) continue;
    print_numbered(kRelayLabel.c_str(), index);
    console_print(kMessageLabel.c_str());
    console_print(buffer);
    console_print(kLineEnd.c_str());
    net_tcp_send(clients[j].socket, buffer, kFrameSize);
  }
}

void chat_run() {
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
  net_add_socket(socket_set, server_socket);
  console_print(kListening.c_str());

  for (;;) {
    if (net_check_sockets(socket_set, kWaitMs) < 0) {
      console_print(kCheckFailed.c_str());
      net_quit();
      return;
    }
    console_print(kWakeUp.c_str());
    if (net_socket_ready(server_socket)) {
      console_print(kIncoming.c_str());
      chat_accept_client();
    }
    console_print(kServing.c_str());
    for (int32_t i = 0; i < kSlotCount; ++i) {
      if (clients[i].socket != nullptr) console_print(net_socket_ready(clients[i].socket));
      if (net_socket_ready(clients[i].socket)) {
        print_numbered(kReadyLabel.c_str(), i);
        chat_handle_client(i);
      }
    }
  }
}
