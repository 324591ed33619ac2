// SingleInstance: makes sure only one copy of the game runs for a user. Holds an abstract
// Unix socket named after the game and the user id (nothing on disk; not inherited by child
// processes); it is released when the process ends.
#pragma once

#include <string>

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Claims the name for this process. False when another process holds it already.
  bool Acquire(const std::string& name);

 private:
  int m_iSocket = -1;
};
