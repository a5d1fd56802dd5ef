// chat_harness.cpp - starting chatdemo on a pseudo-terminal, collecting its trace, and its clients.
#include "chat_harness.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

std::string shown(const char *arscii) { return getArscii(arscii); }

std::string numbered(const char *label, long number) { return shown(label) + std::to_string(number) + "\n"; }

std::string frame_of(std::string_view message) {
  std::string frame(chat::kInitialImage.data(), chat::kFrameSize);
  frame.replace(0, message.size(), message);
  return frame;
}

int count_of(const std::string &trace, const std::string &text) {
  int count = 0;
  for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + text.size())) ++count;
  return count;
}

// ---- the server

ChatServer::~ChatServer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (collector_.joinable()) collector_.join();
  if (terminal_ >= 0) ::close(terminal_);
}

std::string ChatServer::start() {
  termios raw{};
  cfmakeraw(&raw);  // the trace's bytes exactly, no newline translation
  int follower = -1;
  if (openpty(&terminal_, &follower, nullptr, &raw, nullptr) != 0) return std::string("openpty: ") + strerror(errno);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) return std::string("fork: ") + strerror(errno);
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that died
    if (getppid() != parent) _exit(127);
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(follower, STDOUT_FILENO);
    execl(CHATDEMO_PATH, "chatdemo", static_cast<char *>(nullptr));
    _exit(127);
  }
  ::close(follower);
  collector_ = std::thread(&ChatServer::collect, this);
  return "";
}

void ChatServer::collect() {
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(terminal_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    std::lock_guard lock(mutex_);
    if (n <= 0) {  // the server is gone and the terminal closed
      ended_ = true;
      grown_.notify_all();
      return;
    }
    trace_.append(chunk, static_cast<size_t>(n));
    grown_.notify_all();
  }
}

bool ChatServer::alive() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

int ChatServer::exit_status() {
  {
    std::unique_lock lock(mutex_);
    if (!grown_.wait_for(lock, kPatience, [&] { return ended_; })) return -1;
  }
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long ChatServer::resident_kib() {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

std::string ChatServer::trace() {
  std::lock_guard lock(mutex_);
  return trace_;
}

bool ChatServer::wait_for(const std::function<bool(const std::string &)> &holds, std::chrono::seconds patience) {
  std::unique_lock lock(mutex_);
  return grown_.wait_for(lock, patience, [&] { return holds(trace_) || ended_; }) && holds(trace_);
}

bool ChatServer::wait_for_count(const std::string &text, int times) {
  return wait_for([&](const std::string &trace) { return count_of(trace, text) >= times; });
}

// ---- the clients

std::string ChatClient::connect() {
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

bool ChatClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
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
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watch{fd, POLLIN, 0};
    const int n = poll(&watch, 1, static_cast<int>(left.count()));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

}  // namespace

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
  char byte;
  for (;;) {
    if (!readable(fd_, deadline)) return false;
    const ssize_t n = recv(fd_, &byte, 1, 0);
    if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

void ChatClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void ChatClient::reset() {
  const linger abort_now{1, 0};  // closing with a zero linger time sends RST
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort_now, sizeof abort_now);
  close();
}
