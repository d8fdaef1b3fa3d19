// The one error type of the game history: SQLite's own text, or the system's for its folder.
#pragma once

#include <stdexcept>
#include <string>

namespace velnor {

// What kind of trouble it is, for a message that says what is true.
enum class THistoryFault {
  Failed,   // could not be read or written; the text says why
  Locked,   // another program holds the file's lock
  Damaged,  // not a database, damaged, or an older history that cannot be brought up to date
  NotOurs,  // a sound database of another program: not a Velnor history
  Newer,    // a history of a newer version of the game
};

class EHistoryError : public std::runtime_error {
 public:
  explicit EHistoryError(const std::string& text, THistoryFault fault = THistoryFault::Failed)
      : std::runtime_error(text), fault_(fault) {}
  THistoryFault Fault() const { return fault_; }

 private:
  THistoryFault fault_;
};

}  // namespace velnor
