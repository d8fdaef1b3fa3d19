// Waiting a bounded time for the results file's flock(2) lock.
#pragma once

#include <chrono>

namespace velnor {

// How long an operation waits for another holder of the lock before it goes on without it.
inline constexpr std::chrono::milliseconds kLockWait{1000};

// Takes `operation` (LOCK_SH or LOCK_EX) on the descriptor, trying again for up to
// `wait` while someone else holds a conflicting lock. Returns whether the lock is held:
// false after the wait, and where the file system has no locks at all. Throws
// EInOutError for any other failure.
bool LockWithin(int fd, int operation, std::chrono::milliseconds wait = kLockWait);

}  // namespace velnor
