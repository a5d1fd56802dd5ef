// net_test.cpp - the net module against real sockets on loopback, on Linux and on Windows alike.
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "arscii/net.hpp"
#include "arscii/net_descriptor.hpp"
#include "net_fixture.hpp"
#include "platform.hpp"

namespace {

using testing_support::on_system;

// With no host name the address is every local address, host 0. The port is stored in network
// order, so 1234 (0x04D2) sits in memory as 0x04 then 0xD2, whatever the machine's own byte order.
TEST_F(Net, ResolvesAddressesInNetworkByteOrder) {
  NetAddress any;
  ASSERT_EQ(net_resolve_host(&any, nullptr, kPort), 0);
  EXPECT_EQ(any.host, 0u);
  unsigned char port[2];
  std::memcpy(port, &any.port, 2);
  EXPECT_EQ(port[0], 0x04);
  EXPECT_EQ(port[1], 0xD2);

  NetAddress loopback;
  ASSERT_EQ(net_resolve_host(&loopback, "127.0.0.1", 80), 0);
  // The host is in network order too, so its memory bytes read in dotted order.
  EXPECT_EQ(host_bytes(loopback), (std::array<unsigned char, 4>{127, 0, 0, 1}));
  const char *name = net_resolve_ip(&loopback);
  ASSERT_NE(name, nullptr);
  EXPECT_STRNE(name, "");

  NetAddress nowhere;
  // A name under .invalid never resolves, so the call fails with -1.
  EXPECT_EQ(net_resolve_host(&nowhere, "no-such-host.invalid", kPort), -1);
}

TEST_F(Net, FailedResolveSaysWhyAndLeavesAnAddressNoSocketOpensOn) {
  // Neither a failed resolve nor the address that reads as all ones may give a socket: the library
  // would listen on every interface for host 0xFFFFFFFF.
  for (const char *host : {"no-such-host.invalid", "255.255.255.255", "4294967295"}) {
    // An impossible capacity first sets an unrelated error text. The later comparison then shows
    // that a failed resolve wrote its own text, naming the host.
    EXPECT_EQ(net_alloc_socket_set(-1), nullptr);  // an older, unrelated error text
    const std::string older = net_error_text();
    NetAddress address{0, 0};
    if (net_resolve_host(&address, host, kPort) != 0) {
      EXPECT_NE(std::string(net_error_text()).find(host), std::string::npos)
          << "another failure's text: " << net_error_text();
      EXPECT_NE(net_error_text(), older);
    }
    // Whether it failed or read an all-ones address, resolving leaves host 0xFFFFFFFF.
    // "4294967295" is that same value written as one decimal number.
    EXPECT_EQ(address.host, 0xFFFFFFFFu) << host;
    TcpSocket opened = net_tcp_open(&address);
    EXPECT_EQ(opened, nullptr) << host;
    EXPECT_STRNE(net_error_text(), "");
    NetAddress loopback;
    ASSERT_EQ(net_resolve_host(&loopback, "127.0.0.1", kPort), 0);
    // If opening the all-ones address had left a listener on kPort, this connection would succeed,
    // so it must fail.
    TcpSocket probe = net_tcp_open(&loopback);
    EXPECT_EQ(probe, nullptr) << "something listens on port " << kPort << " after " << host;
    net_tcp_close(probe);
    net_tcp_close(opened);
  }
}

// The library names the step that failed, and the system its reason, in its own words. On Windows the
// library's closing of the failed socket clears Winsock's error before the module can read it: the step alone.
TEST_F(Net, SecondListenerOnThePortIsRefusedWithTheSystemsReason) {
  ASSERT_NO_FATAL_FAILURE(listen(1));
  NetAddress any;
  ASSERT_EQ(net_resolve_host(&any, nullptr, kPort), 0);
  EXPECT_EQ(net_tcp_open(&any), nullptr);
  // on_system chooses between the two texts by platform. The longer one is the failed step, a
  // colon and the system's own reason.
  const char *text = on_system("Couldn't bind to local port: Address already in use", "Couldn't bind to local port");
  EXPECT_EQ(std::string(net_error_text()), text);
}

TEST_F(Net, ConnectionCarriesBytesUntilThePeerCloses) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  // A listening socket has no peer, so its peer address is null.
  EXPECT_EQ(net_tcp_peer_address(listener_), nullptr);
  ASSERT_NO_FATAL_FAILURE(connect());
  const NetAddress *peer = net_tcp_peer_address(accepted_);
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(host_bytes(*peer), (std::array<unsigned char, 4>{127, 0, 0, 1}));

