// chat_client.cpp - a terminal client for chatdemo through the net module: typed lines go to the other clients,
// and their lines are shown as they come. Ctrl-D ends it (Ctrl-Z, then Enter, on Windows).
#include <arscii/arscii.h>
#include <arscii/console.hpp>
#include <arscii/net.hpp>

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

// net_resolve_host takes its host as plain bytes and its port in host order, not letter code: the record keeps
// both in network order.
constexpr const char *kHost = "127.0.0.1";
constexpr uint16_t kPort = 1234;
constexpr int kFrame = 1024;  // chatdemo relays every line as a frame of 1024 bytes, NUL after the text

constexpr auto kJoined = arscii::encode(u8"متصل بالخادم: اكتب سطرا ثم اضغط الإدخال\n");
constexpr auto kCannot = arscii::encode(u8"تعذر الاتصال بالخادم: ");
constexpr auto kOther = arscii::encode(u8"> ");
constexpr auto kClosed = arscii::encode(u8"أغلق الخادم الاتصال\n");

// Typed lines come from a thread of their own: reading waits for a whole line, while the server's lines must
// be shown as they come (and a console cannot be waited on together with a socket on every system).
struct Typed {
  std::mutex lock;
  std::deque<std::string> lines;
  bool ended = false;  // the end of input: no line comes after those kept
};

void read_typed(Typed &typed) {
  for (bool more = true; more;) {
    char line[kFrame];
    more = console_read(line, sizeof line) != nullptr;
    const std::lock_guard<std::mutex> hold(typed.lock);
    if (more) typed.lines.emplace_back(line);
    typed.ended = !more;
  }
}

}  // namespace

int main() {
  NetAddress address{};
  TcpSocket server = nullptr;
  if (net_init() != 0 || net_resolve_host(&address, kHost, kPort) != 0 ||
      (server = net_tcp_open(&address)) == nullptr) {
    console_print(kCannot);
    console_print_raw(net_error_text());
    console_print("\n");
    return 1;
  }
  static Typed typed;  // the reader may still wait for a line when the server closes: it is never joined
  std::thread(read_typed, std::ref(typed)).detach();
  SocketSet set = net_alloc_socket_set(1);
  net_add_socket(set, server);
  console_print(kJoined);
  std::fflush(stdout);

  char frame[kFrame + 1] = {};
  int held = 0;  // bytes of the frame arrived so far: a frame may come in pieces
  for (bool open = true; open;) {
    if (net_check_sockets(set, 50) > 0 && net_socket_ready(server)) {
      const int32_t got = net_tcp_recv(server, frame + held, kFrame - held);
      if (got <= 0) {
        console_print(kClosed);
        break;
      }
      held += got;
      if (held == kFrame) {  // the others' lines are bytes as they typed them: shown raw
        console_print(kOther);
        console_print_raw(frame);
        console_print("\n");
        std::fflush(stdout);
        held = 0;
      }
    }
    std::deque<std::string> lines;
    bool ended;
    {
      const std::lock_guard<std::mutex> hold(typed.lock);
      lines.swap(typed.lines);
      ended = typed.ended;
    }
    for (const std::string &line : lines) {
      const auto length = static_cast<int32_t>(line.size());
      open = open && (length == 0 || net_tcp_send(server, line.data(), length) == length);
    }
    open = open && !ended;
  }
  net_del_socket(set, server);
  net_free_socket_set(set);
  net_tcp_close(server);
  net_quit();
  return 0;
}
