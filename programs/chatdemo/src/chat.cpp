// chat.cpp - the chat relay server: a table of ten client slots, one socket set, and the trace.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "arscii/console.hpp"
#include "arscii/net.hpp"
#include "arscii/net_descriptor.hpp"
#include "chat.hpp"
#include "descriptors.hpp"
#include "outbox.hpp"
#include "trace.hpp"

using namespace chat;

namespace {

struct ClientSlot {
  int32_t in_use;
  TcpSocket socket;
  NetAddress address;
};

// What one receive took from a client and is not relayed yet: a wake-up's frames come in one call,
// then go out frame by frame exactly as if each had been received alone.
struct Inbox {
  char bytes[kFramesPerWakeUp * kFrameSize];
  int32_t start = 0;
  int32_t end = 0;
};

ClientSlot clients[kSlotCount];
Inbox inboxes[kSlotCount];
Outbox outboxes[kSlotCount];  // beside the slots: what each client's connection has not taken yet
TcpSocket server_socket = nullptr;
SocketSet socket_set = nullptr;
int32_t refused_at_wake_up = 0;  // connections turned away for lack of descriptors since the wake-up began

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
  inboxes[index] = Inbox();
}

// The first slot without a socket, or null when the table is full.
ClientSlot *free_slot() {
  ClientSlot *end = clients + kSlotCount;
  ClientSlot *slot = std::find_if(clients, end, [](const ClientSlot &s) { return s.socket == nullptr; });
  return slot == end ? nullptr : slot;
}

// A client is read only while every other client has room for its frames.
bool may_read(int32_t sender) {
  for (int32_t j = 0; j < kSlotCount; ++j)
    if (j != sender && clients[j].in_use != 0 && !outbox_has_room(outboxes[j])) return false;
  return true;
}

// Whether a client has something to relay: data waiting in its connection, or frames already received.
bool has_data(int32_t index) {
  return net_socket_ready(clients[index].socket) || inboxes[index].start < inboxes[index].end;
}

// Hands every client the frames of this wake-up (and any kept from before) without waiting on any;
// one whose backlog passes the bounds is not reading, and is closed.
void deliver_frames() {
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (clients[i].socket == nullptr || outbox_send(outboxes[i], clients[i].socket)) continue;
    print_numbered(kNotReadingLabel.c_str(), i);
    close_client(i);
  }
}

// The one wait of a wake-up, at most kWaitMs (less while a silent client holds senders back, so they are
// read again on time): it ends when a connection waits, a client that may be read has sent something, or
// a client whose frames wait has room for them, and marks the sockets with data ready. Negative when
// waiting failed.
int32_t wait_for_event() {
  TcpSocket watched[kSlotCount + 1] = {server_socket};
  uint8_t wants[kSlotCount + 1] = {kNetWantData};
  int32_t timeout = kWaitMs;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    watched[i + 1] = clients[i].socket;
    if (clients[i].socket == nullptr) continue;
    const bool readable = may_read(i);
    wants[i + 1] =
        static_cast<uint8_t>((readable ? kNetWantData : 0) | (outbox_waiting(outboxes[i]) ? kNetWantRoom : 0));
    timeout = outbox_holds_for(outboxes[i], timeout);
    if (readable && inboxes[i].start < inboxes[i].end) timeout = 0;  // frames received but held back
  }
  return net_wait_sockets(watched, wants, kSlotCount + 1, timeout);
}

// Every connection waiting now, each placed or turned away; those turned away for lack of descriptors
// are traced in one line.
void accept_waiting() {
  console_print(kIncoming.c_str());
  refused_at_wake_up = 0;
  for (int32_t taken = 0; taken < kListenQueue && chat_accept_client(); ++taken) continue;
  if (refused_at_wake_up > 0) print_numbered(kRefusedLabel.c_str(), refused_at_wake_up);
}

// Reads the ready clients, one frame each in turn, up to kFramesPerWakeUp rounds: a client is read again
// while its frames come full and every recipient has room. Each frame is traced as it is read.
void serve_clients() {
  bool more[kSlotCount] = {};
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (clients[i].socket != nullptr) console_print(has_data(i));
    if (has_data(i) && may_read(i)) more[i] = chat_handle_client(i);
  }
  for (int32_t round = 1; round < kFramesPerWakeUp; ++round) {
    bool any = false;
    for (int32_t i = 0; i < kSlotCount; ++i) {
      if (!more[i]) continue;
      more[i] = clients[i].socket != nullptr && may_read(i) && chat_handle_client(i);
      any |= more[i];
    }
    if (!any) break;
  }
}

// What one step of a client gave: nothing had arrived, it had gone (its slot now free), a shorter frame
// was relayed, or a full one (so more may be waiting).
enum class Taken { nothing, end, frame, full_frame };

