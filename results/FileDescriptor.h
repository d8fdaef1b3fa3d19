// A POSIX file descriptor that is closed on every path out of a results operation.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "results/InOutError.h"

namespace velnor {

// Owns one descriptor (or none, -1). The destructor closes it quietly (the operation
// is already failing); Close() is the success path and reports a failed close as
// EInOutError. Moving hands the descriptor over.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd = -1) : fd_(fd) {}
  TFileDescriptor(TFileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  TFileDescriptor& operator=(TFileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Get() const { return fd_; }

  void Close() {
    const int fd = std::exchange(fd_, -1);
    // Linux releases the descriptor even when close fails, so it is never retried.
    if (::close(fd) != 0 && errno != EINTR) throw EInOutError(errno);
  }

 private:
  int fd_;
};

}  // namespace velnor
