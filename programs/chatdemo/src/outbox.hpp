// outbox.hpp - what is still to go to one client: frames its connection has not taken yet, bounded.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "arscii/net.hpp"

struct Outbox {
  std::string bytes;  // frames not yet taken by the connection, from `sent` on
  size_t sent = 0;
  std::chrono::steady_clock::time_point last_taken;  // when the connection last took bytes, or frames began to wait
};

inline bool outbox_waiting(const Outbox &outbox) { return outbox.sent < outbox.bytes.size(); }
void outbox_add(Outbox &outbox, const char *frame);  // one frame of chat::kFrameSize bytes, behind the others
// Hands the connection what it takes now, without waiting, in one call unless the connection takes it in
// part. False when the client is not reading: its frames have waited chat::kStallMs without the
// connection taking a byte, or more than chat::kBacklogFrames wait. A broken connection takes nothing
// more; its frames are let go.
bool outbox_send(Outbox &outbox, TcpSocket socket);
void outbox_clear(Outbox &outbox);  // lets every waiting frame go, and the memory
// Whether the client leaves room for more frames: fewer than chat::kPushBackFrames wait, or its
// connection has taken nothing for chat::kPushBackMs.
bool outbox_has_room(const Outbox &outbox);
// Milliseconds until a full outbox stops holding senders back if its connection takes nothing, at
// least 1; `longest` when it does not hold them back now.
int32_t outbox_holds_for(const Outbox &outbox, int32_t longest);
