// Opening the results file: no blocking open, no foreign links, no creation through a link.
#include "results/RecordOpening.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "results/TrustedPath.h"

namespace velnor {

namespace {

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

// A racing program may swap the name between two steps; after this many tries the
// last error stands.
constexpr int kTries = 4;

// The file behind a link that stands in `folder`, or -1 with errno when the name is no
// longer a link (it was replaced meanwhile). The link's owner and its target are read
// from one and the same link, so a link swapped in between cannot pass the check.
int OpenThroughLink(int folder, const char* name, int flags) {
  TFileDescriptor link(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (link.Get() < 0) ThrowErrno();
  struct stat linkInfo {};
  struct stat folderInfo {};
  if (::fstat(link.Get(), &linkInfo) != 0 || ::fstat(folder, &folderInfo) != 0) ThrowErrno();
  if (!S_ISLNK(linkInfo.st_mode)) {
    errno = EAGAIN;
    return -1;
  }
  if (!TrustedEntry(linkInfo, folderInfo)) throw EInOutError(EACCES);
  std::array<char, PATH_MAX> target{};
  const ssize_t length = ::readlinkat(link.Get(), "", target.data(), target.size());
  if (length < 0) ThrowErrno();
  if (static_cast<std::size_t>(length) >= target.size()) throw EInOutError(ENAMETOOLONG);
  // Relative targets are taken from the link's folder; links further on are followed
  // as the system follows them. Never O_CREAT here.
  const int fd = ::openat(folder, target.data(), flags);
  if (fd < 0) ThrowErrno();
  return fd;
}

// Only files that answer at once are used; see OpenRecord.
void CheckKind(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowErrno();
  if (S_ISDIR(info.st_mode)) throw EInOutError(EISDIR);
  if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) throw EInOutError(EACCES);
}

}  // namespace

TOpenedRecord OpenRecord(const std::filesystem::path& path, TOpenFor purpose) {
  TOpenedRecord opened;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::filesystem::path name = path.filename();
  if (name.empty()) throw EInOutError(EISDIR);  // "somewhere/" names a folder

  opened.folder = TFileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (opened.folder.Get() < 0) ThrowErrno();

  // O_NONBLOCK: a pipe without a writer, or a serial line, would otherwise stop the
  // game in open(). It changes nothing for a regular file.
  const int flags = (purpose == TOpenFor::Reading ? O_RDONLY : O_WRONLY | O_APPEND) | O_NONBLOCK | O_NOCTTY |
                    O_CLOEXEC;
  int fd = -1;
  for (int attempt = 1; fd < 0; ++attempt) {
    fd = ::openat(opened.folder.Get(), name.c_str(), flags | O_NOFOLLOW);
    if (fd >= 0) break;
    int error = errno;
    if (error == ELOOP) {
      fd = OpenThroughLink(opened.folder.Get(), name.c_str(), flags);
      if (fd >= 0) break;
      error = errno;
    } else if (error == ENOENT && purpose == TOpenFor::Appending) {
      fd = ::openat(opened.folder.Get(), name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
      if (fd >= 0) {
        opened.created = true;
        break;
      }
      error = errno;
    }
    const bool raced = error == EAGAIN || (error == EEXIST && purpose == TOpenFor::Appending);
    if (!raced || attempt == kTries) {
      // A pipe with no reader, a socket, or a device with nothing behind it: not a file.
      throw EInOutError(error == ENXIO ? EACCES : error);
    }
  }
  opened.file = TFileDescriptor(fd);
  CheckKind(fd);
  return opened;
}

}  // namespace velnor
