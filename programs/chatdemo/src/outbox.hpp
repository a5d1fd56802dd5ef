// outbox.hpp - what is still to go to one client: the frames its connection could not take yet, bounded.
#pragma once

#include <cstddef>
#include <string>

#include "arscii/net.hpp"

struct Outbox {
  std::string bytes;  // frames not yet taken by the connection, from `sent` on
  size_t sent = 0;
};

// Hands a frame of chat::kFrameSize bytes to the connection without waiting, keeping what it cannot
// take now behind anything kept before. False when more than chat::kBacklogFrames frames now wait:
// the client is not reading. A broken connection takes nothing more; its frames are let go.
bool outbox_send(Outbox &outbox, TcpSocket socket, const char *frame);
void outbox_flush(Outbox &outbox, TcpSocket socket);  // hands on what the connection takes now
void outbox_clear(Outbox &outbox);                    // lets every waiting frame go, and the memory
