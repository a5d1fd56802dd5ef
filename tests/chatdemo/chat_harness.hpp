// chat_harness.hpp - the real chatdemo server on a pseudo-terminal, and plain TCP clients for it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "chat.hpp"
#include "chat_stream.hpp"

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

// Where the server's standard output goes.
enum class Console {
  terminal,  // a pseudo-terminal, as when a person runs it; a thread collects the trace
  pipe,      // a pipe a thread reads from, as when the trace is piped into another program
  file,      // a fresh file, as when the trace is redirected into one; read whenever the trace is asked for
};

// What the server starts with beyond its console: the operator's streams and limits.
struct Launch {
  bool streams_closed = false;    // standard input and output closed, as the shell's `<&- >&-`: no trace
  long descriptor_limit = 0;      // the server's limit of open descriptors (RLIMIT_NOFILE), when above 0
  int inherited_descriptors = 0;  // more descriptors the server inherits open (of /dev/null)
  bool keep_errors = false;       // standard error into a file, for errors(); else the test's own
};

// chatdemo, started in the calling process's network namespace, its trace going to the console given.
class ChatServer {
 public:
  ~ChatServer();
  std::string start(Console console = Console::terminal, const Launch &launch = {});  // "" once it runs, else why not
  std::string errors();  // what the server wrote to standard error (Launch::keep_errors)
  pid_t pid() const { return pid_; }
  bool alive();
  int exit_status();       // waits for the server to end by itself; -1 if it does not in time
  int end_by(int signal);  // sends the signal and returns the wait status once the server has ended
  bool pause();            // stops the server (SIGSTOP) and returns once it has stopped
  bool resume();           // lets it go on (SIGCONT)
  long resident_kib();     // VmRSS of the server
  int output_flags();      // the file status flags of the server's standard output, -1 if unknown
  // The console stops taking output (a terminal as with Ctrl-S, a pipe its reader stops reading), or
  // takes it again. Not for a file.
  void hold_console();
  void release_console();
  std::string trace();
  bool wait_for(const std::function<bool(const std::string &)> &holds, std::chrono::seconds patience = kPatience);
  bool wait_for_count(const std::string &text, int times);  // until text occurs at least that often

 private:
  void collect();
  Console console_ = Console::terminal;
  pid_t pid_ = -1;
  int console_fd_ = -1;  // the terminal's controlling side, or the pipe's reading end
  int follower_ = -1;    // the terminal's side the server writes to, kept to stop and start its output
  std::string file_;     // the trace file
  std::string errors_file_;
  std::thread collector_;
  std::mutex mutex_;
  std::condition_variable grown_;  // the trace grew, the server ended, or reading was held or released
  std::string trace_;
  bool ended_ = false;
  bool reading_ = true;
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
                                                             // (reading past what still arrives)
  void close();
  void reset();  // close with a reset (RST) instead of an orderly end
  // Connects once the server listens, trying again while the connection is refused; "" on success.
  std::string connect_when_listening(std::chrono::seconds patience = kPatience);
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// What one client received of the load streams (chat_stream.hpp): how far into each sender's stream, the
// length of each sender's frames, and whose each frame was, in the order they arrived.
struct StreamReceipt {
  int self = -1;  // the receiver's own stream, which must never come back to it
  std::array<uint64_t, kStreamSenders> received{};
  std::array<std::vector<size_t>, kStreamSenders> frame_lengths;
  std::vector<int> senders;
  std::string failure;

  // Takes one frame: true when it is one sender's next piece, followed by the rest of the initial image;
  // otherwise false, with the failure said.
  bool take(const std::string &frame);
};
