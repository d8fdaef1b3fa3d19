// The plain way to get the last five lines: read every line from the start.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "results/LineText.h"
#include "results/ResultsFile.h"

namespace velnor::test {

// What the results file's reading must equal: lines end at LF, a CR just before the
// LF belongs to the line end, and bytes after the last LF are a line of their own.
// Of the last five lines, those that reach into the last `window` bytes are given,
// each kept as CutLine keeps it; a line whose line end before it lies outside those
// bytes counts as begun out of sight (unless the window holds the whole file).
inline TLastFive ForwardLastFive(std::string_view bytes, const TReadLimits& limits = {}) {
  struct TLine {
    std::size_t start, end;  // end: the LF's place, or the file's length
  };
  std::deque<TLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    lines.push_back({start, i});
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back({start, bytes.size()});
  while (lines.size() > 5) lines.pop_front();

  const std::size_t windowStart = bytes.size() - std::min(bytes.size(), limits.window);
  TLastFive last;
  std::size_t n = 0;
  for (const TLine& line : lines) {
    if (line.end < windowStart) continue;
    const bool seen = windowStart == 0 || line.start > windowStart;
    std::string_view text = bytes.substr(std::max(line.start, windowStart), line.end - std::max(line.start, windowStart));
    if (line.end < bytes.size() && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    last[n++] = CutLine(text, limits.lineBytes, seen);
  }
  return last;
}

}  // namespace velnor::test
