#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

SingleInstance::~SingleInstance() {
  if (m_iSocket >= 0) close(m_iSocket);
}

bool SingleInstance::Acquire(const std::string& name) {
  const std::string socketName = name + "-" + std::to_string(getuid());
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // A leading NUL byte puts the name in the abstract namespace.
  const size_t length = std::min(socketName.size(), sizeof(address.sun_path) - 1);
  memcpy(address.sun_path + 1, socketName.data(), length);
  const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);

  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    close(fd);
    return false;
  }
  m_iSocket = fd;
  return true;
}
