// A results store for the game that keeps its records in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ResultsStore.h"

namespace velnor::test {

// Keeps appended records in memory; can be told to fail like a full disk.
class TMemoryResults : public IResultsStore {
 public:
  std::vector<std::pair<std::string, std::int32_t>> records;
  std::optional<int> failWith;  // an errno to throw as EInOutError
  void AppendResult(std::string_view name, std::int32_t seconds) override;
};

}  // namespace velnor::test
