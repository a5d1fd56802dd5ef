// stall_test.cpp - what a client that never reads, a console that stops taking output, or a signal cannot do.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <thread>

#include "chat_fixture.hpp"

using namespace chat;

namespace {

using Clock = std::chrono::steady_clock;

// The frame's message bytes, if it is a well-formed frame: its message, then the rest of the initial image.
std::optional<std::string> message_of(const std::string &frame) {
  const std::string message = frame.substr(0, std::min(frame.find('\0'), frame.size()));
  if (message.empty() || frame != frame_of(message)) return std::nullopt;
  return message;
}

class ChatStall : public ChatFixture {};

TEST_F(ChatStall, ClientThatNeverReadsIsClosedWhileTheOthersGetEveryFrameWithoutWaiting) {
  // The trace runs to megabytes here; a file takes all of it, so no line this test looks for is dropped.
  ASSERT_NO_FATAL_FAILURE(start_server(Console::file));
  for (int slot : {0, 1, 2}) ASSERT_NO_FATAL_FAILURE(join(slot));
  ChatClient &sender = client(0), &reader = client(1), &silent = client(2);
  constexpr int kSender = 2;                       // whose stream_byte values: letters, so trace lines stay short
  constexpr uint64_t kStream = 8000 * kFrameSize;  // twice what the silent client's connection holds

  std::string send_failure;
  std::thread sending([&] {
    std::string piece(kFrameSize, '\0');
    for (uint64_t at = 0; at < kStream; at += piece.size()) {
      for (size_t k = 0; k < piece.size(); ++k) piece[k] = stream_byte(kSender, at + k);
      if (!sender.send(piece)) {
        send_failure = "could not send at " + std::to_string(at);
        return;
      }
    }
  });

  uint64_t received = 0;
  int frames = 0;
  Clock::duration longest_wait{};
  auto receive = [&]() -> std::string {
    for (auto last = Clock::now(); received < kStream; ++frames) {
      const auto frame = reader.read_frame(5s);
      longest_wait = std::max(longest_wait, Clock::now() - last);
      last = Clock::now();
      if (!frame) return "no frame after " + std::to_string(received) + " bytes";
      const auto message = message_of(*frame);
      if (!message) return "a frame that is not a message and the initial image";
      for (size_t k = 0; k < message->size(); ++k)
        if ((*message)[k] != stream_byte(kSender, received + k))
          return "bytes lost, repeated or out of order at " + std::to_string(received + k);
      received += message->size();
    }
    return "";
  };
  const std::string failure = receive();
  if (!failure.empty()) shutdown(sender.fd(), SHUT_RDWR);  // frees a sender stuck on a server that stalled
  sending.join();
  ASSERT_EQ(failure, "");
  ASSERT_EQ(send_failure, "");
  EXPECT_GE(frames, 8000);
  EXPECT_LT(longest_wait, 1s) << "the reader waited on the silent client";

  EXPECT_TRUE(server_.wait_for_count(numbered(kNotReadingLabel, 2) + numbered(kClosedLabel, 2), 1));
  EXPECT_TRUE(silent.sees_end());
  ASSERT_NO_FATAL_FAILURE(join(2));  // its slot is free again
  ASSERT_TRUE(reader.send("still here"));
  expect_frame(sender, "still here");
  expect_frame(client(3), "still here");
}

// The console stops taking output: a terminal stopped as with Ctrl-S, or a pipe nobody reads.
class ChatHeldConsole : public ChatFixture, public ::testing::WithParamInterface<Console> {};

TEST_P(ChatHeldConsole, RelayGoesOnAndTheDroppedLinesAreCountedOnceTheConsoleTakesOutputAgain) {
  ASSERT_NO_FATAL_FAILURE(start_server(GetParam()));
  for (int slot : {0, 1}) ASSERT_NO_FATAL_FAILURE(join(slot));
  const int flags = server_.output_flags();
  ASSERT_GE(flags, 0);
  server_.hold_console();

  constexpr int kMessages = 3000;  // their trace is several times what a pipe or terminal holds
  Clock::duration longest_wait{};
  for (int m = 0; m < kMessages; ++m) {
    const std::string message = "m" + std::to_string(m);
    const auto sent = Clock::now();
    ASSERT_TRUE(client(0).send(message));
    const auto frame = client(1).read_frame(5s);
    ASSERT_TRUE(frame.has_value()) << "the relay stopped at message " << m;
    ASSERT_EQ(*frame, frame_of(message));
    longest_wait = std::max(longest_wait, Clock::now() - sent);
  }
  EXPECT_LT(longest_wait, 1s);
  EXPECT_EQ(server_.output_flags(), flags) << "the console's open file, shared with the shell, was changed";
  EXPECT_EQ(flags & O_NONBLOCK, 0);

  server_.release_console();
  const std::string dropped = shown(kDroppedLabel);
  ASSERT_TRUE(server_.wait_for([&](const std::string &trace) {
    const size_t at = trace.find(dropped);
    return at != std::string::npos && trace.find('\n', at) != std::string::npos;
  })) << "no count of dropped lines";
  ASSERT_TRUE(client(0).send("after"));
  expect_frame(client(1), "after");
  const std::string after = numbered(kRelayLabel, 0) + shown(kMessageLabel) + shown("after") + "\n";
  ASSERT_TRUE(server_.wait_for_count(after, 1));

  const std::string trace = server_.trace();
  const size_t at = trace.find(dropped);
  EXPECT_EQ(count_of(trace, dropped), 1);
  EXPECT_LT(at, trace.find(after));
  const long count = std::stol(trace.substr(at + dropped.size()));
  // Every relay and message line missing from what the console took is among the dropped ones.
  const int relay_lines = count_of(trace, numbered(kRelayLabel, 0)) - 1;
  const int message_lines = count_of(trace, shown(kMessageLabel)) - 1;
  EXPECT_LT(relay_lines, kMessages);
  EXPECT_GE(count, (kMessages - relay_lines) + (kMessages - message_lines));
}

INSTANTIATE_TEST_SUITE_P(Consoles, ChatHeldConsole, ::testing::Values(Console::terminal, Console::pipe),
                         [](const auto &info) { return info.param == Console::terminal ? "Terminal" : "Pipe"; });

// SIGTERM or SIGINT ends the server; the trace it leaves in a file holds every line up to the last relay.
class ChatEndedBySignal : public ChatFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ChatEndedBySignal, TraceFileHoldsEveryLine) {
  ASSERT_NO_FATAL_FAILURE(start_server(Console::file));
  for (int slot : {0, 1}) ASSERT_NO_FATAL_FAILURE(join(slot));
  constexpr int kMessages = 50;
  for (int m = 0; m < kMessages; ++m) {
    ASSERT_TRUE(client(0).send("m" + std::to_string(m)));
    ASSERT_NO_FATAL_FAILURE(expect_frame(client(1), "m" + std::to_string(m)));
  }
  const int status = server_.end_by(GetParam());
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "wait status " << status;

  const std::string trace = server_.trace();
  const std::string start = shown(kBanner) + numbered(kHostLabel, 0) + numbered(kPortLabel, -11772) + shown(kListening);
  EXPECT_EQ(trace.substr(0, start.size()), start);
  EXPECT_EQ(count_of(trace, numbered(kRelayLabel, 0)), kMessages);
  for (int m = 0; m < kMessages; ++m) {
    const std::string message = "m" + std::to_string(m);
    EXPECT_EQ(count_of(trace, shown(kMessageLabel) + shown(message.c_str()) + "\n"), 1) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, ChatEndedBySignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto &info) { return info.param == SIGTERM ? "Term" : "Interrupt"; });

}  // namespace