// Takes the next frame of a slot's client without waiting, and queues it for every other client (or frees
// the slot when the client has gone). A receive takes up to a wake-up's frames at once; the rest wait for
// the next calls.
Taken take_frame(int32_t index);

// The table is full and a connection waits: every client is served now, as far as a wake-up may, so the
// last frames of those that have gone are relayed and their slots freed for it. A frame shorter than a
// full one may be a client's last: what follows it, its end, is looked for at once. The frames read so far
// go out first (after their lines), so a recipient's backlog holds no sender back needlessly.
void make_room() {
  trace_flush();
  deliver_frames();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    for (int32_t step = 0; step <= kFramesPerWakeUp; ++step) {  // a wake-up's frames, then the end after them
      if (clients[i].socket == nullptr || !may_read(i)) break;
      const Taken taken = take_frame(i);
      if (taken == Taken::nothing || taken == Taken::end) break;
    }
  }
}

// A start-up failure after the network started: the message, the library's reason, and the end.
void fail_start(const char *message) {
  console_print(message);
  trace_reason(net_error_text());
  net_quit();
}

}  // namespace

bool chat_accept_client() {
  TcpSocket socket = net_tcp_accept(server_socket);
  if (socket == nullptr) {
    if (errno != EMFILE && errno != ENFILE) return false;
    if (!descriptors_turn_away(server_socket)) return false;
    ++refused_at_wake_up;
    return true;
  }
  console_print(kAccepted.c_str());
  ClientSlot *slot = free_slot();
  if (slot == nullptr) {
    make_room();
    slot = free_slot();
  }
  if (slot == nullptr) {  // ten live clients hold the slots: turn the connection away rather than overrun the table
    console_print(kTableFull.c_str());
    net_tcp_close(socket);
    return true;
  }
  if (net_add_socket(socket_set, socket) < 0) {  // a socket outside the set would never be heard
    console_print(kUnwatchable.c_str());
    net_tcp_close(socket);
    return true;
  }
  slot->socket = socket;
  slot->in_use = 1;
  if (const NetAddress *peer = net_tcp_peer_address(socket)) slot->address = *peer;
  console_print(kSlotLabel.c_str());
  console_print(static_cast<uint16_t>(slot - clients));
  console_print(kLineEnd.c_str());
  return true;
}

bool chat_handle_client(int32_t index) { return take_frame(index) == Taken::full_frame; }

namespace {

Taken take_frame(int32_t index) {
  Inbox &inbox = inboxes[index];
  if (inbox.start == inbox.end) {
    const int32_t received = net_tcp_recv_now(clients[index].socket, inbox.bytes, sizeof inbox.bytes);
    if (received == 0) return Taken::nothing;
    if (received < 0) {
      print_numbered(kReadyLabel.c_str(), index);
      close_client(index);
      return Taken::end;
    }
    inbox.start = 0;
    inbox.end = received;
  }
  // The frame: the next kFrameSize bytes received at most, over the initial image. One byte more than a
  // frame, always NUL, so the trace of a full 1024-byte message ends inside the buffer.
  const int32_t size = std::min(kFrameSize, inbox.end - inbox.start);
  char buffer[kFrameSize + 1];
  std::memcpy(buffer, inbox.bytes + inbox.start, size);
  std::memcpy(buffer + size, kInitialImage.data() + size, kFrameSize - size);
  buffer[kFrameSize] = '\0';
  inbox.start += size;
  print_numbered(kReadyLabel.c_str(), index);
  int32_t recipients = 0;
  for (int32_t j = 0; j < kSlotCount; ++j) {
    if (clients[j].in_use == 0 || j == index) continue;
    outbox_add(outboxes[j], buffer);
    ++recipients;
  }
  // The two lines are the same for every recipient: made once, shown once for each.
  if (recipients > 0) trace_repeat(trace_relay_lines(index, buffer), recipients);
  return size == kFrameSize ? Taken::full_frame : Taken::frame;
}

}  // namespace

void chat_run() {
  descriptors_fill_standard_streams();  // before any socket can take one of their numbers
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
    trace_reason(net_error_text());
    return;
  }
  net_tcp_listen_queue(server_socket, kListenQueue);  // where it fails, the library's queue still serves
  if (net_add_socket(socket_set, server_socket) < 0) return fail_start(kWatchFailed.c_str());
  descriptors_keep_spare();
  console_print(kListening.c_str());

  for (;;) {
    trace_flush();  // every line ended so far is out before the server waits
    if (wait_for_event() < 0) {
      console_print(kCheckFailed.c_str());
      net_quit();
      return;
    }
    console_print(kWakeUp.c_str());
    if (net_socket_ready(server_socket)) accept_waiting();
    console_print(kServing.c_str());
    serve_clients();
    trace_flush();  // the lines of every frame read are out before any of its copies is sent
    deliver_frames();
  }
}
