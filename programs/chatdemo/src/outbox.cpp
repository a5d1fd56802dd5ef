// outbox.cpp - a client's outgoing backlog: sends that never wait, and the bound that ends a silent client.
#include "outbox.hpp"

#include <algorithm>
#include <cstdint>

#include "chat.hpp"

namespace {

size_t waiting_frames(const Outbox &outbox) {
  return (outbox.bytes.size() - outbox.sent + chat::kFrameSize - 1) / chat::kFrameSize;
}

}  // namespace

void outbox_flush(Outbox &outbox, TcpSocket socket) {
  while (outbox.sent < outbox.bytes.size()) {
    const size_t left = std::min<size_t>(outbox.bytes.size() - outbox.sent, INT32_MAX);
    const int32_t taken = net_tcp_send_now(socket, outbox.bytes.data() + outbox.sent, static_cast<int32_t>(left));
    if (taken < 0) return outbox_clear(outbox);
    if (taken == 0) break;
    outbox.sent += static_cast<size_t>(taken);
  }
  // Drop what was sent once it is half of the store, so each byte is moved at most once on average.
  if (outbox.sent * 2 >= outbox.bytes.size()) {
    outbox.bytes.erase(0, outbox.sent);
    outbox.sent = 0;
  }
}

bool outbox_send(Outbox &outbox, TcpSocket socket, const char *frame) {
  if (outbox.bytes.empty()) {  // the usual case: straight from the relay buffer, kept only if it must be
    const int32_t taken = net_tcp_send_now(socket, frame, chat::kFrameSize);
    if (taken > 0 && taken < chat::kFrameSize) outbox.bytes.assign(frame + taken, chat::kFrameSize - taken);
    if (taken == 0) outbox.bytes.assign(frame, chat::kFrameSize);
    return true;
  }
  outbox.bytes.append(frame, chat::kFrameSize);
  outbox_flush(outbox, socket);
  return waiting_frames(outbox) <= chat::kBacklogFrames;
}

void outbox_clear(Outbox &outbox) {
  outbox.bytes = std::string();
  outbox.sent = 0;
}
