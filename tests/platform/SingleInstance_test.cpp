// The single-instance name: one holder at a time, free again when the holder goes, private to
// the user (the user id is part of the name), and not inherited by child processes.
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A name no real game uses, unique to this test process.
std::string TestName() { return "KobaltrixTest" + std::to_string(getpid()); }

bool ListedInProcNetUnix(const std::string& abstractName) {
  std::ifstream sockets("/proc/net/unix");
  for (std::string line; std::getline(sockets, line);)
    if (line.size() > abstractName.size() + 1 &&
        line.compare(line.size() - abstractName.size() - 1, std::string::npos, "@" + abstractName) == 0)
      return true;
  return false;
}

TEST(SingleInstance, OneHolderAtATimeFreeAgainWhenItGoes) {
  {
    SingleInstance first;
    ASSERT_TRUE(first.Acquire(TestName()));
    SingleInstance second;
    EXPECT_FALSE(second.Acquire(TestName()));
    SingleInstance other;
    EXPECT_TRUE(other.Acquire(TestName() + "b"));
  }
  SingleInstance again;
  EXPECT_TRUE(again.Acquire(TestName()));
}

// While alive, the process may open no further descriptor (EMFILE), so no socket can be made.
class ScopedNoFreeDescriptor {
 public:
  ScopedNoFreeDescriptor() {
    getrlimit(RLIMIT_NOFILE, &m_Previous);
    const int lowestFree = dup(STDERR_FILENO);
    close(lowestFree);
    rlimit limit = m_Previous;
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  ~ScopedNoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &m_Previous); }

 private:
  rlimit m_Previous{};
};

// The player is told why the game will not start: "already running" only when another copy
// holds the name; a socket that cannot be made at all is said to be that, with the reason.
TEST(SingleInstance, AFailedClaimSaysWhy) {
  SingleInstance holder;
  ASSERT_TRUE(holder.Acquire(TestName()));
  const struct {
    const char* what;
    std::string name;
    bool bNoDescriptors;
    std::string error;
  } cases[] = {
      {"held by another", TestName(), false, TestName() + " is already running!"},
      {"no socket can be made", TestName() + "c", true,
       "Unable to check whether " + TestName() + "c is already running (socket: " + strerror(EMFILE) + ")."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    SingleInstance instance;
    bool bAcquired;
    {
      std::unique_ptr<ScopedNoFreeDescriptor> limit;
      if (test.bNoDescriptors) limit = std::make_unique<ScopedNoFreeDescriptor>();
      bAcquired = instance.Acquire(test.name);
    }
    EXPECT_FALSE(bAcquired);
    EXPECT_EQ(instance.GetError(), test.error);
  }
}

TEST(SingleInstance, NameCarriesTheUserId) {
  SingleInstance instance;
  ASSERT_TRUE(instance.Acquire(TestName()));
  EXPECT_TRUE(ListedInProcNetUnix(TestName() + "-" + std::to_string(getuid())));
}

TEST(SingleInstance, ChildProcessesDoNotInheritTheName) {
  SingleInstance instance;
  ASSERT_TRUE(instance.Acquire(TestName()));
  // A started program (a browser, say) must not hold the name after the game ends: the child
  // execs a shell that lists its own open descriptors, and no socket may be among them.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execlp("sh", "sh", "-c", "for f in /proc/self/fd/*; do readlink $f; done; true", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string listing;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof(buffer))) > 0;) listing.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << listing;
  EXPECT_EQ(listing.find("socket:"), std::string::npos) << listing;
}

}  // namespace
