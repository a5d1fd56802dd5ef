// chat_vs_ncat.cpp - two chat loads against chatdemo, `ncat --broker` and a yardstick relay, in one run.
//
// Nine clients; every message a client sends must reach the eight others, and a delivery is one message
// reaching one client. Two loads:
// - client-bound: all nine send 20000 messages of 1 to 160 bytes, one send each, and every arrival is
//   timed; the clients' own work sets the pace as much as the relay's;
// - relay-bound: one client sends 1024-byte messages in large writes to eight light readers, so the
//   relay's fan-out is what is measured.
// The yardstick (yardstick_relay.cpp) is chatdemo's protocol with nothing else: plain epoll, no trace.
// Every byte received is checked: it belongs to a stream of its sender's (chat_stream.hpp), at the next
// place of that stream, and 1024-byte frames hold one sender's bytes followed by nothing but NUL. The
// relays take turns, load by load, over kRounds rounds; the program prints each run, then per load the
// min/median/max of deliveries per second and of the relay's processor time per delivery, and the same
// of chatdemo's ratios to ncat and to the yardstick taken round by round. It asserts nothing. It runs in
// a private network namespace of its own (loopback only), so it needs root or user namespaces.
//
//     chat_vs_ncat build/programs/chatdemo/chatdemo build/bench/chatdemo/yardstick_relay
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "chat_stream.hpp"
#include "private_network.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 9;
constexpr int kRounds = 5;
constexpr size_t kFrame = 1024;       // chatdemo's relay frame
constexpr uint16_t kChatPort = 1234;  // fixed by chatdemo
static_assert(kClients <= kStreamSenders);

size_t small_message(int message) { return 1 + static_cast<size_t>(message) * 37 % 160; }
size_t full_message(int) { return kFrame; }

struct Load {
  const char *name;
  int senders;   // clients 0 to senders-1 send; every client reads what the others send
  int messages;  // per sender
  size_t (*length)(int message);
  bool timed;  // one send per message, and each arrival timed; else large writes, light readers
};

const Load kLoads[] = {
    {"client-bound: 9 clients each send 20000 messages of 1 to 160 bytes", 9, 20000, small_message, true},
    {"relay-bound: 1 client sends 100000 messages of 1024 bytes to 8 readers", 1, 100000, full_message, false},
};

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

struct Relay {
  const char *name;
  std::vector<std::string> argv;
  uint16_t port;
  bool framed;  // 1024-byte frames, or bytes as they come
};

