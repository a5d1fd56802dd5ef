// outbox.cpp - a client's outgoing backlog: sends that never wait, and the bounds that end a silent client.
#include "outbox.hpp"

#include <algorithm>
#include <cstdint>

#include "arscii/net_descriptor.hpp"
#include "relay_limits.hpp"

using Clock = std::chrono::steady_clock;

namespace {

// A store as large as the backlog that holds senders back, and a wake-up's frames beyond it, is kept.
constexpr size_t kKeptStore = 2 * chat::kPushBackFrames * chat::kFrameSize;
constexpr size_t kFullBytes = chat::kPushBackFrames * chat::kFrameSize;

size_t waiting_bytes(const Outbox &outbox) { return outbox.bytes.size() - outbox.sent; }

}  // namespace

void outbox_add(Outbox &outbox, const char *frame) {
  if (!outbox_waiting(outbox)) outbox.last_taken = Clock::now();  // the wait for the connection starts now
  outbox.bytes.append(frame, chat::kFrameSize);
}

bool outbox_send(Outbox &outbox, TcpSocket socket) {
  if (outbox_waiting(outbox)) {
    const size_t left = std::min<size_t>(waiting_bytes(outbox), INT32_MAX);
    const int32_t taken = net_tcp_send_now(socket, outbox.bytes.data() + outbox.sent, static_cast<int32_t>(left));
    if (taken < 0) {
      outbox_clear(outbox);
      return true;
    }
    if (taken > 0) {
      outbox.sent += static_cast<size_t>(taken);
      outbox.last_taken = Clock::now();
    }
  }
  if (!outbox_waiting(outbox)) {
    // Everything went: keep a store the size of a wake-up's frames, give a larger one back.
    if (outbox.bytes.capacity() > kKeptStore) {
      outbox_clear(outbox);
    } else {
      outbox.bytes.clear();
      outbox.sent = 0;
    }
    return true;
  }
  if (outbox.sent * 2 >= outbox.bytes.size()) {  // so each byte is moved at most once on average
    outbox.bytes.erase(0, outbox.sent);
    outbox.sent = 0;
  }
  const size_t waiting_frames = (waiting_bytes(outbox) + chat::kFrameSize - 1) / chat::kFrameSize;
  return waiting_frames <= chat::kBacklogFrames &&
         Clock::now() - outbox.last_taken < std::chrono::milliseconds(chat::kStallMs);
}

void outbox_clear(Outbox &outbox) {
  outbox.bytes = std::string();
  outbox.sent = 0;
}

bool outbox_has_room(const Outbox &outbox) {
  return waiting_bytes(outbox) < kFullBytes ||
         Clock::now() - outbox.last_taken >= std::chrono::milliseconds(chat::kPushBackMs);
}

int32_t outbox_holds_for(const Outbox &outbox, int32_t longest) {
  if (outbox_has_room(outbox)) return longest;
  const auto left = outbox.last_taken + std::chrono::milliseconds(chat::kPushBackMs) - Clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 1, longest));
}
