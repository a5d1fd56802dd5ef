// net_posix_test.cpp - what only POSIX has of the net tests: descriptor numbers and their limit, SIGPIPE, a
// network namespace of the process's own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "arscii/net.hpp"
#include "arscii/net_descriptor.hpp"
#include "net_fixture.hpp"
#include "private_network.hpp"

std::string enter_test_network() { return enter_private_network(); }

namespace {

TEST_F(Net, SetsAndTheWaitWatchDescriptorsPastWhatSelectCould) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  // Descriptors taken up to FD_SETSIZE, so the next socket's number lies beyond what select watches.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_cur < FD_SETSIZE + 16) {
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, FD_SETSIZE + 16);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  }
  std::vector<int> fillers;
  for (int fd = open("/dev/null", O_RDONLY); fd >= 0; fd = open("/dev/null", O_RDONLY)) {
    fillers.push_back(fd);
    if (fd >= FD_SETSIZE - 1) break;
  }
  ASSERT_GE(fillers.back(), FD_SETSIZE - 1);
  NetAddress server;
  ASSERT_EQ(net_resolve_host(&server, "127.0.0.1", kPort), 0);
  client_ = net_tcp_open(&server);
  ASSERT_NE(client_, nullptr) << net_error_text();
  for (int fd : fillers) close(fd);

  EXPECT_EQ(net_add_socket(set_, client_), 2) << net_error_text();
  ASSERT_EQ(net_check_sockets(set_, 10000), 1) << "the listener: a connection waits";
  accepted_ = net_tcp_accept(listener_);
  ASSERT_NE(accepted_, nullptr);
  EXPECT_EQ(net_add_socket(set_, accepted_), 3);

  ASSERT_EQ(net_tcp_send(accepted_, "far", 3), 3);
  ASSERT_EQ(net_check_sockets(set_, 10000), 1);
  EXPECT_TRUE(net_socket_ready(client_));
  EXPECT_FALSE(net_socket_ready(listener_));
  TcpSocket far[] = {client_};
  const uint8_t data[] = {kNetWantData};
  ASSERT_EQ(net_wait_sockets(far, data, 1, 10000), 1);
  EXPECT_TRUE(net_socket_ready(client_));
}

TEST_F(Net, LongerListenQueueHoldsEveryConnectionUntilItIsAccepted) {
  ASSERT_NO_FATAL_FAILURE(listen(1));
  constexpr int kWaiting = 40;  // far beyond the library's queue of 5
  ASSERT_EQ(net_tcp_listen_queue(listener_, 64), 0) << net_error_text();

  // Nobody accepts while they connect: each handshake completes only if the queue has room for it.
  std::vector<int> clients;
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(kPort);
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < kWaiting; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    clients.push_back(fd);
    const int result = ::connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server);
    ASSERT_TRUE(result == 0 || errno == EINPROGRESS) << std::strerror(errno);
  }
  for (int fd : clients) {
    pollfd watch{fd, POLLOUT, 0};
    ASSERT_EQ(poll(&watch, 1, 10000), 1) << "a connection left waiting outside a full queue";
    int error = 0;
    socklen_t size = sizeof error;
    ASSERT_EQ(getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size), 0);
    ASSERT_EQ(error, 0) << std::strerror(error);
  }
  int accepted = 0;
  while (TcpSocket socket = net_tcp_accept(listener_)) {
    ++accepted;
    net_tcp_close(socket);
  }
  EXPECT_EQ(accepted, kWaiting);
  for (int fd : clients) close(fd);
}

TEST_F(Net, WaitPassesOverNullSocketsHoweverManyTheDescriptorLimitAllows) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  ASSERT_NO_FATAL_FAILURE(connect());
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  limit.rlim_cur = 64;  // far more than this process holds, far fewer than the entries
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  std::vector<TcpSocket> sockets(2000, nullptr);
  sockets[1500] = accepted_;
  const std::vector<uint8_t> wants(sockets.size(), kNetWantData);
  ASSERT_EQ(net_tcp_send(client_, "x", 1), 1);
  EXPECT_EQ(net_wait_sockets(sockets.data(), wants.data(), 2000, 10000), 1) << net_error_text();
  EXPECT_TRUE(net_socket_ready(accepted_));
}

// ---- no signal, whether or not the library was started

class NetUnstarted : public Net {
 protected:
  void SetUp() override {
    const std::string why = enter_test_network();
    ASSERT_TRUE(why.empty()) << why;
    signal(SIGPIPE, SIG_DFL);  // as a program starts, whatever its parent set aside
  }

  // Sends to a connection whose peer has gone until the system says so; a SIGPIPE would end the test.
  void send_to_a_peer_gone() {
    ASSERT_NO_FATAL_FAILURE(listen(2));
    ASSERT_NO_FATAL_FAILURE(connect());
    net_tcp_close(client_);
    client_ = nullptr;
    int32_t sent = 1;
    for (int round = 0; round < 1000 && sent == 1; ++round) {
      sent = net_tcp_send(accepted_, "x", 1);
      if (sent == 1) usleep(1000);
    }
    EXPECT_LT(sent, 1);
    EXPECT_STRNE(net_error_text(), "");
  }
};

TEST_F(NetUnstarted, SendToAPeerGoneBeforeNetInitRaisesNoSignal) { send_to_a_peer_gone(); }

TEST_F(NetUnstarted, SendToAPeerGoneAfterNetQuitRaisesNoSignal) {
  ASSERT_EQ(net_init(), 0) << net_error_text();
  net_quit();
  send_to_a_peer_gone();
}

}  // namespace