  // The set now holds the listener and the accepted side, and 2 is its size after the add. The
  // client is in no set.
  ASSERT_EQ(net_add_socket(set_, accepted_), 2);
  EXPECT_EQ(net_tcp_send(client_, "hello", 5), 5);
  ASSERT_EQ(net_check_sockets(set_, 10000), 1);
  EXPECT_TRUE(net_socket_ready(accepted_));
  EXPECT_FALSE(net_socket_ready(client_)) << "a socket in no set never turns ready";
  char buffer[16] = "untouched";
  // A negative length is refused with -1 before any byte is read, so the buffer keeps its text. A
  // send of -1 bytes is refused the same way.
  EXPECT_EQ(net_tcp_recv(accepted_, buffer, -5), -1) << "a negative length must not reach the library";
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(net_tcp_send(client_, buffer, -1), -1);
  ASSERT_EQ(net_tcp_recv(accepted_, buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");

  net_tcp_close(client_);
  client_ = nullptr;
  // The peer's close makes the accepted side readable, and the read then gives 0 or less for the
  // end of the connection.
  ASSERT_EQ(net_check_sockets(set_, 10000), 1);
  EXPECT_LE(net_tcp_recv(accepted_, buffer, sizeof buffer), 0);
}

TEST_F(Net, CheckWithNothingWaitingTimesOut) {
  ASSERT_NO_FATAL_FAILURE(listen(1));
  // Nothing connects, so a 10 ms check returns 0 and leaves the listener unmarked. A negative
  // time-out returns at once rather than waiting.
  EXPECT_EQ(net_check_sockets(set_, 10), 0);
  EXPECT_FALSE(net_socket_ready(listener_));
  EXPECT_EQ(net_check_sockets(set_, -1), 0) << "a negative time-out polls";
}

TEST_F(Net, SetHoldsAtMostItsCapacity) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  ASSERT_NO_FATAL_FAILURE(connect());
  // With capacity 2 and the listener already in, the accepted side fills the set and the client is
  // refused. Each result is the set's size after the call: 2, -1, then 1 after a removal, and 2
  // again.
  EXPECT_EQ(net_add_socket(set_, accepted_), 2);
  EXPECT_EQ(net_add_socket(set_, client_), -1);
  EXPECT_EQ(net_del_socket(set_, client_), -1) << "the refused socket must not have entered the set";
  EXPECT_EQ(net_del_socket(set_, accepted_), 1);
  EXPECT_EQ(net_add_socket(set_, client_), 2);
}

TEST_F(Net, BadArgumentsAreRefusedWithAnErrorText) {
  char buffer[4];
  // Each call given a null handle, a null set or a negative capacity refuses with -1, null or
  // false. Close and free take null and do nothing.
  EXPECT_FALSE(net_socket_ready(nullptr));
  EXPECT_EQ(net_resolve_host(nullptr, nullptr, kPort), -1);
  EXPECT_EQ(net_resolve_ip(nullptr), nullptr);
  EXPECT_EQ(net_tcp_open(nullptr), nullptr);
  EXPECT_EQ(net_tcp_accept(nullptr), nullptr);
  EXPECT_EQ(net_tcp_peer_address(nullptr), nullptr);
  EXPECT_EQ(net_tcp_send(nullptr, buffer, 1), -1);
  EXPECT_EQ(net_tcp_recv(nullptr, buffer, 1), -1);
  EXPECT_EQ(net_add_socket(nullptr, nullptr), -1);
  EXPECT_EQ(net_del_socket(nullptr, nullptr), -1);
  EXPECT_EQ(net_check_sockets(nullptr, 0), -1);
  EXPECT_EQ(net_alloc_socket_set(-1), nullptr);
  net_tcp_close(nullptr);
  net_free_socket_set(nullptr);
  EXPECT_STRNE(net_error_text(), "");
}

TEST_F(Net, SendNowTakesWhatTheConnectionHoldsAndNeverWaits) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  ASSERT_NO_FATAL_FAILURE(connect());
  // The client never reads: the accepted side fills both kernel buffers, then is turned away with 0.
  const std::vector<char> chunk(65536, 'x');
  long taken = 0;
  int32_t last = 0;
  // Each round offers 64 KiB without waiting. A return of 0 means the connection takes nothing
  // more, and the 10000 rounds bound the loop.
  for (int round = 0; round < 10000 && (last = net_tcp_send_now(accepted_, chunk.data(), 65536)) > 0; ++round)
    taken += last;
  ASSERT_EQ(last, 0) << "a full connection takes nothing more, at once";
  EXPECT_GT(taken, 65536);

