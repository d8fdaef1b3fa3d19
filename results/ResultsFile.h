// The results file "Record.txt": one line per perfect game, "name seconds" and CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "results/ResultsStore.h"

namespace velnor {

using TLastFive = std::array<std::string, 5>;

// The file is opened and closed inside each operation; nothing of it is kept.
// Names and lines are bytes in the system's encoding, never converted or parsed.
// Every failure throws EInOutError.
//
// Copies of the game sharing one file cooperate through flock(2): an append holds an
// exclusive lock, a read a shared one, so a reader never sees half a record and a
// failed append never cuts off another copy's record.
class TResultsFile : public IResultsStore {
 public:
  // How much ReadLastFive reads at a time from the end of the file.
  static constexpr std::size_t kReadBlock = 8192;

  // A relative path is resolved against the current directory at each operation.
  // readBlock exists for tests that want lines to straddle many block boundaries.
  explicit TResultsFile(std::filesystem::path path = "Record.txt",
                        std::size_t readBlock = kReadBlock);

  const std::filesystem::path& Path() const { return path_; }

  // Appends name, one space, decimal seconds and CR LF, creating the file (mode 0644
  // less the umask) when it is missing. CR and LF in the name are written as spaces
  // so a record stays one line. The record goes to the file in one write and is
  // flushed to the disk (with the folder, when the file was created) before this
  // returns. On any failure the file is cut back to its size before the call, so it
  // never holds half a record, and the error is thrown ("Disk full" for a full disk
  // or a file-size limit).
  //
  // The first call sets SIGXFSZ to ignored for the whole process, if it still has its
  // default action, so that a file-size limit is reported as an error instead of
  // ending the program. A handler installed by the program is left in place.
  void AppendResult(std::string_view name, std::int32_t seconds) override;

  // The last five lines in file order, padded with empty strings at the end. A line
  // ends at CR LF or a bare LF; a last line without a line end counts; a lone CR stays
  // in its line. The file is read backwards from its end, a block at a time, so the
  // time taken does not depend on the file's length. Only the bytes present when
  // the read starts are looked at. Anything that is not a regular file (a device, a
  // pipe) is read as the size the system reports for it, which for those is empty.
  // A missing file throws "File not found"; a folder "File access denied".
  TLastFive ReadLastFive() const;

 private:
  std::filesystem::path path_;
  std::size_t readBlock_;
};

// The record's bytes for a name and time, line end included.
std::string FormatRecord(std::string_view name, std::int32_t seconds);

// The Results message: the heading, then the five lines, joined by CR alone.
std::string ResultsMessage(const TLastFive& lines);

}  // namespace velnor
