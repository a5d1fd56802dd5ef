// chatdemo_test.cpp - the chat relay server end to end: the real binary, real TCP on a private loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "chat_fixture.hpp"

using namespace chat;

namespace {

class Chat : public ChatFixture {
 protected:
  void SetUp() override { start_server(Console::terminal); }
};

// The trace must open with the banner, host, port and listening lines in that order, and
// everything after them must be nothing but repeated wake-up pairs.
TEST_F(Chat, StartUpTraceThenTwoLinesPerWakeUp) {
  // Each wake-up prints exactly these two lines, so the idle part of the trace is a whole number
  // of copies of this string.
  const std::string wake_up = shown(kWakeUp) + shown(kServing);
  // Waiting for three pairs makes sure the idle part holds several repetitions before it is
  // compared.
  ASSERT_TRUE(server_.wait_for_count(wake_up, 3));
  const std::string trace = server_.trace();
  const std::string start = shown(kBanner) + numbered(kHostLabel, 0) + numbered(kPortLabel, -11772) + shown(kListening);
  ASSERT_EQ(trace.substr(0, start.size()), start);
  // Only as many whole pairs are built as fit in the rest of the trace, so a pair still being
  // written at the end cannot fail the comparison; with 2.5 pairs' worth of text left, idle holds
  // two.
  std::string idle;
  while (idle.size() + wake_up.size() <= trace.size() - start.size()) idle += wake_up;
  EXPECT_EQ(trace.substr(start.size(), idle.size()), idle) << "an idle server prints nothing else";
}

TEST_F(Chat, MessageReachesEveryOtherClientAsOneFullFrame) {
  for (int slot : {0, 1, 2}) ASSERT_NO_FATAL_FAILURE(join(slot));
  constexpr auto kMessage = arscii::encode(u8"مرحبا بكم!");
  const std::string message = kMessage.c_str();
  // The encoded text must come to ten bytes before it is sent, so the frame comparisons below
  // cover exactly that content.
  ASSERT_EQ(message.size(), 10u);
  ASSERT_TRUE(client(0).send(message));
  expect_frame(client(1), message);
  expect_frame(client(2), message);
  // Had the sender been sent its own frame, it would arrive before anything relayed later.
  ASSERT_TRUE(client(1).send("marker"));
  expect_frame(client(0), "marker");
  expect_frame(client(2), "marker");

  // This is the trace line of a relay from slot 0 carrying the message.
  const std::string relayed = numbered(kRelayLabel, 0) + shown(kMessageLabel) + shown(kMessage) + "\n";
  // The marker was sent only after the first message arrived, so once both of its relay lines are
  // in the trace, those of the first message are there too; each message leaves one line per other
  // client, which makes two here.
  EXPECT_TRUE(server_.wait_for_count(numbered(kRelayLabel, 1), 2));
  EXPECT_EQ(count_of(server_.trace(), relayed), 2);
}

TEST_F(Chat, LoneClientIsHeardButRelayedToNobody) {
  ASSERT_NO_FATAL_FAILURE(join(0));
  ASSERT_TRUE(client(0).send("alone"));
  const std::string ready = numbered(kReadyLabel, 0);
  // Absence of relay lines only means something once the server has gone back to waiting, so this
  // waits for a wake-up line that comes after slot 0's ready line.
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
  // The 3000 bytes cycle through a to z and hold no NUL, so every frame except possibly the last
  // is full.
  for (int i = 0; i < 3000; ++i) message += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(client(0).send(message));

  std::string received;
  int frames = 0;
  while (received.size() < message.size()) {
    const auto frame = client(1).read_frame();
    ASSERT_TRUE(frame.has_value()) << "after " << received.size() << " bytes";
    // `find` returns npos on a full frame, which `min` turns into the frame's size; otherwise the
    // content ends at the first NUL.
    const size_t length = std::min(frame->find('\0'), frame->size());
    ASSERT_GT(length, 0u);
    // Each frame must be exactly the framed form of its own content, so padding after the content
    // is checked too.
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
  // Joining before the close is traced could find slot 1 still taken, so this waits for it.
  ASSERT_TRUE(server_.wait_for_count(numbered(kClosedLabel, 1), 1)) << server_.trace();
  ASSERT_NO_FATAL_FAILURE(join(1));  // the lowest free index, not 3
  // Clients are numbered in the order they joined, so the newcomer sitting in slot 1 is client 3.
  ASSERT_TRUE(client(3).send("newcomer"));
  expect_frame(client(0), "newcomer");
  expect_frame(client(2), "newcomer");
  ASSERT_TRUE(client(0).send("welcome"));
  expect_frame(client(3), "welcome");
}

TEST_F(Chat, TwoClientsWaitingTogetherAreBothAcceptedAtOneWakeUp) {
  // Held still, the server cannot wake up between the two: both wait in the queue when it next looks.
  ASSERT_TRUE(server_.pause());
  ChatClient first, second;
  ASSERT_EQ(first.connect(), "");
  ASSERT_EQ(second.connect(), "");
  ASSERT_TRUE(server_.resume());
  ASSERT_TRUE(server_.wait_for_count(numbered(kSlotLabel, 1), 1)) << server_.trace();
  const std::string trace = server_.trace();
  const size_t placed_first = trace.find(numbered(kSlotLabel, 0));
  const size_t placed_second = trace.find(numbered(kSlotLabel, 1));
  ASSERT_LT(placed_first, placed_second);
  // The first wake-up after slot 0 is placed comes only after slot 1 is placed, so both
  // connections were accepted at a single wake-up.
  EXPECT_GT(trace.find(shown(kWakeUp), placed_first), placed_second) << "every waiting connection at one wake-up";
  EXPECT_EQ(count_of(trace, shown(kIncoming)), 1);
  ASSERT_TRUE(first.send("one"));
  expect_frame(second, "one");
  ASSERT_TRUE(second.send("two"));
  expect_frame(first, "two");
}

TEST_F(Chat, TenClientsAllRelayAndAnEleventhIsTurnedAway) {
  // Every slot is filled; `kSlotCount` clients take indices 0 through 9.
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
  // The eleventh connection sees its stream end, and the nine others still receive client 9's
  // message afterwards.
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

  // The length argument keeps the leading NUL, which the plain `char*` constructor would stop at,
  // leaving an empty string.
  const std::string leading_nul("\0\xff\x01", 3);
  const std::string invalid_utf8 = "\xff\xfe\xc3(\x80";
  for (const std::string &bytes : {leading_nul, invalid_utf8}) {
    ASSERT_TRUE(client(2).send(bytes));
    expect_frame(client(0), bytes);
  }
  // A message that starts with NUL shows nothing after its label, so the line ends right there.
  EXPECT_TRUE(server_.wait_for_count(numbered(kRelayLabel, 2) + shown(kMessageLabel) + "\n", 1))
      << "a message is shown up to its first NUL";
  EXPECT_TRUE(server_.wait_for_count(shown(kMessageLabel) + invalid_utf8 + "\n", 1))
      << "bytes above 127 are shown unchanged";

  ASSERT_TRUE(client(0).send("still here"));
  expect_frame(client(2), "still here");
  EXPECT_TRUE(server_.alive());
}

TEST_F(Chat, BurstOfFiftyIsPlacedOrTurnedAwayAtOnceWhileOthersChat) {
  for (int slot : {0, 1}) ASSERT_NO_FATAL_FAILURE(join(slot));
  constexpr int kBurst = 50;
  // Two slots are already taken; with ten slots, 8 newcomers are placed and 42 of the 50 are
  // turned away.
  constexpr int kFree = kSlotCount - 2;
  std::vector<std::unique_ptr<ChatClient>> burst;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBurst; ++i) {
    burst.push_back(std::make_unique<ChatClient>());
    ASSERT_EQ(burst.back()->connect(), "") << "connection " << i;
    // Halfway through the burst, client 0 sends, so the relay happens while connections are still
    // piling up.
    if (i == kBurst / 2) {
      ASSERT_TRUE(client(0).send("during"));
    }
  }
  // The burst has settled once every slot from 2 upwards has a placement line and there are
  // exactly as many table-full lines as connections that did not fit.
  const auto settled = [&](const std::string &trace) {
    for (int slot = 2; slot < kSlotCount; ++slot)
      if (count_of(trace, numbered(kSlotLabel, slot)) == 0) return false;
    return count_of(trace, shown(kTableFull)) == kBurst - kFree;
  };
  ASSERT_TRUE(server_.wait_for(settled)) << server_.trace();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "every connection placed or turned away within 1 s";
  expect_frame(client(1), "during");

  ASSERT_TRUE(client(0).send("after"));
  expect_frame(client(1), "after");
  int placed = 0, turned_away = 0;
  // A placed newcomer may first get "during" if it was placed before that relay, then "after"; a
  // turned-away one reads no frame at all.
  for (auto &newcomer : burst) {
    auto frame = newcomer->read_frame();
    if (frame == frame_of("during")) frame = newcomer->read_frame();  // placed before it was relayed
    if (!frame) {
      ++turned_away;  // the server closed it
      continue;
    }
    EXPECT_EQ(*frame, frame_of("after"));
    ++placed;
  }
  EXPECT_EQ(placed, kFree);
  EXPECT_EQ(turned_away, kBurst - kFree);
  ASSERT_TRUE(client(1).send("reply"));
  expect_frame(client(0), "reply");
}

TEST_F(Chat, ControlBytesReachClientsAsSentAndTheTraceOnlyAsVisibleText) {
  for (int slot : {0, 1}) ASSERT_NO_FATAL_FAILURE(join(slot));
  // This is the text of a closed-slot-1 trace line, which a message could forge if its newline
  // reached the trace raw.
  const std::string closed_one = std::string(kClosedLabel.c_str()) + "1";
  struct Case {
    std::string sent, traced;
  };
  // Each case pairs the bytes sent with their expected trace form: control bytes appear as \xNN
  // escapes, and all other bytes are shown unchanged.
  const Case cases[] = {
      {"a\n" + closed_one, shown("a") + "\\x0a" + shown(closed_one.c_str())},       // a forged line of its own
      {"\rover", "\\x0d" + shown("over")},                                          // the label overwritten
      {"\x1b_swallow\x1b\\", "\\x1b" + shown("_swallow") + "\\x1b" + shown("\\")},  // a string the terminal eats
      {"\a\b\t\x7f\x1b[2J", "\\x07\\x08\\x09\\x7f\\x1b" + shown("[2J")},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b" + shown("31m")},                           // CSI as a C1 control in UTF-8
      {"a\xc2\x85z", shown("a") + "\\xc2\\x85" + shown("z")},  // NEL, a line break to some terminals
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},                // characters beyond the controls stay as they are
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(client(0).send(c.sent));
    expect_frame(client(1), c.sent);  // relayed byte for byte
    const std::string line = numbered(kRelayLabel, 0) + shown(kMessageLabel) + c.traced + "\n";
    ASSERT_TRUE(server_.wait_for_count(line, 1)) << "no trace line " << line;
  }
  const std::string trace = server_.trace();
  int raw = 0;
  // The scan counts C0 controls other than newline, DEL, and C1 controls in their UTF-8 form, C2
  // followed by 80 through 9F.
  for (size_t i = 0; i < trace.size(); ++i) {
    const auto byte = static_cast<unsigned char>(trace[i]);
    // At the last byte, `next` is 0, so a trailing C2 is never counted.
    const auto next = static_cast<unsigned char>(i + 1 < trace.size() ? trace[i + 1] : 0);
    raw += (byte < 0x20 && byte != '\n') || byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F);
  }
  EXPECT_EQ(raw, 0) << "control bytes in the trace:\n" << trace;
}

