// A bounded wait for flock(2): a lock held for ever by someone else must not stop the game.
#include "results/FileLock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "results/InOutError.h"

namespace velnor {

bool LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + wait;
  // Short first pauses: a rival copy of the game holds the lock only for one record.
  std::chrono::milliseconds pause{1};
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Where the file system has no locks at all, a lone copy of the game must still
    // be able to keep its records.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return false;
    if (errno != EWOULDBLOCK) throw EInOutError(errno);
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds{50});
  }
  return true;
}

}  // namespace velnor
