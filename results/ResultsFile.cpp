// Appending records to and reading the last five lines of the results file.
#include "results/ResultsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <vector>

#include "results/FileDescriptor.h"
#include "results/InOutError.h"

namespace velnor {

namespace {

constexpr std::size_t kLineCount = std::tuple_size_v<TLastFive>;

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

// A file-size limit otherwise kills the process before write() can say EFBIG.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
  });
}

// Waits for the lock. Where the file system has no locks at all, the operation goes on
// without one: a lone copy of the game must still be able to keep its records.
void Lock(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return;
    if (errno != EINTR) ThrowErrno();
  }
}

// Opens for appending; a missing file is created rather than losing the record.
int OpenForAppend(const char* path, bool& created) {
  int fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  created = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT, 0644);
    created = true;
  }
  if (fd < 0) ThrowErrno();
  return fd;
}

// Returns 0 when every byte is written, otherwise the error that stopped it. The
// record goes in one write; the rest is offered again only after a short write,
// which tells why the system stopped (a full disk, a size limit).
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Puts the file back to its length before the append. Best effort: the error that
// made it necessary is the one reported.
void CutBack(int fd, off_t size) {
  while (::ftruncate(fd, size) != 0 && errno == EINTR) {
  }
  ::fdatasync(fd);
}

// A new file's name lives in its folder, which must reach the disk as well.
int SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  // Some file systems cannot sync a folder and say EINVAL; nothing more can be done.
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
}

void ReadAt(int fd, char* into, std::size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t n = ::pread(fd, into, count, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    // Shorter than when the read began: cut by something that does not take the lock.
    if (n == 0) throw EInOutError(EIO);
    into += n;
    count -= static_cast<std::size_t>(n);
    offset += n;
  }
}

// The last lines of the first `size` bytes of the file. Blocks are read backwards only
// to find where the fifth line from the end starts; the lines themselves are then
// taken from the last block, or read again in one piece when they reach further back
// (so a long line is held once, not once per block and again joined).
TLastFive LastLines(int fd, off_t size, std::size_t block) {
  TLastFive result;
  if (size <= 0) return result;

  std::string lastBlock;
  std::string bytes;
  off_t from = size;  // start of the bytes scanned so far
  off_t start = -1;   // first byte of the oldest wanted line, once known
  std::size_t lineEnds = 0;
  while (start < 0 && from > 0) {
    const off_t length = std::min<off_t>(from, static_cast<off_t>(block));
    from -= length;
    bytes.resize(static_cast<std::size_t>(length));
    ReadAt(fd, bytes.data(), bytes.size(), from);
    std::size_t i = bytes.size();
    // The file's own last line end closes the last line; it does not start another.
    if (from + length == size && bytes.back() == '\n') --i;
    while (i-- > 0) {
      if (bytes[i] == '\n' && ++lineEnds == kLineCount) {
        start = from + static_cast<off_t>(i) + 1;
        break;
      }
    }
    if (from + length == size) lastBlock = bytes;
  }
  if (start < 0) start = 0;

  const off_t lastFrom = size - static_cast<off_t>(lastBlock.size());
  std::string wanted;
  if (start >= lastFrom) {
    wanted = lastBlock.substr(static_cast<std::size_t>(start - lastFrom));
  } else {
    lastBlock = std::string();
    wanted.resize(static_cast<std::size_t>(size - start));
    ReadAt(fd, wanted.data(), wanted.size(), start);
  }

  std::string_view lines(wanted);
  for (std::size_t n = 0; !lines.empty(); ++n) {
    const std::size_t end = lines.find('\n');
    if (end == std::string_view::npos) {
      result[n] = std::string(lines);  // no line end follows, so a last CR stays
      break;
    }
    std::string_view line = lines.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result[n] = std::string(line);
    lines.remove_prefix(end + 1);
  }
  return result;
}

}  // namespace

TResultsFile::TResultsFile(std::filesystem::path path, std::size_t readBlock)
    : path_(std::move(path)), readBlock_(std::max<std::size_t>(readBlock, 1)) {}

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
  IgnoreFileSizeSignal();
  const std::string record = FormatRecord(name, seconds);
  bool created = false;
  TFileDescriptor file(OpenForAppend(path_.c_str(), created));
  // Held until close, past any cutting back, so only this record can be cut.
  Lock(file.Get(), LOCK_EX);
  struct stat before {};
  if (::fstat(file.Get(), &before) != 0) ThrowErrno();
  const bool regular = S_ISREG(before.st_mode);

  int error = WriteAll(file.Get(), record);
  if (error == 0 && regular && ::fsync(file.Get()) != 0) error = errno;
  if (error == 0 && created) error = SyncFolder(path_);
  if (error != 0) {
    if (regular) CutBack(file.Get(), before.st_size);
    throw EInOutError(error);
  }
  file.Close();
}

TLastFive TResultsFile::ReadLastFive() const {
  TFileDescriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) ThrowErrno();
  // Appends wait while the size is taken and read, so the last line is always whole.
  Lock(file.Get(), LOCK_SH);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) ThrowErrno();
  if (S_ISDIR(info.st_mode)) throw EInOutError(EISDIR);
  TLastFive lines = LastLines(file.Get(), S_ISREG(info.st_mode) ? info.st_size : 0, readBlock_);
  file.Close();
  return lines;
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
