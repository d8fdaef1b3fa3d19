// Maps system error numbers to the results file's error texts.
#include "results/InOutError.h"

#include <cerrno>

namespace velnor {

// Static, so the constructor can call it before the base class exists.
std::string EInOutError::TextFor(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    // OpenRecord throws this itself for a folder or a name ending in a slash.
    case EISDIR:
      return "File access denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    default:
      // The number is kept in the text: EIO, 5 on Linux, gives "I/O error 5".
      return "I/O error " + std::to_string(errorNumber);
  }
}

EInOutError::EInOutError(int errorNumber)
    : std::runtime_error(TextFor(errorNumber)), errorNumber_(errorNumber) {}

}  // namespace velnor
