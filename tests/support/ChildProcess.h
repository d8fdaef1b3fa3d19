// Runs a piece of a test in a forked child, for limits and crashes that must not touch the test itself.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace velnor::test {

// Starts the body in a forked child and returns its process id, or -1 when it could not be
// started. Children that must run at the same time are started one after the other from one
// thread: a fork from one of several threads can copy a lock another thread holds.
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int status = 200;
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  return pid;
}

// The child's exit status as the body returned it; 200 for an escaped exception, 300
// plus the signal number when a signal ended it, -1 when it could not be started.
inline int WaitChild(pid_t pid) {
  if (pid < 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFSIGNALED(status)) return 300 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

inline int RunInChild(const std::function<int()>& body) { return WaitChild(StartChild(body)); }

}  // namespace velnor::test
