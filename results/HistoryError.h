// The one error type of the game history: SQLite's own text, or the system's for its folder.
#pragma once

#include <stdexcept>
#include <string>

namespace velnor {

class EHistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velnor
