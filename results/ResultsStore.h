// What the game needs of the results: somewhere to append a perfect game.
#pragma once

#include <cstdint>
#include <string_view>

namespace velnor {

class IResultsStore {
 public:
  virtual ~IResultsStore() = default;
  // Appends one record; throws EInOutError when it cannot be stored whole.
  virtual void AppendResult(std::string_view name, std::int32_t seconds) = 0;
};

}  // namespace velnor
