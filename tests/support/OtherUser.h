// Runs a piece of a test in a child under another, unprivileged user id, as the system's setpriv does.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>

#include "tests/support/ChildProcess.h"

namespace velnor::test {

// Ids no account has, so that the tests never meet a real user's files.
inline constexpr uid_t kPlayerId = 61001;
inline constexpr uid_t kOtherUserId = 61002;
inline constexpr uid_t kFolderOwnerId = 61003;

// The child's status as RunInChild gives it, or kCannotSwitchUser when this process
// may not change its user (it is not root).
inline constexpr int kCannotSwitchUser = 250;

inline int RunAsUser(uid_t user, const std::function<int()>& body) {
  if (::geteuid() != 0) return kCannotSwitchUser;
  return RunInChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0) {
      return kCannotSwitchUser;
    }
    return body();
  });
}

}  // namespace velnor::test
