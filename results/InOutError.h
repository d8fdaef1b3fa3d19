// The one error type of the results file: a failed open, read, write or close.
#pragma once

#include <stdexcept>
#include <string>

namespace velnor {

// Carries the system error number and the text the player sees, e.g. "File not found".
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int errorNumber);
  int ErrorNumber() const { return errorNumber_; }

  // The player's text for a system error number (errno).
  static std::string TextFor(int errorNumber);

 private:
  int errorNumber_;
};

}  // namespace velnor
