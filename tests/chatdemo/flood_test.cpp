// flood_test.cpp - senders that never let up: two at full speed are relayed whole and in turn, and one
// trickling single bytes is slowed itself instead of burying its readers.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

#include "chat_fixture.hpp"

using namespace chat;

namespace {

using Clock = std::chrono::steady_clock;

// Sends bytes [from, to) of the sender's stream in pieces of the given size; "" or why it stopped.
std::string send_stream(ChatClient &client, int sender, uint64_t from, uint64_t to, size_t piece) {
  std::string bytes;
  for (uint64_t at = from; at < to; at += piece) {
    bytes.resize(std::min<uint64_t>(piece, to - at));
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = stream_byte(sender, at + k);
    if (!client.send(bytes)) return "sender " + std::to_string(sender) + " could not send at " + std::to_string(at);
  }
  return "";
}

// Reads frames until the streams of the given senders have arrived whole, each frame checked, pausing
// after each frame as long as the reader's pace asks (none when frame_pause is zero).
void receive_streams(ChatClient &client, const std::vector<int> &senders, uint64_t length, Clock::duration frame_pause,
                     StreamReceipt &receipt) {
  const auto start = Clock::now();
  auto complete = [&] {
    return std::all_of(senders.begin(), senders.end(), [&](int s) { return receipt.received[s] == length; });
  };
  for (uint64_t frames = 1; !complete(); ++frames) {
    const auto frame = client.read_frame();
    if (!frame) {
      receipt.failure = "client " + std::to_string(receipt.self) + ": no frame in time";
      return;
    }
    if (!receipt.take(*frame)) return;
    if (frame_pause > Clock::duration::zero()) std::this_thread::sleep_until(start + frames * frame_pause);
  }
}

class ChatFlood : public ChatFixture {};

TEST_F(ChatFlood, TwoSendersAtFullSpeedArriveWholeInOrderAndInTurn) {
  // A file takes the whole trace, megabytes here, and never holds the server back.
  ASSERT_NO_FATAL_FAILURE(start_server(Console::file));
  for (int slot : {0, 1, 2, 3}) ASSERT_NO_FATAL_FAILURE(join(slot));
  constexpr int kSenders = 2;  // clients 0 and 1 send streams 0 and 1, and each reads the other's
  constexpr uint64_t kLength = 8u << 20;

  // Held still, the server cannot read while both senders fill their connections: at its next wake-up
  // each has far more than a wake-up takes already waiting.
  ASSERT_TRUE(server_.pause());
  std::array<uint64_t, kSenders> filled{};
  for (int s = 0; s < kSenders; ++s) {
    for (bool room = true; room;) {
      std::string bytes(kFrameSize, '\0');
      for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = stream_byte(s, filled[s] + k);
      const ssize_t n = ::send(client(s).fd(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      room = n > 0;
      if (n > 0) filled[s] += static_cast<uint64_t>(n);
    }
    ASSERT_GE(filled[s], 32u * kFrameSize);
  }
  std::array<StreamReceipt, 4> receipts;
  std::array<std::string, kSenders> send_failures;
  std::vector<std::thread> threads;
  for (int c = 0; c < 4; ++c) {
    receipts[c].self = c;
    std::vector<int> from = c == 0 ? std::vector<int>{1} : c == 1 ? std::vector<int>{0} : std::vector<int>{0, 1};
    threads.emplace_back(receive_streams, std::ref(client(c)), from, kLength, Clock::duration::zero(),
                         std::ref(receipts[c]));
  }
  ASSERT_TRUE(server_.resume());
  for (int s = 0; s < kSenders; ++s)
    threads.emplace_back([&, s] { send_failures[s] = send_stream(client(s), s, filled[s], kLength, 65536); });
  for (std::thread &thread : threads) thread.join();

  for (int s = 0; s < kSenders; ++s) EXPECT_EQ(send_failures[s], "");
  for (const StreamReceipt &receipt : receipts) ASSERT_EQ(receipt.failure, "");
  // Every frame of a sender went to every other client: all saw the same frames.
  for (int c : {1, 2, 3}) EXPECT_EQ(receipts[c].frame_lengths[0], receipts[2].frame_lengths[0]) << "client " << c;
  for (int c : {0, 2, 3}) EXPECT_EQ(receipts[c].frame_lengths[1], receipts[2].frame_lengths[1]) << "client " << c;
  // Neither starved: both had frames waiting at that wake-up, so the first frames take turns.
  for (int c : {2, 3}) {
    const std::vector<int> &senders = receipts[c].senders;
    const auto first = senders.begin() + 32;
    EXPECT_GE(std::count(senders.begin(), first, 0), 8) << "client " << c;
    EXPECT_GE(std::count(senders.begin(), first, 1), 8) << "client " << c;
  }
  EXPECT_EQ(count_of(server_.trace(), shown(kNotReadingLabel)), 0);
}

TEST_F(ChatFlood, TricklingSenderIsHeldBackWhileItsReadersKeepTheirPace) {
  ASSERT_NO_FATAL_FAILURE(start_server(Console::file));
  for (int slot : {0, 1, 2, 3}) ASSERT_NO_FATAL_FAILURE(join(slot));
  // Single bytes at 4 KB/s for 20 s, each sent alone: relayed one by one they would be 4 MB/s of
  // frames for every reader, four times what each reads.
  constexpr uint64_t kLength = 80000;
  constexpr auto kByteEvery = 250us;
  constexpr auto kFramePause = 1ms;  // a reader of 1024 bytes a millisecond, about 1 MB/s
  const int on = 1;
  ASSERT_EQ(setsockopt(client(0).fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on), 0);

  std::array<StreamReceipt, 3> receipts;
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    receipts[r].self = r + 1;
    readers.emplace_back(receive_streams, std::ref(client(r + 1)), std::vector<int>{0}, kLength, kFramePause,
                         std::ref(receipts[r]));
  }
  std::string send_failure;
  const auto start = Clock::now();
  for (uint64_t at = 0; at < kLength && send_failure.empty(); ++at) {
    std::this_thread::sleep_until(start + at * kByteEvery);
    send_failure = send_stream(client(0), 0, at, at + 1, 1);
  }
  for (std::thread &reader : readers) reader.join();

  EXPECT_EQ(send_failure, "");
  for (const StreamReceipt &receipt : receipts) EXPECT_EQ(receipt.failure, "");
  const std::string trace = server_.trace();
  EXPECT_EQ(count_of(trace, shown(kNotReadingLabel)), 0) << "a reader was closed as not reading";
  EXPECT_EQ(count_of(trace, shown(kClosedLabel)), 0);
  EXPECT_TRUE(server_.alive());
}

}  // namespace
