/*
 * Implements the scope guards and helpers the tests share. Each guard changes something outside
 * itself (the fatal handler, the current directory, files on disk) and undoes it in its
 * destructor, where file system errors go to an error_code so that nothing is thrown during
 * cleanup.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "base/Utils.h"

namespace {
[[noreturn]] void ThrowFatal(const std::string& text) { throw FatalErrorThrown(text); }
}  // namespace

ScopedFatalCatcher::ScopedFatalCatcher() { SetFatalHandler(&ThrowFatal); }
// Sets no handler rather than an earlier one, so catchers are not meant to be nested.
ScopedFatalCatcher::~ScopedFatalCatcher() { SetFatalHandler(nullptr); }

std::string CaptureFatal(const std::function<void()>& code) {
  // Exceptions other than FatalErrorThrown pass through to the caller, and the catcher still
  // clears the handler.
  ScopedFatalCatcher catcher;
  try {
    code();
  } catch (const FatalErrorThrown& error) {
    return error.what();
  }
  return std::string();
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kobaltrix-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the path is taken from pattern only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_Path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Symbolic links are removed without being followed, so linked game data outside the folder
  // stays.
  std::filesystem::remove_all(m_Path, error);
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path full = m_Path / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary);
  out << content;
  return full;
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::filesystem::path& path)
    : m_Previous(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code error;
  std::filesystem::current_path(m_Previous, error);
}

void LimitAddressSpace(size_t iMegabytes) {
  std::ifstream status("/proc/self/status");
  size_t iKilobytes = 0;
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) iKilobytes = std::stoul(line.substr(7));
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = (iKilobytes + iMegabytes * 1024) * 1024;
  setrlimit(RLIMIT_AS, &limit);
}

ScopedFifos::ScopedFifos(std::vector<std::filesystem::path> paths) : m_Paths(std::move(paths)) {
  for (const std::filesystem::path& path : m_Paths) {
    std::filesystem::create_directories(path.parent_path());
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
  }
}

ScopedFifos::~ScopedFifos() {
  std::error_code error;
  for (const std::filesystem::path& path : m_Paths) std::filesystem::remove(path, error);
}

void ScopedFifos::Run(const std::function<void()>& code) const {
  std::atomic<bool> bDone = false;
  // The code must catch its own exceptions: one that leaves this thread ends the process.
  std::thread worker([&] {
    code();
    bDone = true;
  });
  // A writer can open without waiting only while a reader has the fifo open.
  while (!bDone) {
    bool bLetGo = false;
    for (const std::filesystem::path& path : m_Paths) {
      // Fails at once when no reader is there. Without O_CREAT, a removed path is not made again.
      const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      close(fd);
      bLetGo = true;
    }
    // After a release the paths are tried again at once, as the code may already be waiting on the
    // next one.
    if (!bLetGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
}

bool ScopedFifos::AreStillFifos() const {
  std::error_code error;
  for (const std::filesystem::path& path : m_Paths)
    if (!std::filesystem::is_fifo(std::filesystem::symlink_status(path, error))) return false;
  return true;
}
