// UTC time as ISO 8601 text.
#include "results/Clock.h"

#include <ctime>

namespace velnor {

// Turns time points into fixed-width UTC text and such text back into seconds. ParseUtc checks the
// shape of the whole text first, so the digit arithmetic after it meets only digits, and then
// checks the calendar and the time of day.
std::string FormatUtc(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return std::string(text, length);
}

std::optional<std::int64_t> ParseUtc(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SSZ": digits where the pattern has 9, the rest as written.
  constexpr std::string_view kPattern = "9999-99-99T99:99:99Z";
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == '9' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  const auto number = [text](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  using namespace std::chrono;
  const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                            day{static_cast<unsigned>(number(8, 2))}};
  const int hours = number(11, 2);
  const int minutes = number(14, 2);
  const int seconds = number(17, 2);
  // date.ok() refuses days such as 30 February. A second of 60 is let through for leap seconds and
  // counts as the next minute's first second.
  if (!date.ok() || hours > 23 || minutes > 59 || seconds > 60) return std::nullopt;
  // Widened before multiplying, so late dates don't overflow. 1970-01-02T00:01:05Z gives 86400 +
  // 60 + 5 = 86465.
  return static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * 86400 + hours * 3600 + minutes * 60 +
         seconds;
}

}  // namespace velnor
