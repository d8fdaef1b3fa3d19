// The wall clock as the history sees it: injected, so that a test fixes the time its games are stamped with.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velnor {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::chrono::system_clock::time_point Now() = 0;
};

// "2026-12-15T07:57:39Z": UTC, ISO 8601, whole seconds. Sorts as text in time order.
std::string FormatUtc(std::chrono::system_clock::time_point time);

// FormatUtc's text back as seconds since 1970; nullopt for any other text.
std::optional<std::int64_t> ParseUtc(std::string_view text);

}  // namespace velnor
