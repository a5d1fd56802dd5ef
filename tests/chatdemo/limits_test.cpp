// limits_test.cpp - the operator's streams and limits: closed standard streams, too few descriptors,
// descriptors past what select could watch.
#include <gtest/gtest.h>

#include <sys/select.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chat_fixture.hpp"

using namespace chat;

namespace {

class ChatLimits : public ChatFixture {
 protected:
  void SetUp() override {
    const std::string why = enter_private_network();
    ASSERT_TRUE(why.empty()) << why;
  }

  // Three clients join, and each one's message reaches the other two.
  void serve_three_clients() {
    for (int slot = 0; slot < 3; ++slot) ASSERT_NO_FATAL_FAILURE(join(slot));
    for (size_t sender = 0; sender < 3; ++sender) {
      const std::string message = "from " + std::to_string(sender);
      ASSERT_TRUE(client(sender).send(message));
      for (size_t other = 0; other < 3; ++other)
        if (other != sender) {
          ASSERT_NO_FATAL_FAILURE(expect_frame(client(other), message)) << "to " << other;
        }
    }
  }

  // The server's sockets whose descriptor is at least `lowest`.
  int server_sockets_from(int lowest) {
    int count = 0;
    const std::string folder = "/proc/" + std::to_string(server_.pid()) + "/fd";
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
      std::error_code unreadable;
      const auto target = std::filesystem::read_symlink(entry.path(), unreadable).string();
      count += std::stoi(entry.path().filename().string()) >= lowest && target.rfind("socket:", 0) == 0;
    }
    return count;
  }
};

TEST_F(ChatLimits, StartedWithInputAndOutputClosedNoClientIsSentTheTrace) {
  ASSERT_EQ(server_.start(Console::file, Launch{.streams_closed = true}), "");
  std::vector<std::unique_ptr<ChatClient>> joined;
  for (int i = 0; i < 3; ++i) {
    joined.push_back(std::make_unique<ChatClient>());
    ASSERT_EQ(joined.back()->connect_when_listening(), "");
  }
  // No trace tells when they are placed: each one's message reaching the others shows it.
  for (size_t sender = 0; sender < joined.size(); ++sender) {
    const std::string message = "from " + std::to_string(sender);
    for (;;) {
      ASSERT_TRUE(joined[sender]->send(message));
      const auto frame = joined[(sender + 1) % joined.size()]->read_frame();
      ASSERT_TRUE(frame.has_value()) << "nothing reached a client";
      if (*frame == frame_of(message)) break;
      ASSERT_EQ(frame->substr(0, 5), "from ") << "a client was sent bytes of no message: the trace";
    }
  }
  // Every byte each client is sent from here on is one frame of the messages that follow.
  for (size_t sender = 0; sender < joined.size(); ++sender)
    ASSERT_TRUE(joined[sender]->send("last " + std::to_string(sender)));
  EXPECT_TRUE(server_.alive());
}

TEST_F(ChatLimits, ConnectionsBeyondTheDescriptorLimitAreTurnedAwayAtOnceAndTracedOncePerWakeUp) {
  ASSERT_EQ(server_.start(Console::file, Launch{.descriptor_limit = 12}), "");
  ASSERT_TRUE(server_.wait_for_count(shown(kListening), 1)) << server_.trace();
  constexpr int kCrowd = 10;  // fewer than the slots, more than the descriptors left
  std::vector<std::unique_ptr<ChatClient>> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    crowd.push_back(std::make_unique<ChatClient>());
    ASSERT_EQ(crowd.back()->connect(), "");
  }
  const std::string refused = shown(kRefusedLabel);
  auto refused_total = [&](const std::string &trace) {
    long total = 0;
    for (size_t at = trace.find(refused); at != std::string::npos; at = trace.find(refused, at + 1))
      total += std::stol(trace.substr(at + refused.size()));
    return total;
  };
  auto placed = [](const std::string &trace) {
    int count = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) count += count_of(trace, numbered(kSlotLabel, slot));
    return count;
  };
  ASSERT_TRUE(server_.wait_for([&](const std::string &trace) {
    return placed(trace) + refused_total(trace) == kCrowd;
  })) << server_.trace();
  const std::string trace = server_.trace();
  const int in_slots = placed(trace);
  ASSERT_GE(in_slots, 2);
  ASSERT_LT(in_slots, kCrowd);
  // Once per wake-up: never two refusal lines without a wake-up between them.
  for (size_t at = trace.find(refused); at != std::string::npos;) {
    const size_t next = trace.find(refused, at + 1);
    if (next == std::string::npos) break;
    EXPECT_NE(trace.find(shown(kWakeUp), at), std::string::npos);
    EXPECT_LT(trace.find(shown(kWakeUp), at), next);
    at = next;
  }
  // The first in_slots connections hold slots; every later one was closed at once.
  for (int i = in_slots; i < kCrowd; ++i) EXPECT_TRUE(crowd[i]->sees_end()) << "connection " << i;
  ASSERT_TRUE(crowd[0]->send("still served"));
  for (int i = 1; i < in_slots; ++i) expect_frame(*crowd[i], "still served");

  // Once a slot's client leaves, its descriptor serves a newcomer.
  crowd[1]->close();
  ASSERT_TRUE(server_.wait_for_count(numbered(kClosedLabel, 1), 1));
  ChatClient newcomer;
  ASSERT_EQ(newcomer.connect(), "");
  ASSERT_TRUE(server_.wait_for_count(numbered(kSlotLabel, 1), 2)) << server_.trace();
}

TEST_F(ChatLimits, DescriptorsPastWhatSelectWatchesServeAsAnyOther) {
  ASSERT_EQ(server_.start(Console::file, Launch{.inherited_descriptors = FD_SETSIZE + 6}), "");
  ASSERT_TRUE(server_.wait_for_count(shown(kListening), 1)) << server_.trace();
  ASSERT_NO_FATAL_FAILURE(serve_three_clients());
  EXPECT_EQ(server_sockets_from(FD_SETSIZE), 4) << "the listener and three clients, all past select's reach";
}

TEST_F(ChatLimits, TenDescriptorsServeThreeClients) {
  ASSERT_EQ(server_.start(Console::file, Launch{.descriptor_limit = 10}), "");
  ASSERT_TRUE(server_.wait_for_count(shown(kWakeUp), 2)) << server_.trace();
  ASSERT_NO_FATAL_FAILURE(serve_three_clients());
  EXPECT_EQ(count_of(server_.trace(), shown(kCheckFailed)), 0);
}

}  // namespace
