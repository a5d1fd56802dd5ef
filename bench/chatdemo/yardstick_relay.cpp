// yardstick_relay.cpp - the chat benchmark's yardstick: chatdemo's relay with nothing else. Each piece of
// up to 1024 bytes a client sends goes to every other client as a 1024-byte frame, NUL-padded; up to 16
// pieces are taken from a client per wake-up, then every client is sent its backlog in one call. Plain
// epoll, no slots, no trace, no bounds: the least a relay of this protocol can cost.
//
//     yardstick_relay <port>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kFrame = 1024;
constexpr int kFramesPerWakeUp = 16;

struct Client {
  int fd = -1;
  std::string out;  // frames not yet taken by the connection
  bool watching_room = false;
};

std::vector<Client> clients;
int poller = -1;

void watch(Client &client, bool room) {
  epoll_event event{};
  event.events = room ? EPOLLIN | EPOLLOUT : EPOLLIN;
  event.data.fd = client.fd;
  epoll_ctl(poller, EPOLL_CTL_MOD, client.fd, &event);
  client.watching_room = room;
}

Client *client_of(int fd) {
  for (Client &client : clients)
    if (client.fd == fd) return &client;
  return nullptr;
}

void drop(Client &client) {
  close(client.fd);
  client.fd = -1;
  client.out.clear();
}

// Takes up to kFramesPerWakeUp pieces from the client, each queued for every other client as a frame.
void read_from(Client &sender) {
  char frame[kFrame];
  for (int taken = 0; taken < kFramesPerWakeUp; ++taken) {
    const ssize_t n = recv(sender.fd, frame, kFrame, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) return drop(sender);
    std::memset(frame + n, 0, kFrame - static_cast<size_t>(n));
    for (Client &other : clients)
      if (other.fd >= 0 && &other != &sender) other.out.append(frame, kFrame);
    if (static_cast<size_t>(n) < kFrame) return;
  }
}

void send_backlog(Client &client) {
  if (client.fd < 0 || client.out.empty()) return;
  const ssize_t n = send(client.fd, client.out.data(), client.out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (n < 0 && errno != EAGAIN && errno != EINTR) return drop(client);
  if (n > 0) client.out.erase(0, static_cast<size_t>(n));
  if (client.watching_room != !client.out.empty()) watch(client, !client.out.empty());
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  const int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::atoi(argv[1])));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener, 64) != 0)
    return 1;
  poller = epoll_create1(0);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = listener;
  epoll_ctl(poller, EPOLL_CTL_ADD, listener, &event);
  epoll_event ready[64];
  for (;;) {
    const int count = epoll_wait(poller, ready, 64, -1);
    for (int i = 0; i < count; ++i) {
      if (ready[i].data.fd == listener) {
        for (int fd; (fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
          clients.push_back(Client{fd, {}, false});
          epoll_event joined{};
          joined.events = EPOLLIN;
          joined.data.fd = fd;
          epoll_ctl(poller, EPOLL_CTL_ADD, fd, &joined);
        }
      } else if (Client *client = client_of(ready[i].data.fd);
                 client && (ready[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) {
        read_from(*client);
      }
    }
    for (Client &client : clients) send_backlog(client);
  }
}
