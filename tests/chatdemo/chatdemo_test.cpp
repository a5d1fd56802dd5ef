// chatdemo_test.cpp - the chat relay server end to end: the real binary, real TCP on a private loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "chat_harness.hpp"
#include "private_network.hpp"

using namespace chat;

namespace {

// Frames are cut where their content ends: the initial image holds no text before its NUL bytes.
static_assert(kImageText.c_str()[0] == '\0');

class Chat : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = enter_private_network();
    ASSERT_TRUE(why.empty()) << why;
    const std::string failed = server_.start();
    ASSERT_TRUE(failed.empty()) << failed;
    ASSERT_TRUE(server_.wait_for_count(shown(kListening), 1)) << "no listening line:\n" << server_.trace();
  }

  // Connects one more client and waits until the server has taken it into the given slot.
  void join(int slot) {
    const std::string placed = numbered(kSlotLabel, slot);
    const int before = count_of(server_.trace(), placed);
    clients_.push_back(std::make_unique<ChatClient>());
    const std::string failed = clients_.back()->connect();
    ASSERT_TRUE(failed.empty()) << failed;
    ASSERT_TRUE(server_.wait_for_count(placed, before + 1)) << "not placed in slot " << slot << ":\n"
                                                            << server_.trace();
  }

  ChatClient &client(size_t joined) { return *clients_.at(joined); }

  // The next frame the client reads carries exactly this message.
  void expect_frame(ChatClient &receiver, std::string_view message) {
    const auto frame = receiver.read_frame();
    ASSERT_TRUE(frame.has_value()) << "no frame for \"" << message << "\"";
    EXPECT_EQ(*frame, frame_of(message));
  }

  ChatServer server_;
  std::vector<std::unique_ptr<ChatClient>> clients_;
};

TEST_F(Chat, StartUpTraceThenTwoLinesPerWakeUp) {
  const std::string wake_up = shown(kWakeUp) + shown(kServing);
  ASSERT_TRUE(server_.wait_for_count(wake_up, 3));
  const std::string trace = server_.trace();
  const std::string start =
      shown(kBanner) + numbered(kHostLabel, 0) + numbered(kPortLabel, -11772) + shown(kListening);
  ASSERT_EQ(trace.substr(0, start.size()), start);
  std::string idle;
  while (idle.size() + wake_up.size() <= trace.size() - start.size()) idle += wake_up;
  EXPECT_EQ(trace.substr(start.size(), idle.size()), idle) << "an idle server prints nothing else";
}

TEST_F(Chat, MessageReachesEveryOtherClientAsOneFullFrame) {
  for (int slot : {0, 1, 2}) ASSERT_NO_FATAL_FAILURE(join(slot));
  constexpr auto kMessage = arscii::encode(u8"مرحبا بكم!");
  const std::string message = kMessage.c_str();
  ASSERT_EQ(message.size(), 10u);
  ASSERT_TRUE(client(0).send(message));
  expect_frame(client(1), message);
  expect_frame(client(2), message);
  // Had the sender been sent its own frame, it would arrive before anything relayed later.
  ASSERT_TRUE(client(1).send("marker"));
  expect_frame(client(0), "marker");
  expect_frame(client(2), "marker");

  const std::string relayed = numbered(kRelayLabel, 0) + shown(kMessageLabel) + shown(kMessage) + "\n";
  EXPECT_TRUE(server_.wait_for_count(numbered(kRelayLabel, 1), 2));
  EXPECT_EQ(count_of(server_.trace(), relayed), 2);
}

TEST_F(Chat, LoneClientIsHeardButRelayedToNobody) {
  ASSERT_NO_FATAL_FAILURE(join(0));
  ASSERT_TRUE(client(0).send("alone"));
  const std::string ready = numbered(kReadyLabel, 0);
  ASSERT_TRUE(server_.wait_for([&](const std::string &trace) {
    const size_t at = trace.find(ready);
    return at != std::string::npos && trace.find(shown(kWakeUp), at) != std::string::npos;
  }));
  EXPECT_EQ(count_of(server_.trace(), shown(kRelayLabel)), 0);

  ASSERT_NO_FATAL_FAILURE(join(1));
  ASSERT_TRUE(client(1).send("marker"));
  expect_frame(client(0), "marker");
  ASSERT_TRUE(client(0).send("again"));
  expect_frame(client(1), "again");  // and not the earlier "alone"
}

TEST_F(Chat, LongMessageTravelsInSeveralFrames) {
  for (int slot : {0, 1}) ASSERT_NO_FATAL_FAILURE(join(slot));
  std::string message;
  for (int i = 0; i < 3000; ++i) message += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(client(0).send(message));

  std::string received;
  int frames = 0;
  while (received.size() < message.size()) {
    const auto frame = client(1).read_frame();
    ASSERT_TRUE(frame.has_value()) << "after " << received.size() << " bytes";
    const size_t length = std::min(frame->find('\0'), frame->size());
    ASSERT_GT(length, 0u);
    EXPECT_EQ(*frame, frame_of(frame->substr(0, length)));
    received += frame->substr(0, length);
    ++frames;
  }
  EXPECT_EQ(received, message);
  EXPECT_GE(frames, 3);
  // Full frames hold no NUL; their trace lines still end, shown from inside the buffer only.
  EXPECT_TRUE(server_.wait_for_count(numbered(kRelayLabel, 0) + shown(kMessageLabel), frames));
  EXPECT_TRUE(server_.alive());
}

