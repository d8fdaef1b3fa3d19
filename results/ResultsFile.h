// The results file "Record.txt": one line per perfect game, "name seconds" and CR LF.
#pragma once

#include <array>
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
class TResultsFile : public IResultsStore {
 public:
  // A relative path is resolved against the current directory at each operation.
  explicit TResultsFile(std::filesystem::path path = "Record.txt");

  const std::filesystem::path& Path() const { return path_; }

  // Appends name, one space, decimal seconds and CR LF, creating the file when it is
  // missing. CR and LF in the name are written as spaces so a record stays one line.
  void AppendResult(std::string_view name, std::int32_t seconds) override;

  // The last five lines in file order, padded with empty strings at the end. A line
  // ends at CR LF or a bare LF; a last line without a line end counts.
  // A missing file throws "File not found".
  TLastFive ReadLastFive() const;

 private:
  std::filesystem::path path_;
};

// The record's bytes for a name and time, line end included.
std::string FormatRecord(std::string_view name, std::int32_t seconds);

// The Results message: the heading, then the five lines, joined by CR alone.
std::string ResultsMessage(const TLastFive& lines);

}  // namespace velnor
