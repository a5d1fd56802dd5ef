// relay_limits.hpp - the chat relay's fixed numbers and the first image of its relay buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arscii/letter_code.hpp"

namespace chat {

inline constexpr uint16_t kPort = 1234;
inline constexpr int32_t kSlotCount = 10;
inline constexpr int32_t kFrameSize = 1024;  // every relay frame, and the most one receive takes
inline constexpr int32_t kWaitMs = 500;
// A client is not reading, and is closed, once frames have waited kStallMs for it without its
// connection taking a byte, or once more than kBacklogFrames wait beyond what the connection holds
// (4 MiB, about as much as a connection itself holds for a client that stopped reading).
inline constexpr int32_t kStallMs = 2000;
inline constexpr size_t kBacklogFrames = 4096;
// The most frames one wake-up takes from one client: every ready client gives one frame in turn, up to
// this many rounds, so a fast sender cannot starve the others.
inline constexpr int32_t kFramesPerWakeUp = 16;
// A client is read only while every other client's backlog is below kPushBackFrames: a flood then waits
// in its sender's own connection (TCP slows the sender) instead of piling up for the readers. A reader
// whose connection has taken nothing for kPushBackMs holds no sender back any longer; it is left to the
// not-reading bounds above.
inline constexpr size_t kPushBackFrames = 128;
inline constexpr int32_t kPushBackMs = 250;
// Connections that may wait to be accepted, and the most one wake-up takes: a burst of hundreds of
// clients is each placed or turned away at once, not left outside the library's queue of 5.
inline constexpr int32_t kListenQueue = 1024;

// The text that opens the relay buffer's initial image; NUL bytes fill the rest of its 1024 bytes.
// It is empty on purpose: whatever it held would trail behind every shorter message on the
// receivers' screens, so a frame shows exactly the bytes received, then nothing.
inline constexpr auto kImageText = arscii::encode(u8"");

// The relay buffer's initial image: the stored text, then NUL bytes to the full frame.
inline constexpr std::array<char, kFrameSize> kInitialImage = [] {
  std::array<char, kFrameSize> image{};
  for (int i = 0; kImageText.c_str()[i] != '\0'; ++i) image[i] = kImageText.c_str()[i];
  return image;
}();

}  // namespace chat
