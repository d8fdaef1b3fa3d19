// Appending records to and reading the last five lines of the results file.
#include "results/ResultsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "results/InOutError.h"

namespace velnor {

namespace {

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

// Closes the descriptor on every path; a failed close on the success path is
// reported by Close().
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowErrno();
  }

 private:
  int fd_;
};

}  // namespace

TResultsFile::TResultsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string FormatRecord(std::string_view name, std::int32_t seconds) {
  std::string record(name);
  for (char& c : record) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  record += ' ';
  record += std::to_string(seconds);
  record += "\r\n";
  return record;
}

void TResultsFile::AppendResult(std::string_view name, std::int32_t seconds) {
  const std::string record = FormatRecord(name, seconds);
  FileDescriptor file(::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (file.get() < 0) ThrowErrno();
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::write(file.get(), record.data() + done, record.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    done += static_cast<std::size_t>(n);
  }
  file.Close();
}

TLastFive TResultsFile::ReadLastFive() const {
  FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) ThrowErrno();
  std::deque<std::string> lines;
  std::string current;
  bool pending = false;  // bytes after the last line end form a line too
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    if (n == 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        if (!current.empty() && current.back() == '\r') current.pop_back();
        lines.push_back(std::move(current));
        current.clear();
        pending = false;
        if (lines.size() > 5) lines.pop_front();
      } else {
        current += c;
        pending = true;
      }
    }
  }
  if (pending) {
    lines.push_back(std::move(current));
    if (lines.size() > 5) lines.pop_front();
  }
  file.Close();
  TLastFive result;
  for (std::size_t i = 0; i < lines.size(); ++i) result[i] = std::move(lines[i]);
  return result;
}

std::string ResultsMessage(const TLastFive& lines) {
  std::string message = "Последняя пятерка";
  for (const std::string& line : lines) {
    message += '\r';
    message += line;
  }
  return message;
}

}  // namespace velnor