  // What was taken arrives, in order; once the reader made room, the connection takes bytes again.
  std::vector<char> received(static_cast<size_t>(taken));
  long have = 0;
  while (have < taken) {
    // This reads until every taken byte has arrived; a read that gives no byte stops the test.
    const int32_t n = net_tcp_recv(client_, received.data() + have, static_cast<int32_t>(taken - have));
    ASSERT_GT(n, 0);
    have += n;
  }
  EXPECT_EQ(std::string(received.begin(), received.end()), std::string(static_cast<size_t>(taken), 'x'));
  EXPECT_EQ(net_tcp_send_now(accepted_, "tail", 4), 4);
  char tail[4];
  ASSERT_EQ(net_tcp_recv(client_, tail, 4), 4);
  EXPECT_EQ(std::string(tail, 4), "tail");

  // A peer that is gone makes the send fail, without a signal that would end the process.
  net_tcp_close(client_);
  client_ = nullptr;
  int32_t result = 0;
  // The first sends after the close may still be taken. The failure, -1, comes only once the
  // closed end has answered, so the loop retries, 1 ms apart, for up to about a second.
  for (int round = 0; round < 1000 && result >= 0; ++round) {
    result = net_tcp_send_now(accepted_, "x", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(result, -1);
  EXPECT_STRNE(net_error_text(), "");
}

TEST_F(Net, SendNowAndListenQueueRefuseTheWrongKindOfSocket) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  ASSERT_NO_FATAL_FAILURE(connect());
  char byte = 'x';
  // Each wrong use returns -1: sending on a listener, a queue for a connected socket, a negative
  // queue length or size, or a null handle. Sending zero bytes returns 0.
  EXPECT_EQ(net_tcp_send_now(listener_, &byte, 1), -1) << "a listening socket has no connection to send on";
  EXPECT_EQ(net_tcp_listen_queue(accepted_, 64), -1) << "a connected socket has no queue";
  EXPECT_EQ(net_tcp_listen_queue(listener_, -1), -1);
  EXPECT_EQ(net_tcp_send_now(accepted_, &byte, -1), -1);
  EXPECT_EQ(net_tcp_send_now(nullptr, &byte, 1), -1);
  EXPECT_EQ(net_tcp_listen_queue(nullptr, 64), -1);
  EXPECT_EQ(net_tcp_send_now(accepted_, &byte, 0), 0);
}

TEST_F(Net, WaitEndsAtWhatIsAskedForAndMarksTheSocketsWithData) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  TcpSocket none[] = {listener_};
  const uint8_t data[] = {kNetWantData, kNetWantData, kNetWantData};
  // Before any client connects, a listener asked for data waits 20 ms, gives 0 and stays unmarked.
  EXPECT_EQ(net_wait_sockets(none, data, 1, 20), 0) << "nothing waits yet";
  EXPECT_FALSE(net_socket_ready(listener_));
  ASSERT_NO_FATAL_FAILURE(connect());

