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

  // Claims the name for this process. False when another process holds it already, or when the
  // socket cannot be made at all; GetError() then says which.
  bool Acquire(const std::string& name);
  // Why Acquire failed, for the player: "<name> is already running!" when another process holds
  // the name; otherwise that it could not be checked, with the system's reason. "" before that.
  const std::string& GetError() const { return m_sError; }

 private:
  int m_iSocket = -1;
  std::string m_sError;
};
