// TSqlStatement over SQLite's C API.
#include "results/SqlStatement.h"

#include <sqlite3.h>

#include <exception>
#include <utility>

namespace velnor {

// When preparing fails, Check throws out of the constructor and no destructor runs; SQLite has
// then left statement_ null, so nothing leaks.
TSqlStatement::TSqlStatement(sqlite3* db, const char* sql, const TSqlFail& fail) : fail_(&fail) {
  Check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr));
}

// The source keeps a null statement, which its destructor may finalize without effect, so the
// statement is finalized once.
TSqlStatement::TSqlStatement(TSqlStatement&& other) noexcept
    : fail_(other.fail_), statement_(std::exchange(other.statement_, nullptr)) {}

TSqlStatement::~TSqlStatement() { sqlite3_finalize(statement_); }

void TSqlStatement::Failed(int code) const {
  (*fail_)(code);
  // Returning from a [[noreturn]] function would be undefined behaviour.
  std::terminate();  // fail always throws
}

void TSqlStatement::Check(int code) const {
  if (code != SQLITE_OK) Failed(code);
}

TSqlStatement& TSqlStatement::Begin() {
  // SQLite refuses to bind to a statement that is still being stepped, so the reset comes first.
  // It keeps the old bindings; clearing them makes a parameter left unbound NULL. A code returned
  // here repeats a failure of the last step.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return *this;
}

// Parameters count from 1, while the columns read below count from 0.
TSqlStatement& TSqlStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

TSqlStatement& TSqlStatement::Bind(int index, const std::optional<std::int64_t>& value) {
  Check(value ? sqlite3_bind_int64(statement_, index, *value) : sqlite3_bind_null(statement_, index));
  return *this;
}

TSqlStatement& TSqlStatement::Bind(int index, const std::optional<std::string>& text) {
  Check(text ? sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT)
             : sqlite3_bind_null(statement_, index));
  return *this;
}

bool TSqlStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // Failed throws, so the reset must come before it, or the statement would stay active.
  sqlite3_reset(statement_);
  Failed(code);
}

void TSqlStatement::Reset() { sqlite3_reset(statement_); }

std::string TSqlStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // The text is fetched first because that may convert the value, and the byte count must be that
  // of the converted text: the integer 42 gives "42" and 2.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::optional<std::string> TSqlStatement::OptionalText(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Text(column);
}

std::int64_t TSqlStatement::Number(int column) const { return sqlite3_column_int64(statement_, column); }

std::optional<std::int64_t> TSqlStatement::OptionalNumber(int column) const {
  // SQLite reads NULL as 0, so only the type tells a missing number from a stored 0.
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Number(column);
}

}  // namespace velnor
