#include "platform/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

int OpenWebPage(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return 0;
  // Reap the opener in the background so no zombie is left and the game never waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return 33;
}