  // The accepted side has room, but only counts when room is asked for; data counts only when asked for.
  TcpSocket both[] = {listener_, accepted_, nullptr};
  // Each entry pairs a socket with what it waits for: data, room, both or nothing. The null third
  // socket is passed over.
  const uint8_t room_for_accepted[] = {kNetWantData, kNetWantData | kNetWantRoom, 0};
  const uint8_t nothing_of_accepted[] = {kNetWantData, 0, 0};
  // connect already accepted the one connection, and the client has sent nothing, so waiting for
  // data alone finds nothing.
  EXPECT_EQ(net_wait_sockets(both, data, 3, 20), 0);
  // A fresh connection has room to send, so this wait ends with 1. It does not mark the accepted
  // side, whose mark means data.
  EXPECT_EQ(net_wait_sockets(both, room_for_accepted, 3, 10000), 1);
  EXPECT_FALSE(net_socket_ready(accepted_)) << "room is no data";
  EXPECT_EQ(net_tcp_send(client_, "x", 1), 1);
  EXPECT_EQ(net_wait_sockets(both, data, 3, 10000), 1);
  EXPECT_TRUE(net_socket_ready(accepted_)) << "the wait marks the socket with data, as a check would";
  EXPECT_FALSE(net_socket_ready(listener_));
  // Only the accepted socket holds data, and data is not asked of it, so the wait times out and
  // its mark is cleared.
  EXPECT_EQ(net_wait_sockets(both, nothing_of_accepted, 3, 20), 0) << "data not asked for";
  EXPECT_FALSE(net_socket_ready(accepted_)) << "every socket given is marked anew";

  // A full connection asked for room does not end the wait; a connection to accept does, and is marked.
  const std::vector<char> chunk(65536, 'x');
  while (net_tcp_send_now(accepted_, chunk.data(), 65536) > 0) continue;
  char byte;
  // This takes the byte the client sent, so the accepted side holds no unread data while only its
  // room is waited for.
  ASSERT_EQ(net_tcp_recv(accepted_, &byte, 1), 1);
  const uint8_t room_only[] = {kNetWantData, kNetWantRoom, 0};
  // The client reads nothing, so the accepted side's buffers stay full and no room appears within
  // 20 ms.
  EXPECT_EQ(net_wait_sockets(both, room_only, 3, 20), 0);
  NetAddress server;
  ASSERT_EQ(net_resolve_host(&server, "127.0.0.1", kPort), 0);
  TcpSocket another = net_tcp_open(&server);
  ASSERT_NE(another, nullptr);
  // A new client waiting to be accepted counts as data on the listener, which ends the wait and
  // marks it.
  EXPECT_EQ(net_wait_sockets(both, room_only, 3, 10000), 1);
  EXPECT_TRUE(net_socket_ready(listener_));
  net_tcp_close(another);

  EXPECT_EQ(net_wait_sockets(nullptr, data, 1, 0), -1);
  EXPECT_EQ(net_wait_sockets(both, data, -1, 0), -1);
}