TEST_F(Chat, DisconnectFreesTheSlotForTheNextClient) {
  for (int slot : {0, 1, 2}) ASSERT_NO_FATAL_FAILURE(join(slot));
  client(1).close();
  ASSERT_TRUE(server_.wait_for_count(numbered(kClosedLabel, 1), 1)) << server_.trace();
  ASSERT_NO_FATAL_FAILURE(join(1));  // the lowest free index, not 3
  ASSERT_TRUE(client(3).send("newcomer"));
  expect_frame(client(0), "newcomer");
  expect_frame(client(2), "newcomer");
  ASSERT_TRUE(client(0).send("welcome"));
  expect_frame(client(3), "welcome");
}

TEST_F(Chat, TwoClientsConnectingAtOnceAreAcceptedOnSuccessiveWakeUps) {
  ChatClient first, second;
  ASSERT_EQ(first.connect(), "");
  ASSERT_EQ(second.connect(), "");
  ASSERT_TRUE(server_.wait_for_count(numbered(kSlotLabel, 1), 1)) << server_.trace();
  const std::string trace = server_.trace();
  const size_t placed_first = trace.find(numbered(kSlotLabel, 0));
  const size_t placed_second = trace.find(numbered(kSlotLabel, 1));
  ASSERT_LT(placed_first, placed_second);
  EXPECT_LT(trace.find(shown(kWakeUp), placed_first), placed_second) << "one accept per wake-up";
  ASSERT_TRUE(first.send("one"));
  expect_frame(second, "one");
  ASSERT_TRUE(second.send("two"));
  expect_frame(first, "two");
}

TEST_F(Chat, TenClientsAllRelayAndAnEleventhIsTurnedAway) {
  for (int slot = 0; slot < kSlotCount; ++slot) ASSERT_NO_FATAL_FAILURE(join(slot));
  for (size_t sender = 0; sender < clients_.size(); ++sender) {
    const std::string message = "from " + std::to_string(sender);
    ASSERT_TRUE(client(sender).send(message));
    for (size_t other = 0; other < clients_.size(); ++other)
      if (other != sender) {
        ASSERT_NO_FATAL_FAILURE(expect_frame(client(other), message)) << "to " << other;
      }
  }

  ChatClient eleventh;
  ASSERT_EQ(eleventh.connect(), "");
  ASSERT_TRUE(server_.wait_for_count(shown(kTableFull), 1)) << server_.trace();
  EXPECT_TRUE(eleventh.sees_end());
  ASSERT_TRUE(client(9).send("still ten"));
  for (size_t other = 0; other < 9; ++other) expect_frame(client(other), "still ten");
}

TEST_F(Chat, ResetClientAndRawBytesLeaveTheOthersServed) {
  for (int slot : {0, 1, 2}) ASSERT_NO_FATAL_FAILURE(join(slot));
  client(1).reset();
  ASSERT_TRUE(client(0).send("after the reset"));  // may well be sent to the dead connection first
  expect_frame(client(2), "after the reset");
  ASSERT_TRUE(server_.wait_for_count(numbered(kClosedLabel, 1), 1)) << server_.trace();

  const std::string leading_nul("\0\xff\x01", 3);
  const std::string invalid_utf8 = "\xff\xfe\xc3(\x80";
  for (const std::string &bytes : {leading_nul, invalid_utf8}) {
    ASSERT_TRUE(client(2).send(bytes));
    expect_frame(client(0), bytes);
  }
  EXPECT_TRUE(server_.wait_for_count(numbered(kRelayLabel, 2) + shown(kMessageLabel) + "\n", 1))
      << "a message is shown up to its first NUL";
  EXPECT_TRUE(server_.wait_for_count(shown(kMessageLabel) + invalid_utf8 + "\n", 1))
      << "bytes above 127 are shown unchanged";

  ASSERT_TRUE(client(0).send("still here"));
  expect_frame(client(2), "still here");
  EXPECT_TRUE(server_.alive());
}

TEST(ChatStartUp, TakenPortEndsTheServerWithTheOpenFailureLine) {
  const std::string why = enter_private_network();
  ASSERT_TRUE(why.empty()) << why;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(kPort);
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);

  ChatServer server;
  ASSERT_EQ(server.start(), "");
  EXPECT_EQ(server.exit_status(), 1) << "a server that could not start must not report success";
  EXPECT_EQ(server.trace(), shown(kBanner) + numbered(kHostLabel, 0) + numbered(kPortLabel, -11772) +
                                shown(kOpenFailed));
  close(taken);
}

}  // namespace
