// A results store for the game that keeps its records in memory.
#include "tests/support/MemoryResults.h"

#include "results/InOutError.h"

namespace velnor::test {

void TMemoryResults::AppendResult(std::string_view name, std::int32_t seconds) {
  if (failWith) throw EInOutError(*failWith);
  records.emplace_back(std::string(name), seconds);
}

}  // namespace velnor::test