TEST_F(Chat, ClientsThatComeOneAfterAnotherAreAllRelayed) {
  // Each connects, sends one message and closes before the next connects: the slots fill with clients
  // that have gone, which must be seen gone before a newcomer is turned away for want of a slot.
  ASSERT_NO_FATAL_FAILURE(join(0));
  constexpr int kVisitors = 1000;
  // Visitors run at most this far ahead of the frames read, so the reader's backlog never holds a
  // sender back (a busy machine may stall the reading thread): far more than the slots.
  constexpr size_t kAhead = 64;
  // A set catches a visitor's message arriving twice, since `insert` then reports it was already
  // present.
  std::set<std::string> relayed;
  std::string failure;
  std::mutex mutex;
  std::condition_variable read_more;
  // The reader records the first failure, either a missing frame or a frame that is not the framed
  // form of a new message, and stops there or after all 1000.
  std::thread reader([&] {
    for (;;) {
      const auto frame = client(0).read_frame();
      const std::string message = frame ? frame->substr(0, frame->find('\0')) : "";
      std::lock_guard lock(mutex);
      if (!frame)
        failure = "no frame after " + std::to_string(relayed.size());
      else if (*frame != frame_of(message) || !relayed.insert(message).second)
        failure = "a frame of no visitor, or twice: " + message;
      // Each frame read may let the visitor loop start more visitors, so it is woken every time.
      read_more.notify_all();
      if (relayed.size() == kVisitors || !failure.empty()) return;
    }
  });
  for (size_t visitor = 0; visitor < kVisitors; ++visitor) {
    {
      std::unique_lock lock(mutex);
      // A visitor starts only while fewer than kAhead frames are outstanding: with 10 relayed,
      // visitors up to 73 may go and visitor 74 waits.
      read_more.wait(lock, [&] { return relayed.size() + kAhead > visitor || !failure.empty(); });
      if (!failure.empty()) break;
    }
    ChatClient once;
    const bool came = once.connect().empty() && once.send("visitor " + std::to_string(visitor));
    EXPECT_TRUE(came) << "visitor " << visitor << " could not send";  // the reader then ends without its frame
    if (!came) break;
  }
  reader.join();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(relayed.size(), static_cast<size_t>(kVisitors));
  // No visitor may be turned away, so no slot may still hold a client that has already gone when a
  // newcomer arrives.
  EXPECT_EQ(count_of(server_.trace(), shown(kTableFull)), 0) << "a visitor turned away";
}

