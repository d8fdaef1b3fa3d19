// One prepared SQLite statement of the history's, and the reading of its columns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace velnor {

// Turns SQLite's failure code into the caller's exception; it always throws.
using TSqlFail = std::function<void(int code)>;

// Prepared once (SQLITE_PREPARE_PERSISTENT), reset and unbound by Begin before each use;
// every failure goes to fail, which must outlive the statement.
class TSqlStatement {
 public:
  TSqlStatement(sqlite3* db, const char* sql, const TSqlFail& fail);
  TSqlStatement(TSqlStatement&& other) noexcept;
  TSqlStatement(const TSqlStatement&) = delete;
  TSqlStatement& operator=(const TSqlStatement&) = delete;
  TSqlStatement& operator=(TSqlStatement&&) = delete;
  ~TSqlStatement();

  TSqlStatement& Begin();
  TSqlStatement& Bind(int index, std::int64_t value);
  TSqlStatement& Bind(int index, const std::optional<std::int64_t>& value);
  // Bound by length, so that any byte but NUL is kept; SQLite copies it.
  TSqlStatement& Bind(int index, const std::optional<std::string>& text);
  // True while there is a row to read.
  bool Step();
  // Steps a statement of one row and resets it, so that no read is left open: an open read
  // keeps its snapshot in WAL mode, so that games written meanwhile by another game would
  // not be seen, and the log could not be checkpointed past it. False without a row.
  template <typename Read>
  bool Single(Read read) {
    const bool found = Step();
    if (found) read(*this);
    Reset();
    return found;
  }
  void Reset();
  sqlite3_stmt* Get() const { return statement_; }

  // The current row's columns: a missing text is empty, a missing number 0.
  std::string Text(int column) const;
  std::optional<std::string> OptionalText(int column) const;
  std::int64_t Number(int column) const;
  std::optional<std::int64_t> OptionalNumber(int column) const;

 private:
  [[noreturn]] void Failed(int code) const;
  void Check(int code) const;

  const TSqlFail* fail_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace velnor
