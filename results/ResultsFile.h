// The results file "Record.txt": one line per perfect game, "name seconds" and CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/ResultsStore.h"

namespace velnor {

using TLastFive = std::array<std::string, 5>;

// What one reading of the last five lines may cost, whatever the file holds.
struct TReadLimits {
  static constexpr std::size_t kBlock = 8192;
  static constexpr std::size_t kWindow = 64 * 1024;
  // A record of the longest name the game takes (255 characters, 765 bytes) fits.
  static constexpr std::size_t kLineBytes = 1024;

  // How much is read at a time, going backwards from the end.
  std::size_t block = kBlock;
  // At most this many bytes at the end of the file are read.
  std::size_t window = kWindow;
  // At most this many bytes of a line are kept (see CutLine).
  std::size_t lineBytes = kLineBytes;
};

// The file is opened and closed inside each operation; nothing of it is kept.
// Names and lines are bytes in the system's encoding, never converted or parsed.
// Every failure throws EInOutError. What may be opened, and how links are followed,
// is OpenRecord's rule: a pipe, a socket or another user's link is refused with
// "File access denied", and no operation ever blocks in open().
//
// Copies of the game sharing one file cooperate through flock(2): an append holds an
// exclusive lock, a read a shared one, so a reader never sees half a record and a
// failed append never cuts off another copy's record. Each waits at most kLockWait
// for the lock (someone may hold it for ever) and then goes on without it: a record
// is one O_APPEND write, which other appenders cannot split.
class TResultsFile : public IResultsStore {
 public:
  // A relative path is resolved against the current directory at each operation.
  // Tests give smaller limits to make lines straddle blocks and the window.
  explicit TResultsFile(std::filesystem::path path = "Record.txt", TReadLimits limits = {});

  const std::filesystem::path& Path() const { return path_; }

  // Appends name, one space, decimal seconds and CR LF, creating the file (mode 0644
  // less the umask) when it is missing. CR and LF in the name are written as spaces
  // so a record stays one line. The record goes to the file in one write and is
  // flushed to the disk before this returns; a new file's folder is flushed too when
  // it can be opened (a folder the player may write but not read cannot, which does
  // not undo the record). On a failure before the record is on the disk, the file is
  // cut back to its size before the call, so it never holds half a record, and the
  // error is thrown ("Disk full" for a full disk or a file-size limit). Without the
  // lock, it is cut back only when nothing was appended after the record's bytes.
  //
  // A record stays whole through a kill only as far as the system writes one small
  // write() at once; the game keeps names short (255 characters) for that reason.
  //
  // It first calls IgnoreFileSizeSignal, so that a file-size limit is reported as an
  // error instead of ending the program.
  void AppendResult(std::string_view name, std::int32_t seconds) override;

  // The last five lines in file order, padded with empty strings at the end. A line
  // ends at CR LF or a bare LF; a last line without a line end counts; a lone CR stays
  // in its line. Only the last `window` bytes present when the read starts are read,
  // backwards a block at a time, and each line is kept as CutLine keeps it, so time
  // and memory are bounded whatever the file holds: a line that begins before those
  // bytes is the first one given, with "…" in front, and lines before it are not
  // looked for. Files whose last five lines fit (every file the game writes) read
  // exactly. A character device reads as empty.
  // A missing file throws "File not found"; a folder "File access denied".
  TLastFive ReadLastFive() const;

 private:
  std::filesystem::path path_;
  TReadLimits limits_;
};

// The record's bytes for a name and time, line end included.
std::string FormatRecord(std::string_view name, std::int32_t seconds);

// The Results message: the heading, then the five lines, joined by CR alone. Each
// line is shown as OneLine shows it, so a record never looks like several. The
// heading is the game's own unless the window passes a translation.
std::string ResultsMessage(const TLastFive& lines, std::string_view heading = "Последняя пятерка");

}  // namespace velnor
