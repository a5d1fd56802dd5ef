// net_fixture.hpp - what the net tests share: a listener on the tests' fixed port, a client connected to it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "arscii/net.hpp"

// Where the fixed port is opened: on Linux a network namespace of the process's own (net_posix_test.cpp), on
// Windows the machine's own loopback (net_windows_test.cpp), where the cases run one at a time. "" on success,
// otherwise why it was not possible.
std::string enter_test_network();

inline constexpr uint16_t kPort = 1234;

inline std::array<unsigned char, 4> host_bytes(const NetAddress &address) {
  std::array<unsigned char, 4> bytes;
  std::memcpy(bytes.data(), &address.host, 4);
  return bytes;
}

class Net : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = enter_test_network();
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_EQ(net_init(), 0) << net_error_text();
  }
  void TearDown() override {
    for (TcpSocket socket : {client_, accepted_, listener_}) net_tcp_close(socket);
    net_free_socket_set(set_);
    net_quit();
  }

  // A listening socket on every local address, and a set of the given capacity holding it.
  void listen(int32_t capacity) {
    NetAddress any;
    ASSERT_EQ(net_resolve_host(&any, nullptr, kPort), 0);
    listener_ = net_tcp_open(&any);
    ASSERT_NE(listener_, nullptr) << net_error_text();
    set_ = net_alloc_socket_set(capacity);
    ASSERT_NE(set_, nullptr);
    ASSERT_EQ(net_add_socket(set_, listener_), 1);
  }

  // A client connected to the listener, and the listener's end of it.
  void connect() {
    NetAddress server;
    ASSERT_EQ(net_resolve_host(&server, "127.0.0.1", kPort), 0);
    client_ = net_tcp_open(&server);
    ASSERT_NE(client_, nullptr) << net_error_text();
    ASSERT_EQ(net_check_sockets(set_, 10000), 1);
    ASSERT_TRUE(net_socket_ready(listener_));
    accepted_ = net_tcp_accept(listener_);
    ASSERT_NE(accepted_, nullptr) << net_error_text();
  }

  TcpSocket listener_ = nullptr, client_ = nullptr, accepted_ = nullptr;
  SocketSet set_ = nullptr;
};
