// handles.cpp - the handles a program holds: numbers of the module's own, each made once, never the library's records.
#include <unordered_map>

#include "library.hpp"

namespace net {

namespace {

// A handle is a number made once: one kept after its socket was closed or its set freed names nothing,
// however the memory and descriptor numbers behind it are reused, and is refused instead of reaching
// another connection.
uintptr_t last_handle = 0;
std::unordered_map<uintptr_t, TCPsocket> sockets;
std::unordered_map<uintptr_t, Set> sets;

uintptr_t number(const void *handle) { return reinterpret_cast<uintptr_t>(handle); }

// Never 0 (null) nor one in use; a number comes back only once all the others were given (2^64 on 64 bits).
uintptr_t next_handle() {
  do ++last_handle;
  while (last_handle == 0 || sockets.count(last_handle) != 0 || sets.count(last_handle) != 0);
  return last_handle;
}

}  // namespace

TcpSocket socket_handle(TCPsocket record) {
  if (record == nullptr) return nullptr;
  record_check(record);
  const uintptr_t handle = next_handle();
  sockets.emplace(handle, record);
  return reinterpret_cast<TcpSocket>(handle);
}

TCPsocket socket_record(TcpSocket socket) {
  if (missing(socket)) return nullptr;
  const auto found = sockets.find(number(socket));
  if (found != sockets.end()) return found->second;
  refuse("the socket is closed, or was never opened");
  return nullptr;
}

TCPsocket socket_forget(TcpSocket socket) {
  const TCPsocket record = socket_record(socket);
  if (record == nullptr) return nullptr;
  sockets.erase(number(socket));
  for (auto &held : sets) std::erase(held.second.members, socket);  // no set watches a closed socket
  return record;
}

SocketSet set_handle(int32_t capacity) {
  const uintptr_t handle = next_handle();
  sets.emplace(handle, Set{capacity, {}});
  return reinterpret_cast<SocketSet>(handle);
}

Set *set_of(SocketSet set) {
  if (missing(set)) return nullptr;
  const auto found = sets.find(number(set));
  if (found != sets.end()) return &found->second;
  refuse("the socket set is freed, or was never made");
  return nullptr;
}

void set_forget(SocketSet set) {
  if (set_of(set) != nullptr) sets.erase(number(set));
}

}  // namespace net
