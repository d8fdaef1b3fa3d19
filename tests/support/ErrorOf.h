// The error text of a results-file operation, for tests that expect one.
#pragma once

#include <string>

#include "results/InOutError.h"

namespace velnor::test {

// The EInOutError text an operation throws, or "" when it succeeds.
template <typename Operation>
std::string ErrorOf(Operation operation) {
  try {
    operation();
  } catch (const EInOutError& error) {
    return error.what();
  }
  return "";
}

}  // namespace velnor::test
