// load_test.cpp - nine clients send two thousand messages each through the real server, all at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "chat_harness.hpp"
#include "private_network.hpp"

using namespace chat;

namespace {

static_assert(kImageText.c_str()[0] == '\0', "frames are cut where their content ends");

constexpr int kClients = 9;
constexpr int kMessages = 2000;
constexpr auto kTimeLimit = 180s;
constexpr long kResidentGrowthKib = 1024;

// Any piece of a frame tells whose it is: each sender's bytes have a range of their own (stream_byte).
static_assert(kClients <= kStreamSenders);

size_t message_length(int message) { return 1 + static_cast<size_t>(message) * 37 % 160; }

uint64_t stream_length() {
  uint64_t total = 0;
  for (int m = 0; m < kMessages; ++m) total += message_length(m);
  return total;
}

void send_all(ChatClient &client, int sender, std::string &failure) {
  uint64_t position = 0;
  for (int m = 0; m < kMessages; ++m) {
    std::string message;
    for (size_t k = 0; k < message_length(m); ++k) message += stream_byte(sender, position++);
    if (!client.send(message)) {
      failure = "client " + std::to_string(sender) + " could not send message " + std::to_string(m);
      return;
    }
  }
}

void receive_all(ChatClient &client, int self, std::chrono::steady_clock::time_point deadline,
                 std::atomic<uint64_t> &delivered, StreamReceipt &receipt) {
  const uint64_t expected = stream_length();
  receipt.self = self;
  auto complete = [&] {
    for (int s = 0; s < kClients; ++s)
      if (s != self && receipt.received[s] != expected) return false;
    return true;
  };
  while (!complete()) {
    const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    const auto frame = client.read_frame(std::max(left, 1s));
    if (!frame) {
      receipt.failure = "client " + std::to_string(self) + ": no frame in time";
      return;
    }
    if (!receipt.take(*frame)) return;
    delivered += receipt.frame_lengths[receipt.senders.back()].back();
  }
}

TEST(ChatLoad, NineClientsTwoThousandMessagesEachAllDeliveredOnceWithFlatMemory) {
  const std::string why = enter_private_network();
  ASSERT_TRUE(why.empty()) << why;
  ChatServer server;
  ASSERT_EQ(server.start(), "");
  ASSERT_TRUE(server.wait_for_count(shown(kListening), 1)) << server.trace();
  std::vector<std::unique_ptr<ChatClient>> clients;
  for (int slot = 0; slot < kClients; ++slot) {
    clients.push_back(std::make_unique<ChatClient>());
    ASSERT_EQ(clients.back()->connect(), "");
    ASSERT_TRUE(server.wait_for_count(numbered(kSlotLabel, slot), 1)) << server.trace();
  }

  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  std::atomic<uint64_t> delivered{0};
  std::array<StreamReceipt, kClients> receipts;
  std::array<std::string, kClients> send_failures;
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back(receive_all, std::ref(*clients[c]), c, deadline, std::ref(delivered), std::ref(receipts[c]));
    threads.emplace_back(send_all, std::ref(*clients[c]), c, std::ref(send_failures[c]));
  }

  // Memory is measured once a tenth of the load has passed, so start-up growth is not counted.
  const uint64_t total = stream_length() * kClients * (kClients - 1);
  long baseline = -1, peak = -1;
  while (delivered < total && std::chrono::steady_clock::now() < deadline && server.alive()) {
    if (baseline < 0 && delivered >= total / 10) baseline = server.resident_kib();
    if (baseline >= 0) peak = std::max(peak, server.resident_kib());
    std::this_thread::sleep_for(20ms);
  }
  if (baseline >= 0) peak = std::max(peak, server.resident_kib());
  for (std::thread &thread : threads) thread.join();

  for (int c = 0; c < kClients; ++c) {
    EXPECT_EQ(send_failures[c], "");
    EXPECT_EQ(receipts[c].failure, "");
    for (int s = 0; s < kClients; ++s) {
      if (s == c) continue;
      EXPECT_EQ(receipts[c].received[s], stream_length()) << "client " << c << " from " << s;
      // Every frame went to every other client: all receivers saw the same frames of each sender.
      const int reference = s == 0 ? 1 : 0;
      EXPECT_EQ(receipts[c].frame_lengths[s], receipts[reference].frame_lengths[s]) << c << " from " << s;
    }
  }
  ASSERT_GE(baseline, 0) << "the load never reached a tenth";
  EXPECT_LE(peak - baseline, kResidentGrowthKib) << "server memory grew from " << baseline << " KiB to " << peak;
  EXPECT_TRUE(server.alive());
  size_t frames = 0;
  for (const auto &lengths : receipts[0].frame_lengths) frames += lengths.size();
  std::printf("%zu frames reached client 0; server resident %ld KiB, then at most %ld KiB\n", frames, baseline, peak);
}

}  // namespace
