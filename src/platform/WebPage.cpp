#include "platform/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/MessageBox.h"

extern char** environ;

bool OpenWebPage(const std::string& url, double fWaitSeconds) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
  // xdg-open ends at once when a desktop opens the page for it or when nothing can; it stays
  // while a browser it started itself runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(fWaitSeconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reap it in the background so no zombie is left and the game never waits for the browser.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool OpenWebPageOrShowAddress(const std::string& url) {
  if (OpenWebPage(url)) return true;
  const std::string text = "No web browser could be started. The page is:\n" + url;
  fprintf(stderr, "kobaltrix: %s\n", text.c_str());
  ShowErrorMessageBox("No web browser", text);
  return false;
}
