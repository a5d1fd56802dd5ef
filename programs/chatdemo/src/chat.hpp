// chat.hpp - the chat relay server: its three steps, over its fixed numbers and its trace texts.
#pragma once

#include <cstdint>

#include "relay_limits.hpp"
#include "trace_texts.hpp"

void chat_run();  // start-up, then relay until waiting on the sockets fails
// Takes one waiting connection into the first free slot. With the table full, the clients are served first,
// so slots held by clients that have gone are freed; the connection is turned away only while ten live
// clients hold the slots. False when none was waiting.
bool chat_accept_client();
// Takes the next frame of a slot's client without waiting, and queues it for every other client (or frees
// the slot when the client has gone). A receive takes up to a wake-up's frames at once; the rest wait for
// the next calls. True when the frame was full, so more may be waiting.
bool chat_handle_client(int32_t index);
