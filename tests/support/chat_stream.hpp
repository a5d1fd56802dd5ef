// chat_stream.hpp - the message bytes load clients send: every byte tells its sender and its place.
#pragma once

#include <cstdint>

// Byte `position` of a sender's stream: never NUL, each sender (0 to 8) its own kStreamAlphabet
// values, and fixed for each position, so a lost, repeated, reordered or foreign piece cannot match.
inline constexpr int kStreamAlphabet = 28;
inline constexpr int kStreamSenders = 9;
static_assert(kStreamSenders * kStreamAlphabet < 256);

inline char stream_byte(int sender, uint64_t position) {
  uint64_t mixed = (position + 1) * 0x9E3779B97F4A7C15ull;
  mixed ^= mixed >> 31;
  return static_cast<char>(1 + sender * kStreamAlphabet + static_cast<int>(mixed % kStreamAlphabet));
}

// Whose stream a byte comes from; kStreamSenders or more for a byte that is in no stream.
inline int sender_of(char byte) { return (static_cast<unsigned char>(byte) - 1) / kStreamAlphabet; }
