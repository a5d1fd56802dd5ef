// chat_harness.hpp - the real chatdemo server on a pseudo-terminal, and plain TCP clients for it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "chat.hpp"

using namespace std::chrono_literals;

// Generous: the server wakes every 500 ms, and the machine may be busy.
inline constexpr auto kPatience = 30s;

// The display text of an Arscii text, as the trace shows it.
std::string shown(const char *arscii);
// A trace line of a label and a number.
std::string numbered(const char *label, long number);
// The frame a message of at most one frame's length travels in: the message, then the rest of the initial image.
std::string frame_of(std::string_view message);
// How often text occurs in trace.
int count_of(const std::string &trace, const std::string &text);

// chatdemo, started in the calling process's network namespace. Its standard output goes to a
// pseudo-terminal, as when a person runs it, so the trace arrives line by line; a thread collects it.
class ChatServer {
 public:
  ~ChatServer();
  std::string start();  // "" once the process runs, else why not
  pid_t pid() const { return pid_; }
  bool alive();
  int exit_status();  // waits for the server to end by itself; -1 if it does not in time
  long resident_kib();  // VmRSS of the server
  std::string trace();
  bool wait_for(const std::function<bool(const std::string &)> &holds, std::chrono::seconds patience = kPatience);
  bool wait_for_count(const std::string &text, int times);  // until text occurs at least that often

 private:
  void collect();
  pid_t pid_ = -1;
  int terminal_ = -1;
  std::thread collector_;
  std::mutex mutex_;
  std::condition_variable grown_;
  std::string trace_;
  bool ended_ = false;
};

// One client: a blocking TCP socket to 127.0.0.1:1234.
class ChatClient {
 public:
  ChatClient() = default;
  ChatClient(const ChatClient &) = delete;
  ChatClient &operator=(const ChatClient &) = delete;
  ~ChatClient() { close(); }
  std::string connect();  // "" on success
  bool send(std::string_view bytes);
  std::optional<std::string> read_frame(std::chrono::seconds patience = kPatience);  // exactly one frame
  bool sees_end(std::chrono::seconds patience = kPatience);  // the server closed or reset the connection
  void close();
  void reset();  // close with a reset (RST) instead of an orderly end
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};