TEST(ChatStartUp, TakenPortEndsTheServerWithTheOpenFailureLineAndTheSystemsReason) {
  // There is no fixture here, so the private network is entered directly.
  const std::string why = enter_private_network();
  ASSERT_TRUE(why.empty()) << why;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(kPort);
  const int taken = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  // The listening socket holds the server's port, so its own open must fail.
  ASSERT_EQ(listen(taken, 1), 0);

  ChatServer server;
  // With `keep_errors` set, the server's standard error is captured for the checks below.
  ASSERT_EQ(server.start(Console::terminal, Launch{.keep_errors = true}), "");
  EXPECT_EQ(server.exit_status(), 1) << "a server that could not start must not report success";
  EXPECT_EQ(server.trace(),
            shown(kBanner) + numbered(kHostLabel, 0) + numbered(kPortLabel, -11772) + shown(kOpenFailed));
  // One more line, on standard error, in the system's own words.
  const std::string errors = server.errors();
  // An `rfind` at position 0 tests whether the error output starts with "reason: ".
  EXPECT_EQ(errors.rfind("reason: ", 0), 0u) << errors;
  EXPECT_NE(errors.find("Address already in use\n"), std::string::npos) << errors;
  // Exactly one newline means standard error holds a single line.
  EXPECT_EQ(count_of(errors, "\n"), 1) << errors;
  close(taken);
}

}  // namespace
