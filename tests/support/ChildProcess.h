// Runs a piece of a test in a forked child, for limits and crashes that must not touch the test itself.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace velnor::test {

// The child's exit status as the body returned it; 200 for an escaped exception, 300
// plus the signal number when a signal ended it, -1 when it could not be started.
inline int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int status = 200;
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFSIGNALED(status)) return 300 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace velnor::test
