// What the game needs of its results store: somewhere to append a perfect game.
// TResultsFile implements it; the game includes nothing of the results code.
#pragma once

#include <cstdint>
#include <string_view>

namespace velnor {

class IResultsStore {
 public:
  virtual ~IResultsStore() = default;
  // Appends one record; throws (the results file: EInOutError) when it cannot be
  // stored whole.
  virtual void AppendResult(std::string_view name, std::int32_t seconds) = 0;
};

}  // namespace velnor