TEST_F(Net, ReceiveNowTakesWhatHasArrivedAndTellsAnEnd) {
  ASSERT_NO_FATAL_FAILURE(listen(2));
  ASSERT_NO_FATAL_FAILURE(connect());
  char buffer[8] = "unread";
  // recv_now never waits: 0 means nothing has arrived, -1 means a bad argument, and neither
  // touches the buffer.
  EXPECT_EQ(net_tcp_recv_now(accepted_, buffer, sizeof buffer), 0) << "nothing has arrived: no wait";
  EXPECT_EQ(net_tcp_recv_now(accepted_, buffer, -1), -1);
  EXPECT_EQ(net_tcp_recv_now(nullptr, buffer, 1), -1);
  EXPECT_STREQ(buffer, "unread");
  ASSERT_EQ(net_tcp_send(client_, "0123456789", 10), 10);
  TcpSocket accepted[] = {accepted_};
  const uint8_t data[] = {kNetWantData};
  ASSERT_EQ(net_wait_sockets(accepted, data, 1, 10000), 1);
  // The wait ensures the ten bytes have arrived. A zero length gives 0, then reads of 8 take 8
  // bytes and then the remaining 2.
  EXPECT_EQ(net_tcp_recv_now(accepted_, buffer, 0), 0);
  ASSERT_EQ(net_tcp_recv_now(accepted_, buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), "01234567");
  ASSERT_EQ(net_tcp_recv_now(accepted_, buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "89");
  net_tcp_close(client_);
  client_ = nullptr;
  ASSERT_EQ(net_wait_sockets(accepted, data, 1, 10000), 1);
  EXPECT_TRUE(net_socket_ready(accepted_)) << "an ended connection is marked, so it is read and closed";
  // Unlike 0 for nothing yet, an ended connection gives -1 with an error text.
  EXPECT_EQ(net_tcp_recv_now(accepted_, buffer, 8), -1);
  EXPECT_STRNE(net_error_text(), "");
}

// ---- handles that are not live, and the program's other mistakes

TEST_F(Net, ClosedSocketNeverReachesTheConnectionThatTookItsPlace) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  ASSERT_NO_FATAL_FAILURE(connect());
  // This keeps the handle after its close. Sending on it must fail and must not reach the new
  // connection.
  TcpSocket closed = accepted_;
  net_tcp_close(closed);
  net_tcp_close(client_);
  client_ = nullptr;
  ASSERT_NO_FATAL_FAILURE(connect());  // a new connection, where the library may reuse what the old one had

  EXPECT_EQ(net_tcp_send(closed, "SECRET", 6), -1);
  EXPECT_STRNE(net_error_text(), "");
  net_tcp_close(closed);  // a second close does nothing: no double free, no other socket closed
  ASSERT_EQ(net_tcp_send(accepted_, "fine", 4), 4);
  char buffer[16] = {};
  // Exactly 4 bytes arrive, so nothing of "SECRET" went through the new connection.
  ASSERT_EQ(net_tcp_recv(client_, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "fine");
  ASSERT_EQ(net_tcp_send(client_, "back", 4), 4);
  ASSERT_EQ(net_tcp_recv(accepted_, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "back");
}

TEST_F(Net, EveryCallRefusesASocketClosedOrNeverOpened) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  ASSERT_NO_FATAL_FAILURE(connect());
  TcpSocket closed = accepted_;
  // accepted_ is cleared so TearDown does not close it again. never_opened is zeroed static memory
  // cast to a handle.
  accepted_ = nullptr;
  net_tcp_close(closed);
  static int never_opened[64] = {};  // memory no socket was ever made in
  char buffer[8] = {};
  const uint8_t data = kNetWantData;
  struct Call {
    const char *name;
    std::function<bool(TcpSocket)> refused;
  };
  const Call calls[] = {
      {"net_tcp_send", [&](TcpSocket s) { return net_tcp_send(s, "SECRET", 6) == -1; }},
      {"net_tcp_recv", [&](TcpSocket s) { return net_tcp_recv(s, buffer, sizeof buffer) == -1; }},
      {"net_tcp_accept", [](TcpSocket s) { return net_tcp_accept(s) == nullptr; }},
      {"net_tcp_peer_address", [](TcpSocket s) { return net_tcp_peer_address(s) == nullptr; }},
      {"net_socket_ready", [](TcpSocket s) { return !net_socket_ready(s); }},
      {"net_add_socket", [&](TcpSocket s) { return net_add_socket(set_, s) == -1; }},
      {"net_del_socket", [&](TcpSocket s) { return net_del_socket(set_, s) == -1; }},
      {"net_tcp_send_now", [](TcpSocket s) { return net_tcp_send_now(s, "SECRET", 6) == -1; }},
      {"net_tcp_recv_now", [&](TcpSocket s) { return net_tcp_recv_now(s, buffer, sizeof buffer) == -1; }},
      {"net_tcp_listen_queue", [](TcpSocket s) { return net_tcp_listen_queue(s, 8) == -1; }},
      {"net_wait_sockets", [&](TcpSocket s) { return net_wait_sockets(&s, &data, 1, 0) == -1; }},
      {"net_tcp_close", [](TcpSocket s) { return net_tcp_close(s), true; }},  // does nothing
  };
  // Each call meets both a closed handle and one never made. Before each call an unrelated error
  // sets a text, and the call must refuse and replace that text, close included.
  for (TcpSocket dead : {closed, reinterpret_cast<TcpSocket>(never_opened)}) {
    for (const Call &call : calls) {
      EXPECT_EQ(net_alloc_socket_set(-1), nullptr);  // an unrelated error text first
      const std::string older = net_error_text();
      EXPECT_TRUE(call.refused(dead)) << call.name;
      EXPECT_NE(net_error_text(), older) << call.name << " left no text of its own";
    }
  }
  // None of the dead handles entered the set, and nothing is pending, so a check finds 0.
  EXPECT_EQ(net_check_sockets(set_, 0), 0) << "the set still holds the listener alone";
}

TEST_F(Net, EveryCallRefusesASetFreedOrNeverMade) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  SocketSet freed = net_alloc_socket_set(2);
  ASSERT_NE(freed, nullptr);
  net_free_socket_set(freed);
  static int never_made[64] = {};
  // A freed set, and memory never made into a set, are refused by add, remove and check; freeing
  // either does nothing.
  for (SocketSet dead : {freed, reinterpret_cast<SocketSet>(never_made)}) {
    EXPECT_EQ(net_add_socket(dead, listener_), -1);
    EXPECT_EQ(net_del_socket(dead, listener_), -1);
    EXPECT_EQ(net_check_sockets(dead, 0), -1);
    net_free_socket_set(dead);  // does nothing
  }
  // Removing the listener gives 0, the live set's size afterwards, so the set still held the
  // listener.
  EXPECT_EQ(net_del_socket(set_, listener_), 0) << "the live set is untouched";
}

