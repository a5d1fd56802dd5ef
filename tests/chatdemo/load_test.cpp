// load_test.cpp - nine clients send two thousand messages each through the real server, all at once, round after round.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "chat_harness.hpp"
#include "private_network.hpp"

using namespace chat;

namespace {

static_assert(kImageText.c_str()[0] == '\0', "frames are cut where their content ends");

constexpr int kClients = 9;
constexpr int kMessages = 2000;  // per client and round
constexpr int kRounds = 5;
constexpr auto kTimeLimit = 180s;
constexpr long kResidentGrowthKib = 512;  // some 11,000 frames go out a round: a leak of 48 bytes each shows

// Any piece of a frame tells whose it is: each sender's bytes have a range of their own (stream_byte).
static_assert(kClients <= kStreamSenders);

size_t message_length(int message) { return 1 + static_cast<size_t>(message) * 37 % 160; }

uint64_t stream_length() {
  uint64_t total = 0;
  for (int m = 0; m < kMessages; ++m) total += message_length(m);
  return total;
}

// Each round goes on with the sender's stream where the last one stopped.
void send_all(ChatClient &client, int sender, int round, std::string &failure) {
  uint64_t position = stream_length() * static_cast<uint64_t>(round);
  for (int m = 0; m < kMessages; ++m) {
    std::string message;
    for (size_t k = 0; k < message_length(m); ++k) message += stream_byte(sender, position++);
    if (!client.send(message)) {
      failure = "client " + std::to_string(sender) + " could not send message " + std::to_string(m) + " of round " +
                std::to_string(round);
      return;
    }
  }
}

void receive_all(ChatClient &client, int self, int round, std::chrono::steady_clock::time_point deadline,
                 StreamReceipt &receipt) {
  const uint64_t expected = stream_length() * static_cast<uint64_t>(round + 1);
  receipt.self = self;
  auto complete = [&] {
    for (int s = 0; s < kClients; ++s)
      if (s != self && receipt.received[s] != expected) return false;
    return true;
  };
  while (receipt.failure.empty() && !complete()) {
    const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    const auto frame = client.read_frame(std::max(left, 1s));
    if (!frame)
      receipt.failure = "client " + std::to_string(self) + ": no frame in time";
    else
      receipt.take(*frame);
  }
}

TEST(ChatLoad, NineClientsTwoThousandMessagesEachRoundAllDeliveredOnceWithFlatMemory) {
  const std::string why = enter_private_network();
  ASSERT_TRUE(why.empty()) << why;
  // In the sanitizer build the freed memory would wait in the quarantine, growing the server by a round's frees.
  const char *sanitizer = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=0").c_str(), 1);
  ChatServer server;
  ASSERT_EQ(server.start(), "");
  ASSERT_TRUE(server.wait_for_count(shown(kListening), 1)) << server.trace();
  std::vector<std::unique_ptr<ChatClient>> clients;
  for (int slot = 0; slot < kClients; ++slot) {
    clients.push_back(std::make_unique<ChatClient>());
    ASSERT_EQ(clients.back()->connect(), "");
    ASSERT_TRUE(server.wait_for_count(numbered(kSlotLabel, slot), 1)) << server.trace();
  }

  // Memory is read when a round has ended and every client's backlog has drained. The first round grows the
  // server to its working size; a leak then grows it again every round, while a busier moment's larger backlog
  // raises the high-water mark of one round only.
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  std::array<StreamReceipt, kClients> receipts;
  std::array<std::string, kClients> send_failures;
  std::vector<long> resident;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
      threads.emplace_back(receive_all, std::ref(*clients[c]), c, round, deadline, std::ref(receipts[c]));
      threads.emplace_back(send_all, std::ref(*clients[c]), c, round, std::ref(send_failures[c]));
    }
    for (std::thread &thread : threads) thread.join();
    const auto failed = [](const std::string &failure) { return !failure.empty(); };
    if (std::ranges::any_of(send_failures, failed) ||
        std::ranges::any_of(receipts, [&](const StreamReceipt &r) { return failed(r.failure); }))
      break;
    resident.push_back(server.resident_kib());
  }

  for (int c = 0; c < kClients; ++c) {
    EXPECT_EQ(send_failures[c], "");
    EXPECT_EQ(receipts[c].failure, "");
    for (int s = 0; s < kClients; ++s) {
      if (s == c) continue;
      EXPECT_EQ(receipts[c].received[s], stream_length() * kRounds) << "client " << c << " from " << s;
      // Every frame went to every other client: all receivers saw the same frames of each sender.
      const int reference = s == 0 ? 1 : 0;
      EXPECT_EQ(receipts[c].frame_lengths[s], receipts[reference].frame_lengths[s]) << c << " from " << s;
    }
  }
  ASSERT_EQ(resident.size(), static_cast<size_t>(kRounds)) << "a round failed";
  long least_growth = std::numeric_limits<long>::max();
  for (size_t r = 1; r < resident.size(); ++r) least_growth = std::min(least_growth, resident[r] - resident[r - 1]);
  EXPECT_LE(least_growth, kResidentGrowthKib) << "server memory grew every round: " << testing::PrintToString(resident);
  EXPECT_TRUE(server.alive());
  size_t frames = 0;
  for (const auto &lengths : receipts[0].frame_lengths) frames += lengths.size();
  std::printf("%zu frames reached client 0; server resident after each round (KiB): %s\n", frames,
              testing::PrintToString(resident).c_str());
}

}  // namespace
