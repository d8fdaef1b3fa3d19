// A POSIX file descriptor that is closed on every path out of a results operation.
#pragma once

#include <unistd.h>

#include <cerrno>

#include "results/InOutError.h"

namespace velnor {

// Owns one descriptor. The destructor closes it quietly (the operation is already
// failing); Close() is the success path and reports a failed close as EInOutError.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Get() const { return fd_; }

  void Close() {
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close fails, so it is never retried.
    if (::close(fd) != 0 && errno != EINTR) throw EInOutError(errno);
  }

 private:
  int fd_;
};

}  // namespace velnor
