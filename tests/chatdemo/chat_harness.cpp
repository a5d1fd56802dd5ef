// chat_harness.cpp - starting chatdemo on a pseudo-terminal, collecting its trace, and its clients.
#include "chat_harness.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "arscii/arscii.h"

// Expected trace text is put through getArscii first, so tests can compare it with what the server
// actually printed.
std::string shown(const char *arscii) { return getArscii(arscii); }

// For example, a label and 3 give the label's shown text followed by "3\n", one whole trace line.
std::string numbered(const char *label, long number) { return shown(label) + std::to_string(number) + "\n"; }

// Starts from the first kFrameSize bytes of the initial image and overwrites its head with the
// message, so a short message keeps the image's remaining bytes as its tail. A message longer than
// kFrameSize would make the string longer than a frame.
std::string frame_of(std::string_view message) {
  std::string frame(chat::kInitialImage.data(), chat::kFrameSize);
  frame.replace(0, message.size(), message);
  return frame;
}

// Matches never overlap, because each search resumes past the end of the previous match: "aa"
// occurs once in "aaa".
int count_of(const std::string &trace, const std::string &text) {
  int count = 0;
  for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + text.size())) ++count;
  return count;
}

// ---- the server

ChatServer::~ChatServer() {
  // The server is killed and reaped before the collector is joined, because the collector's read
  // only ends once the server's side of the terminal or pipe is gone.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  {
    std::lock_guard lock(mutex_);
    // A collector parked by hold_console must be woken to reach the read that sees the end;
    // otherwise the join below would block forever.
    reading_ = true;  // a held pipe's reader must see the end too
  }
  grown_.notify_all();
  // Joined before console_fd_ is closed, so the collector never reads a closed or reused
  // descriptor.
  if (collector_.joinable()) collector_.join();
  if (console_fd_ >= 0) ::close(console_fd_);
  for (const std::string &file : {file_, errors_file_})
    if (!file.empty()) unlink(file.c_str());
}

namespace {

// A fresh temporary file of the given kind, open for writing; -1 when it cannot be made.
int temporary_file(const char *kind, std::string &path) {
  // mkstemp rewrites the XXXXXX in place, and path is set only on success, so the destructor
  // unlinks only files that were actually made.
  std::string name = std::string("/tmp/chatdemo-") + kind + "-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd >= 0) path = name;
  return fd;
}

// In the server's process before it starts: the operator's streams and limits the launch asks for.
void apply(const Launch &launch, int errors) {
  // Standard error is duplicated before close_range, which would otherwise also close the original
  // errors descriptor.
  if (errors >= 0) dup2(errors, STDERR_FILENO);
  close_range(3, ~0U, 0);  // as a shell starts it: the test's own descriptors stay behind
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // The soft limit is first raised to the hard limit to make room. The /dev/null descriptors then
  // take the lowest free numbers from 3 up.
  if (launch.inherited_descriptors > 0) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    for (int i = 0; i < launch.inherited_descriptors; ++i) open("/dev/null", O_RDONLY);
  }
  // Applied after the inherited descriptors are opened, so the limit may end up below the number
  // already open.
  if (launch.descriptor_limit > 0) {
    limit.rlim_cur = static_cast<rlim_t>(launch.descriptor_limit);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (launch.streams_closed) {
    ::close(STDIN_FILENO);
    ::close(STDOUT_FILENO);
  }
}

}  // namespace

std::string ChatServer::start(Console console, const Launch &launch) {
  console_ = console;
  int output = -1;
  // The errors file is opened before the fork so the child inherits it.
  const int errors = launch.keep_errors ? temporary_file("errors", errors_file_) : -1;
  if (launch.keep_errors && errors < 0) return std::string("mkstemp: ") + strerror(errno);
  if (console == Console::terminal) {
    termios raw{};
    cfmakeraw(&raw);  // the trace's bytes exactly, no newline translation
    if (openpty(&console_fd_, &output, nullptr, &raw, nullptr) != 0) return std::string("openpty: ") + strerror(errno);
  } else if (console == Console::pipe) {
    int ends[2];
    // O_CLOEXEC keeps the reading end out of the server. dup2 onto standard output does not copy
    // the flag, so the server keeps only its descriptor 1 as a writer.
    if (pipe2(ends, O_CLOEXEC) != 0) return std::string("pipe: ") + strerror(errno);
    console_fd_ = ends[0];
    output = ends[1];
  } else {
    output = temporary_file("trace", file_);
    if (output < 0) return std::string("mkstemp: ") + strerror(errno);
  }
  // Read before fork: if the test dies before prctl takes effect, getppid no longer matches and
  // the child exits at once.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) return std::string("fork: ") + strerror(errno);
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that died
    if (getppid() != parent) _exit(127);
    for (int ending : {SIGINT, SIGTERM}) signal(ending, SIG_DFL);  // as a shell starts a job in front
    // Standard input is /dev/null, so the server never reads from the test's terminal.
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    apply(launch, errors);
    execl(CHATDEMO_PATH, "chatdemo", static_cast<char *>(nullptr));
    // Reached only when exec fails; _exit skips the test process's exit handlers inside the child.
    _exit(127);
  }
  ::close(output);
  if (errors >= 0) ::close(errors);
  // A file console has no collector; trace() rereads the file each time.
  if (console != Console::file) collector_ = std::thread(&ChatServer::collect, this);
  return "";
}

