// Cutting long lines and flattening line-breaking characters for the results box.
#include "results/LineText.h"

namespace velnor {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A UTF-8 character is at most four bytes: at most three continuations follow a lead.
constexpr std::size_t kMaxContinuations = 3;

}  // namespace

std::string CutLine(std::string_view line, std::size_t maxBytes, bool startSeen) {
  std::string kept;
  if (!startSeen) {
    kept = kEllipsis;
    for (std::size_t n = 0; n < kMaxContinuations && !line.empty() && IsContinuation(line.front()); ++n) {
      line.remove_prefix(1);
    }
  }
  if (line.size() <= maxBytes) {
    kept += line;
    return kept;
  }
  std::size_t end = maxBytes;
  for (std::size_t n = 0; n < kMaxContinuations && end > 0 && IsContinuation(line[end]); ++n) --end;
  kept += line.substr(0, end);
  kept += kEllipsis;
  return kept;
}

std::string OneLine(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\v' || c == '\f') {
      shown += ' ';
    } else if (line.substr(i, 2) == "\xC2\x85") {  // U+0085, next line
      shown += ' ';
      ++i;
    } else if (line.substr(i, 3) == "\xE2\x80\xA8" || line.substr(i, 3) == "\xE2\x80\xA9") {  // U+2028, U+2029
      shown += ' ';
      i += 2;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace velnor
