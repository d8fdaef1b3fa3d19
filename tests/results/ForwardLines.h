// The plain way to get the last five lines: read every line from the start.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "results/ResultsFile.h"

namespace velnor::test {

// What the results file's reading must equal: lines end at LF, a CR just before the
// LF belongs to the line end, and bytes after the last LF are a line of their own.
inline TLastFive ForwardLastFive(std::string_view bytes) {
  std::deque<std::string> lines;
  std::string line;
  bool open = false;
  for (const char c : bytes) {
    if (c != '\n') {
      line += c;
      open = true;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
    open = false;
  }
  if (open) lines.push_back(line);
  while (lines.size() > 5) lines.pop_front();
  TLastFive last;
  for (std::size_t i = 0; i < lines.size(); ++i) last[i] = lines[i];
  return last;
}

}  // namespace velnor::test
