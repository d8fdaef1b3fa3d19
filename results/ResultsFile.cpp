// Appending records to and reading the last five lines of the results file.
#include "results/ResultsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "results/FileDescriptor.h"
#include "results/FileLock.h"
#include "results/FileSizeSignal.h"
#include "results/InOutError.h"
#include "results/LineText.h"
#include "results/RecordOpening.h"

namespace velnor {

namespace {

constexpr std::size_t kLineCount = std::tuple_size_v<TLastFive>;

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

// Returns 0 when every byte is written, otherwise the error that stopped it; `done`
// counts the bytes written. The record goes in one write; the rest is offered again
// only after a short write, which tells why the system stopped (a full disk, a limit).
int WriteAll(int fd, std::string_view bytes, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Takes the record's `written` bytes off the end again. Best effort: the error that
// made it necessary is the one reported. Without the lock another copy may have
// appended after them; its record is never cut, so then nothing is.
void CutBack(int fd, std::size_t written, bool locked) {
  if (written == 0) return;  // and the offset was never moved to the end
  const off_t end = ::lseek(fd, 0, SEEK_CUR);  // O_APPEND leaves it after our bytes
  struct stat now {};
  if (end < 0 || ::fstat(fd, &now) != 0) return;
  if (!locked && now.st_size != end) return;
  const off_t size = std::max<off_t>(0, end - static_cast<off_t>(written));
  while (::ftruncate(fd, size) != 0 && errno == EINTR) {
  }
  ::fdatasync(fd);
}

// A new file's name lives in its folder, which should reach the disk as well. A folder
// that cannot be opened for reading (mode 0333) cannot be synced; the record itself is
// already on the disk, so that is left unsaid.
void SyncFolder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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

// The last lines of the first `size` bytes of the file, as ReadLastFive describes.
// Blocks are read backwards into one buffer of at most limits.window bytes, only
// until the line end before the fifth line from the end is found.
TLastFive LastLines(int fd, off_t size, const TReadLimits& limits) {
  TLastFive result;
  if (size <= 0) return result;

  const off_t windowStart = size - std::min<off_t>(size, static_cast<off_t>(limits.window));
  const std::size_t windowLength = static_cast<std::size_t>(size - windowStart);
  const auto window = std::make_unique_for_overwrite<char[]>(windowLength);
  off_t from = size;  // start of the bytes read so far
  off_t start = -1;   // first byte of the oldest wanted line, once its line end before it is seen
  std::size_t lineEnds = 0;
  while (start < 0 && from > windowStart) {
    const off_t length = std::min<off_t>(from - windowStart, static_cast<off_t>(limits.block));
    from -= length;
    char* bytes = window.get() + (from - windowStart);
    ReadAt(fd, bytes, static_cast<std::size_t>(length), from);
    for (off_t i = length; i-- > 0;) {
      // The file's own last line end closes the last line; it does not start another.
      if (bytes[i] == '\n' && from + i != size - 1 && ++lineEnds == kLineCount) {
        start = from + i + 1;
        break;
      }
    }
  }
  const bool startSeen = start >= 0 || windowStart == 0;
  if (start < 0) start = windowStart;

  std::string_view lines(window.get() + (start - windowStart), static_cast<std::size_t>(size - start));
  for (std::size_t n = 0; n < kLineCount && !lines.empty(); ++n) {
    const bool first = n == 0;
    const std::size_t end = lines.find('\n');
    if (end == std::string_view::npos) {
      // No line end follows, so a last CR stays.
      result[n] = CutLine(lines, limits.lineBytes, startSeen || !first);
      break;
    }
    std::string_view line = lines.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result[n] = CutLine(line, limits.lineBytes, startSeen || !first);
    lines.remove_prefix(end + 1);
  }
  return result;
}

}  // namespace

TResultsFile::TResultsFile(std::filesystem::path path, TReadLimits limits)
    : path_(std::move(path)), limits_(limits) {
  limits_.block = std::max<std::size_t>(limits_.block, 1);
  limits_.window = std::max<std::size_t>(limits_.window, 1);
}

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
  TOpenedRecord opened = OpenRecord(path_, TOpenFor::Appending);
  const int fd = opened.file.Get();
  // Held until close, past any cutting back, so only this record can be cut.
  const bool locked = LockWithin(fd, LOCK_EX);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowErrno();
  const bool regular = S_ISREG(info.st_mode);

  std::size_t written = 0;
  int error = WriteAll(fd, record, written);
  if (error == 0 && regular && ::fsync(fd) != 0) error = errno;
  if (error != 0) {
    if (regular) CutBack(fd, written, locked);
    throw EInOutError(error);
  }
  if (opened.created) SyncFolder(opened.folder.Get());
  opened.file.Close();
}

TLastFive TResultsFile::ReadLastFive() const {
  TOpenedRecord opened = OpenRecord(path_, TOpenFor::Reading);
  const int fd = opened.file.Get();
  // Appends wait while the size is taken and read, so the last line is always whole.
  LockWithin(fd, LOCK_SH);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowErrno();
  TLastFive lines = LastLines(fd, S_ISREG(info.st_mode) ? info.st_size : 0, limits_);
  opened.file.Close();
  return lines;
}

std::string ResultsMessage(const TLastFive& lines, std::string_view heading) {
  std::string message(heading);
  for (const std::string& line : lines) {
    message += '\r';
    message += OneLine(line);
  }
  return message;
}

}  // namespace velnor
