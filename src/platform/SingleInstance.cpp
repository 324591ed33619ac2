#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

std::string CannotCheck(const std::string& name, const char* call, int error) {
  return "Unable to check whether " + name + " is already running (" + call + ": " + strerror(error) + ").";
}

}  // namespace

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
  if (fd < 0) {
    m_sError = CannotCheck(name, "socket", errno);
    return false;
  }
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    // Only a name in use means another copy; any other refusal leaves the question open.
    const int error = errno;
    close(fd);
    m_sError = error == EADDRINUSE ? name + " is already running!" : CannotCheck(name, "bind", error);
    return false;
  }
  m_iSocket = fd;
  m_sError.clear();
  return true;
}
