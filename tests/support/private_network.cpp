// private_network.cpp - a fresh network namespace with only the loopback interface, brought up.
#include "private_network.hpp"

#include <cerrno>
#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string failure(const char *what, int error) {
  return std::string("cannot give the test a private network namespace: ") + what + ": " + std::strerror(error) +
         " (run the tests as root, or allow unprivileged user namespaces)";
}

}  // namespace

std::string enter_private_network() {
  static bool entered = false;
  if (entered) return "";
  if (unshare(CLONE_NEWNET) != 0) {
    const int error = errno;
    // Without root a user namespace of our own still carries the right to make a network namespace.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return failure("unshare", error);
  }
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return failure("socket", errno);
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  int result = ioctl(fd, SIOCGIFFLAGS, &request);
  if (result == 0) {
    request.ifr_flags |= IFF_UP;
    result = ioctl(fd, SIOCSIFFLAGS, &request);
  }
  const int error = errno;
  close(fd);
  if (result != 0) return failure("bringing up the loopback interface", error);
  entered = true;
  return "";
}
