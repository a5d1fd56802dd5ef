// descriptors.cpp - the standard streams kept open, and the spare descriptor for turning connections away.
#include "descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

int spare = -1;

}  // namespace

void descriptors_fill_standard_streams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free number: this one, as the lower ones are open by now.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

void descriptors_keep_spare() {
  if (spare < 0) spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool descriptors_turn_away(TcpSocket server) {
  if (spare < 0) return false;
  close(spare);
  spare = -1;
  TcpSocket connection = net_tcp_accept(server);
  if (connection != nullptr) net_tcp_close(connection);
  descriptors_keep_spare();
  return connection != nullptr;
}
