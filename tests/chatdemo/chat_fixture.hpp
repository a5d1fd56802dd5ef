// chat_fixture.hpp - the test fixture of the end-to-end tests: the server, and clients joined into its slots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chat_harness.hpp"
#include "private_network.hpp"

// Frames are cut where their content ends: the initial image holds no text before its NUL bytes.
static_assert(chat::kImageText.c_str()[0] == '\0');

class ChatFixture : public ::testing::Test {
 protected:
  // Starts the server in a private network namespace and waits until it listens.
  void start_server(Console console) {
    const std::string why = enter_private_network();
    ASSERT_TRUE(why.empty()) << why;
    const std::string failed = server_.start(console);
    ASSERT_TRUE(failed.empty()) << failed;
    ASSERT_TRUE(server_.wait_for_count(shown(chat::kListening), 1)) << "no listening line:\n" << server_.trace();
  }

  // Connects one more client and waits until the server has taken it into the given slot.
  void join(int slot) {
    const std::string placed = numbered(chat::kSlotLabel, slot);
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
