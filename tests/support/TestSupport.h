// TestSupport: helpers shared by the test programs: catching the game's fatal errors, and
// temporary folders that are removed again.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by the test fatal handler in place of ending the process.
struct FatalErrorThrown : std::runtime_error {
  explicit FatalErrorThrown(const std::string& text) : std::runtime_error(text) {}
};

// While alive, FatalError throws FatalErrorThrown instead of showing a box and exiting.
class ScopedFatalCatcher {
 public:
  ScopedFatalCatcher();
  ~ScopedFatalCatcher();
};

// Address and thread sanitizers map shadow memory as the program allocates, so a process under
// them cannot live under an address space limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerShadowMemory = true;
#elif defined(__has_feature)
constexpr bool kSanitizerShadowMemory = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitizerShadowMemory = false;
#endif

// Lets the process map only iMegabytes more than it has now, so larger allocations fail (for a
// death test's child).
void LimitAddressSpace(size_t iMegabytes);

// Runs the code and returns the text of the fatal error it raised, or "" when it raised none.
std::string CaptureFatal(const std::function<void()>& code);

// A fresh empty folder, removed with everything in it at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return m_Path; }
  // Writes a file (creating folders) relative to the folder and returns its full path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path m_Path;
};

// Makes a folder the current directory for the scope, then restores the previous one.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::filesystem::path& path);
  ~ScopedCurrentDirectory();

 private:
  std::filesystem::path m_Previous;
};

// Fifos made at the paths for the scope, in place of files the game would read. Run runs code
// on a thread of its own and, while it runs, lets go every reader that opened one of them and
// waits for a writer (by opening and closing the writing end: that reader then finds an empty
// file), so code that would wait on a fifo for ever comes back and the test can check what it
// did.
class ScopedFifos {
 public:
  explicit ScopedFifos(std::vector<std::filesystem::path> paths);
  ~ScopedFifos();
  ScopedFifos(const ScopedFifos&) = delete;
  ScopedFifos& operator=(const ScopedFifos&) = delete;
  void Run(const std::function<void()>& code) const;
  // True while every path is still its fifo (nothing was written over one).
  bool AreStillFifos() const;

 private:
  std::vector<std::filesystem::path> m_Paths;
};