pid_t launch(const std::vector<std::string> &argv) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int nothing = open("/dev/null", O_RDWR);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, fd);
  std::vector<char *> args;
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// A client connected to the relay, retrying while it is not listening yet; -1 after 30 s.
int connect_to(uint16_t port) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(port);
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  while (Clock::now() < deadline) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server) == 0) {
      const int on = 1;  // each message goes out when it is sent, for every relay alike
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      return fd;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// Whose stream each byte value belongs to; kClients or more for a value of none.
std::array<uint8_t, 256> make_owners() {
  std::array<uint8_t, 256> owners;
  for (int value = 0; value < 256; ++value) {
    const int owner = value == 0 ? kClients : sender_of(static_cast<char>(value));
    owners[value] = static_cast<uint8_t>(std::min(owner, kClients));
  }
  return owners;
}

// What every client of one load shares: where each message ends in its sender's stream (the same for
// every sender), each sender's whole stream made once, and the send time of each message.
struct Shared {
  explicit Shared(const Load &load) : load(load) {
    uint64_t end = 0;
    for (int m = 0; m < load.messages; ++m) ends.push_back(end += load.length(m));
    streams.assign(load.senders, std::string(end, '\0'));
    for (int s = 0; s < load.senders; ++s)
      for (uint64_t at = 0; at < end; ++at) streams[s][at] = stream_byte(s, at);
    if (load.timed) sent_at = std::vector<std::atomic<int64_t>>(static_cast<size_t>(load.senders) * load.messages);
  }
  const Load &load;
  std::vector<uint64_t> ends;
  std::vector<std::string> streams;
  const std::array<uint8_t, 256> owners = make_owners();
  std::vector<std::atomic<int64_t>> sent_at;  // a round's send times overwrite the last round's before they are read
};

void send_all(int fd, int sender, Shared &shared, std::string &failure) {
  const char *stream = shared.streams[sender].data();
  const uint64_t length = shared.ends.back();
  constexpr uint64_t kWrite = 65536;
  uint64_t position = 0;
  for (int m = 0; position < length; ++m) {
    uint64_t end = std::min(position + kWrite, length);
    if (shared.load.timed) {
      shared.sent_at[sender * shared.load.messages + m].store(now_ns(), std::memory_order_release);
      end = shared.ends[m];
    }
    while (position < end) {
      const ssize_t n = send(fd, stream + position, end - position, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure = "sender " + std::to_string(sender) + ": " + std::strerror(errno);
        return;
      }
      position += static_cast<uint64_t>(n);
    }
  }
}

// One receiver: follows each sender's stream and, in a timed load, times each message it completes.
struct Receipt {
  int self = 0;
  std::array<uint64_t, kClients> position{};
  std::array<int, kClients> next_message{};
  std::vector<int64_t> latencies;
  uint64_t frames = 0;
  std::string failure;

  // A run of bytes from one sender: the next piece of its stream, or a fault.
  bool take_run(const char *bytes, size_t size, int64_t arrived, Shared &shared) {
    const int sender = shared.owners[static_cast<unsigned char>(bytes[0])];
    if (sender >= shared.load.senders || sender == self) return fail("a byte of sender " + std::to_string(sender));
    uint64_t &at = position[sender];
    if (size > shared.ends.back() - at || std::memcmp(bytes, shared.streams[sender].data() + at, size) != 0)
      return fail("bytes lost, repeated or mixed after " + std::to_string(at) + " of sender " + std::to_string(sender));
    at += size;
    if (!shared.load.timed) return true;
    for (int &m = next_message[sender]; m < shared.load.messages && shared.ends[m] <= at; ++m)
      latencies.push_back(arrived - shared.sent_at[sender * shared.load.messages + m].load(std::memory_order_acquire));
    return true;
  }

  // Bytes as a broker passes them on: runs of one sender's bytes, one after the other.
  bool take(const char *bytes, size_t size, int64_t arrived, Shared &shared) {
    for (size_t start = 0, end = 0; start < size; start = end) {
      const uint8_t owner = shared.owners[static_cast<unsigned char>(bytes[start])];
      for (end = start + 1; end < size && shared.owners[static_cast<unsigned char>(bytes[end])] == owner;) ++end;
      if (!take_run(bytes + start, end - start, arrived, shared)) return false;
    }
    return true;
  }

  // One frame: one receive of one sender's bytes, then NUL bytes to the full 1024.
  bool take_frame(const char *frame, int64_t arrived, Shared &shared) {
    ++frames;
    static constexpr char kNothing[kFrame] = {};
    const auto *end = static_cast<const char *>(std::memchr(frame, '\0', kFrame));
    const size_t length = end == nullptr ? kFrame : static_cast<size_t>(end - frame);
    if (length == 0 || std::memcmp(frame + length, kNothing, kFrame - length) != 0)
      return fail("a frame that is not one message followed by NUL bytes");
    return take_run(frame, length, arrived, shared);  // a byte of another sender cannot match the stream
  }

  bool complete(const Shared &shared) const {
    for (int s = 0; s < shared.load.senders; ++s)
      if (s != self && position[s] != shared.ends.back()) return false;
    return true;
  }

  bool fail(const std::string &why) {
    failure = "receiver " + std::to_string(self) + ": " + why;
    return false;
  }
};

void receive_all(int fd, bool framed, Shared &shared, Receipt &receipt) {
  std::vector<char> buffer(1 << 18);
  size_t held = 0;  // bytes of an unfinished frame at the start of the buffer
  while (!receipt.complete(shared)) {
    pollfd watch{fd, POLLIN, 0};
    if (poll(&watch, 1, 10000) != 1) {
      receipt.fail("nothing for 10 s");
      return;
    }
    const ssize_t n = recv(fd, buffer.data() + held, buffer.size() - held, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      receipt.fail("the relay closed the connection");
      return;
    }
    const int64_t arrived = shared.load.timed ? now_ns() : 0;
    if (!framed) {
      if (!receipt.take(buffer.data(), static_cast<size_t>(n), arrived, shared)) return;
      continue;
    }
    held += static_cast<size_t>(n);
    size_t at = 0;
    for (; held - at >= kFrame; at += kFrame)
      if (!receipt.take_frame(buffer.data() + at, arrived, shared)) return;
    std::memmove(buffer.data(), buffer.data() + at, held - at);
    held -= at;
  }
}

struct Result {
  double seconds = 0;
  double server_cpu = 0;  // the relay's own processor time, which other work on the machine hardly sways
  uint64_t frames = 0;
  int64_t p50_ns = 0, p99_ns = 0;
  std::string failure;
};

Result measure(const Relay &relay, Shared &shared) {
  Result result;
  const pid_t server = launch(relay.argv);
  std::array<int, kClients> fds;
  for (int &fd : fds) fd = connect_to(relay.port);
  // Let the relay place every client before anything is sent to it (chatdemo takes them at its next wake-up).
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::array<Receipt, kClients> receipts;
  std::array<std::string, kClients> send_failures;
  std::vector<std::thread> receivers, senders;
  const auto start = Clock::now();
  if (std::find(fds.begin(), fds.end(), -1) == fds.end()) {
    for (int c = 0; c < kClients; ++c) {
      receipts[c].self = c;
      if (shared.load.timed)
        receipts[c].latencies.reserve(static_cast<size_t>(shared.load.messages) * shared.load.senders);
      receivers.emplace_back(receive_all, fds[c], relay.framed, std::ref(shared), std::ref(receipts[c]));
    }
    for (int c = 0; c < shared.load.senders; ++c)
      senders.emplace_back(send_all, fds[c], c, std::ref(shared), std::ref(send_failures[c]));
  } else {
    result.failure = "could not connect";
  }
  for (std::thread &receiver : receivers) receiver.join();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (int fd : fds) shutdown(fd, SHUT_RDWR);  // frees a sender stuck on a relay that stopped reading
  for (std::thread &sender : senders) sender.join();
  for (int fd : fds) close(fd);
  kill(server, SIGKILL);
  rusage used{};
  wait4(server, nullptr, 0, &used);
  result.server_cpu = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                      static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;

  std::vector<int64_t> latencies;
  for (int c = 0; c < kClients; ++c) {
    if (result.failure.empty() && !receipts[c].failure.empty()) result.failure = receipts[c].failure;
    if (result.failure.empty() && !send_failures[c].empty()) result.failure = send_failures[c];
    result.frames += receipts[c].frames;
    latencies.insert(latencies.end(), receipts[c].latencies.begin(), receipts[c].latencies.end());
  }
  auto percentile = [&](double p) {
    if (latencies.empty()) return int64_t{0};
    const auto at = latencies.begin() + static_cast<ptrdiff_t>(p * static_cast<double>(latencies.size() - 1));
    std::nth_element(latencies.begin(), at, latencies.end());
    return *at;
  };
  result.p50_ns = percentile(0.50);
  result.p99_ns = percentile(0.99);
  return result;
}

// The least, middle and largest of a series, as the summary prints them.
std::string spread(std::vector<double> values, const char *format) {
  std::sort(values.begin(), values.end());
  char text[128];
  std::snprintf(text, sizeof text, format, values.front(), values[values.size() / 2], values.back());
  return text;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <path to chatdemo> <path to yardstick_relay>\n", argv[0]);
    return 2;
  }
  const std::string why = enter_private_network();
  if (!why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  const Relay relays[] = {
      {"chatdemo", {argv[1]}, kChatPort, true},
      {"ncat --broker", {"ncat", "--broker", "--listen", "127.0.0.1", "1235"}, 1235, false},
      {"yardstick", {argv[2], "1236"}, 1236, true},
  };
  constexpr int kRelays = std::size(relays);
  constexpr int kLoadCount = std::size(kLoads);
  std::vector<Shared> shared;
  for (const Load &load : kLoads) shared.emplace_back(load);
  std::printf("%d clients on loopback, every byte checked; %d rounds, the relays taking turns, load by load\n",
              kClients, kRounds);
  // rate[load][relay][round] in deliveries per second, cpu[...] in relay microseconds per delivery.
  std::vector<double> rate[kLoadCount][kRelays], cpu[kLoadCount][kRelays];
  for (int round = 1; round <= kRounds; ++round) {
    for (int l = 0; l < kLoadCount; ++l) {
      const Load &load = kLoads[l];
      const double deliveries = double{1} * load.senders * load.messages * (kClients - 1);
      for (int r = 0; r < kRelays; ++r) {
        const Result result = measure(relays[r], shared[l]);
        const bool ok = result.failure.empty();
        rate[l][r].push_back(ok ? deliveries / result.seconds : 0);
        cpu[l][r].push_back(ok ? result.server_cpu * 1e6 / deliveries : 0);
        std::printf("round %d  %-13s %-14s %10.0f deliveries/s  relay cpu %6.3f us/delivery (%.2f s, cpu %.2f s", round,
                    l == 0 ? "client-bound" : "relay-bound", relays[r].name, rate[l][r].back(), cpu[l][r].back(),
                    result.seconds, result.server_cpu);
        if (load.timed) std::printf(", p50 %.2f ms, p99 %.2f ms", result.p50_ns / 1e6, result.p99_ns / 1e6);
        if (relays[r].framed) std::printf(", %.0f frames/s", static_cast<double>(result.frames) / result.seconds);
        std::printf(")%s%s\n", ok ? "" : "  FAILED: ", result.failure.c_str());
        std::fflush(stdout);
      }
    }
  }
  for (int l = 0; l < kLoadCount; ++l) {
    std::printf("\n%s (%.0f deliveries a run)\n", kLoads[l].name,
                double{1} * kLoads[l].senders * kLoads[l].messages * (kClients - 1));
    std::printf("  %-16s %-32s %s\n", "", "deliveries/s min / median / max",
                "relay cpu us/delivery min / median / max");
    for (int r = 0; r < kRelays; ++r)
      std::printf("  %-16s %-32s %s\n", relays[r].name, spread(rate[l][r], "%.0f / %.0f / %.0f").c_str(),
                  spread(cpu[l][r], "%.3f / %.3f / %.3f").c_str());
    for (int r = 1; r < kRelays; ++r) {
      std::vector<double> rate_ratio, cpu_ratio;
      for (int round = 0; round < kRounds; ++round) {
        rate_ratio.push_back(rate[l][0][round] / rate[l][r][round]);
        cpu_ratio.push_back(cpu[l][0][round] / cpu[l][r][round]);
      }
      std::printf("  chatdemo / %-13s deliveries/s %s   cpu per delivery %s   (per round, min / median / max)\n",
                  relays[r].name, spread(rate_ratio, "%.2f / %.2f / %.2f").c_str(),
                  spread(cpu_ratio, "%.2f / %.2f / %.2f").c_str());
    }
  }
  return 0;
}