TEST_F(Net, ClosedSocketLeavesTheSetsThatHeldIt) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_EQ(net_add_socket(set_, accepted_), 2);
  net_tcp_close(accepted_);
  accepted_ = nullptr;
  // The close took the accepted side out of the set. The check finds nothing, and adding the
  // client gives 2: the listener and the client.
  EXPECT_EQ(net_check_sockets(set_, 0), 0) << "a set never watches a freed socket";
  EXPECT_EQ(net_add_socket(set_, client_), 2);
}

TEST_F(Net, NullSocketIsNeitherAddedToNorRemovedFromASet) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  EXPECT_EQ(net_add_socket(set_, nullptr), -1);
  EXPECT_EQ(net_del_socket(set_, nullptr), -1);
  EXPECT_EQ(net_del_socket(set_, listener_), 0) << "the set held the listener alone";
}

TEST_F(Net, SetCapacityAboveTheLargestIsRefusedWithAReason) {
  // kNetLargestSocketSet + 1, 1 << 27 (134217728) and INT32_MAX are each refused, with a text
  // naming the capacity. The largest size itself is allowed.
  for (int32_t capacity : {kNetLargestSocketSet + 1, 1 << 27, INT32_MAX}) {
    EXPECT_EQ(net_alloc_socket_set(capacity), nullptr) << capacity;
    EXPECT_NE(std::string(net_error_text()).find(std::to_string(capacity)), std::string::npos) << net_error_text();
  }
  SocketSet largest = net_alloc_socket_set(kNetLargestSocketSet);
  EXPECT_NE(largest, nullptr) << net_error_text();
  net_free_socket_set(largest);
}

TEST_F(Net, ReadyFlagFallsOnceACheckFindsNothingLeft) {
  ASSERT_NO_FATAL_FAILURE(listen(3));
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_EQ(net_add_socket(set_, accepted_), 2);
  ASSERT_EQ(net_tcp_send(client_, "x", 1), 1);
  ASSERT_EQ(net_check_sockets(set_, 10000), 1);
  ASSERT_TRUE(net_socket_ready(accepted_));
  char byte;
  // Reading the one byte leaves nothing, so the next check returns 0 and lowers the mark it had
  // raised.
  ASSERT_EQ(net_tcp_recv_now(accepted_, &byte, 1), 1);
  EXPECT_EQ(net_check_sockets(set_, 10), 0);
  EXPECT_FALSE(net_socket_ready(accepted_)) << "stale: the data was taken and the check found nothing";
}

}  // namespace