// The mutex is released before the blocking read, so trace() and waiters are not held up by it.
// While reading_ is false, nothing drains the pipe, so the server's writes eventually block.
void ChatServer::collect() {
  char chunk[65536];
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      grown_.wait(lock, [&] { return reading_; });
    }
    const ssize_t n = read(console_fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    std::lock_guard lock(mutex_);
    // A pipe reads 0 at its end; a terminal's controlling side fails (EIO) once every follower
    // descriptor is closed.
    if (n <= 0) {  // the server is gone and the terminal or pipe closed
      ended_ = true;
      grown_.notify_all();
      return;
    }
    trace_.append(chunk, static_cast<size_t>(n));
    grown_.notify_all();
  }
}

// While the child runs, waitpid with WNOHANG returns 0; once it has ended, this call reaps it.
bool ChatServer::alive() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

// For terminal and pipe consoles it first waits for the collector to see the end, so the whole
// trace is gathered. It returns -1 on timeout or when a signal ended the server. Setting pid_ to
// -1 keeps the destructor from killing a reaped pid.
int ChatServer::exit_status() {
  if (console_ != Console::file) {
    std::unique_lock lock(mutex_);
    if (!grown_.wait_for(lock, kPatience, [&] { return ended_; })) return -1;
  }
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls every 10 ms up to kPatience and returns the raw wait status, so callers can check
// WIFSIGNALED and WTERMSIG.
int ChatServer::end_by(int signal) {
  if (kill(pid_, signal) != 0) return -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  pid_t ended;
  while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  if (ended != pid_) return -1;  // still running: the destructor kills it
  pid_ = -1;
  std::unique_lock lock(mutex_);
  grown_.wait_for(lock, kPatience, [&] { return ended_ || console_ == Console::file; });
  return status;
}

// WUNTRACED makes waitpid report the stop, so this returns only once the server is actually
// stopped.
bool ChatServer::pause() {
  int status = 0;
  return kill(pid_, SIGSTOP) == 0 && waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
}

bool ChatServer::resume() { return kill(pid_, SIGCONT) == 0; }

// The line reads like "VmRSS:   1234 kB"; stol skips the blanks and stops at the space. It returns
// -1 when no such line is read.
long ChatServer::resident_kib() {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The flags field in fdinfo is written in octal, hence base 8.
int ChatServer::output_flags() {
  std::ifstream info("/proc/" + std::to_string(pid_) + "/fdinfo/1");
  for (std::string line; std::getline(info, line);)
    if (line.rfind("flags:", 0) == 0) return static_cast<int>(std::stol(line.substr(6), nullptr, 8));
  return -1;
}

namespace {

// Stops or restarts the output of the terminal whose controlling side is given, as Ctrl-S and Ctrl-Q do.
void terminal_flow(int controller, int action) {
  // The follower is opened by name with O_NOCTTY so the test never takes it as its controlling
  // terminal; tcflow on it stops or restarts its output.
  const int follower = open(ptsname(controller), O_RDWR | O_NOCTTY);
  if (follower < 0) return;
  tcflow(follower, action);
  ::close(follower);
}

}  // namespace

void ChatServer::hold_console() {
  // A terminal is held with flow control. A pipe is held by parking the collector after its
  // current read.
  if (console_ == Console::terminal) return terminal_flow(console_fd_, TCOOFF);
  std::lock_guard lock(mutex_);
  reading_ = false;
}

void ChatServer::release_console() {
  if (console_ == Console::terminal) return terminal_flow(console_fd_, TCOON);
  {
    std::lock_guard lock(mutex_);
    reading_ = true;
  }
  grown_.notify_all();
}

std::string ChatServer::errors() {
  std::ifstream file(errors_file_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Returns a copy taken under the lock, so the caller may read it while the collector keeps
// appending.
std::string ChatServer::trace() {
  if (console_ == Console::file) {
    std::ifstream file(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::lock_guard lock(mutex_);
  return trace_;
}

bool ChatServer::wait_for(const std::function<bool(const std::string &)> &holds, std::chrono::seconds patience) {
  // The predicate reads trace_ directly under the held lock; calling trace() here would lock
  // mutex_ a second time.
  if (console_ == Console::file) {  // nothing tells when a file grows: look again every few milliseconds
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      if (holds(trace())) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
  }
  std::unique_lock lock(mutex_);
  // An ended server stops the wait early, and the final holds check then decides the result.
  return grown_.wait_for(lock, patience, [&] { return holds(trace_) || ended_; }) && holds(trace_);
}

bool ChatServer::wait_for_count(const std::string &text, int times) {
  return wait_for([&](const std::string &trace) { return count_of(trace, text) >= times; });
}

// ---- the clients

std::string ChatClient::connect() {
  // On failure fd_ stays open and errno still holds connect's error, which connect_when_listening
  // reads.
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return std::string("socket: ") + strerror(errno);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(chat::kPort);
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0)
    return std::string("connect: ") + strerror(errno);
  return "";
}

std::string ChatClient::connect_when_listening(std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const std::string failed = connect();
    // Only a refused connection is retried, and the failed socket is closed first so each try uses
    // a fresh one.
    if (failed.empty() || errno != ECONNREFUSED || std::chrono::steady_clock::now() > deadline) return failed;
    close();
    std::this_thread::sleep_for(10ms);
  }
}

bool ChatClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a vanished peer into EPIPE instead of a SIGPIPE that would kill the test.
    // Partial sends loop until every byte is sent.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

namespace {

// Waits for the socket to turn readable; false when the patience runs out first.
bool readable(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    using std::chrono::milliseconds;
    // The remaining time is recomputed on each pass, so retries after EINTR never extend the
    // deadline.
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watch{fd, POLLIN, 0};
    const int n = poll(&watch, 1, static_cast<int>(left.count()));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

}  // namespace

// One deadline covers the whole frame, since TCP may split it across several recv calls; bytes of
// an incomplete frame are dropped.
std::optional<std::string> ChatClient::read_frame(std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::string frame(chat::kFrameSize, '\0');
  size_t have = 0;
  while (have < frame.size()) {
    if (!readable(fd_, deadline)) return std::nullopt;
    const ssize_t n = recv(fd_, frame.data() + have, frame.size() - have, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    have += static_cast<size_t>(n);
  }
  return frame;
}

bool ChatClient::sees_end(std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  char unread[65536];  // whatever still arrives before the end is passed over
  for (;;) {
    if (!readable(fd_, deadline)) return false;
    const ssize_t n = recv(fd_, unread, sizeof unread, 0);
    // A read of 0 is an orderly close, ECONNRESET a reset; both count as the end.
    if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

void ChatClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void ChatClient::reset() {
  // The first member turns lingering on, and the zero time makes close discard unsent data.
  const linger abort_now{1, 0};  // closing with a zero linger time sends RST
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort_now, sizeof abort_now);
  close();
}

// ---- the load streams

bool StreamReceipt::take(const std::string &frame) {
  auto fail = [&](const std::string &why) {
    failure = "client " + std::to_string(self) + ": " + why;
    return false;
  };
  // Length runs up to the first NUL, or the whole frame when there is none, because npos is never
  // the smaller.
  const size_t length = std::min(frame.find('\0'), frame.size());
  if (length == 0) return fail("an empty frame");
  if (frame != frame_of(std::string_view(frame).substr(0, length)))
    return fail("a frame whose tail is not the initial image");
  const int sender = sender_of(frame[0]);
  if (sender >= kStreamSenders || sender == self) return fail("a frame from sender " + std::to_string(sender));
  // The frame must continue exactly where the sender's previous frames ended. For example, after
  // 10 bytes from sender 2, a 4-byte frame must match stream bytes 10 to 13, and the position
  // becomes 14.
  uint64_t &position = received[sender];
  for (size_t k = 0; k < length; ++k)
    if (frame[k] != stream_byte(sender, position + k))
      return fail("bytes lost, repeated or mixed at " + std::to_string(position + k) + " of sender " +
                  std::to_string(sender));
  position += length;
  frame_lengths[sender].push_back(length);
  senders.push_back(sender);
  return true;
}
