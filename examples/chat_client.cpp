// chat_client.cpp - a terminal client for chatdemo through the net module: typed lines go to the other clients,
// and their lines are shown as they come. Ctrl-D ends it.
#include <arscii/arscii.h>
#include <arscii/console.hpp>
#include <arscii/net.hpp>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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

bool typed(int wait_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, wait_ms) > 0;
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
  // Typed lines are read only when poll says they are there: the C library must keep none of them in its
  // buffer, where poll cannot see them, so lines pasted or typed ahead go out at once, not at the next one.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  SocketSet set = net_alloc_socket_set(1);
  net_add_socket(set, server);
  console_print(kJoined);
  std::fflush(stdout);

  char frame[kFrame + 1] = {};
  int held = 0;  // bytes of the frame arrived so far: a frame may come in pieces
  for (bool open = true; open;) {
    if (net_check_sockets(set, 0) > 0 && net_socket_ready(server)) {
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
    if (!typed(50)) continue;
    char line[kFrame];
    if (console_read(line, sizeof line) == nullptr) break;  // end of input
    const int32_t length = static_cast<int32_t>(std::strlen(line));
    open = length == 0 || net_tcp_send(server, line, length) == length;
  }
  net_del_socket(set, server);
  net_free_socket_set(set);
  net_tcp_close(server);
  net_quit();
  return 0;
}
