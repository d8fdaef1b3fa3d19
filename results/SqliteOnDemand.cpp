// SQLite's C API, the library loaded by the first call: the game does not pay at start for relocating a library that only the history uses.
//
// The functions below stand in for those of libsqlite3 that Velnor calls. The first call
// loads the library (dlopen) and every call goes on to the library's own function. Linked
// to SQLite instead, the game had the dynamic linker bind all of the library's 1 600 symbol
// references before its first paint (the library is linked with BIND_NOW), about two
// million instructions. A library that cannot be loaded fails every open with
// SQLITE_CANTOPEN, and sqlite3_errstr says why: the history is then lost, never the game.
// A function of SQLite's that the program starts to use is added to the list below.
#include <dlfcn.h>
#include <sqlite3.h>

#include <string>

namespace {

#define VELNOR_SQLITE_FUNCTIONS(X) \
  X(sqlite3_bind_int)              \
  X(sqlite3_bind_int64)            \
  X(sqlite3_bind_null)             \
  X(sqlite3_bind_text)             \
  X(sqlite3_busy_timeout)          \
  X(sqlite3_clear_bindings)        \
  X(sqlite3_close)                 \
  X(sqlite3_close_v2)              \
  X(sqlite3_column_bytes)          \
  X(sqlite3_column_double)         \
  X(sqlite3_column_int64)          \
  X(sqlite3_column_text)           \
  X(sqlite3_column_type)           \
  X(sqlite3_errcode)               \
  X(sqlite3_errmsg)                \
  X(sqlite3_errstr)                \
  X(sqlite3_exec)                  \
  X(sqlite3_finalize)              \
  X(sqlite3_free)                  \
  X(sqlite3_open)                  \
  X(sqlite3_open_v2)               \
  X(sqlite3_prepare_v2)            \
  X(sqlite3_prepare_v3)            \
  X(sqlite3_progress_handler)      \
  X(sqlite3_reset)                 \
  X(sqlite3_step)                  \
  X(sqlite3_system_errno)

// The library's functions, all of them or none.
struct TSqlite {
#define VELNOR_SQLITE_POINTER(name) decltype(&::name) name = nullptr;
  VELNOR_SQLITE_FUNCTIONS(VELNOR_SQLITE_POINTER)
#undef VELNOR_SQLITE_POINTER
  bool loaded = false;
  std::string error;
};

constexpr const char* kLibrary = "libsqlite3.so.0";

// Loaded once, by whichever thread comes first (the history's writer, or a window reading).
const TSqlite& Sqlite() {
  static const TSqlite sqlite = [] {
    TSqlite found;
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      found.error = std::string("SQLite could not be loaded: ") + (why ? why : kLibrary);
      return found;
    }
#define VELNOR_SQLITE_LOAD(name)                                                      \
  found.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));           \
  if (!found.name) {                                                                  \
    found.error = std::string("SQLite ") + kLibrary + " has no " #name ": too old";   \
    return found;                                                                     \
  }
    VELNOR_SQLITE_FUNCTIONS(VELNOR_SQLITE_LOAD)
#undef VELNOR_SQLITE_LOAD
    found.loaded = true;
    return found;  // the library stays loaded for the rest of the run
  }();
  return sqlite;
}

// The library's function, or failed when the library could not be had. Every function but
// the opening ones needs a connection or a statement, which only the library gives.
template <typename Result, typename Function, typename... Args>
Result Call(Function TSqlite::*function, Result failed, Args... args) {
  const TSqlite& sqlite = Sqlite();
  return sqlite.loaded ? (sqlite.*function)(args...) : failed;
}

}  // namespace

int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
  if (db) *db = nullptr;
  return Call(&TSqlite::sqlite3_open_v2, SQLITE_CANTOPEN, filename, db, flags, vfs);
}
int sqlite3_open(const char* filename, sqlite3** db) {
  if (db) *db = nullptr;
  return Call(&TSqlite::sqlite3_open, SQLITE_CANTOPEN, filename, db);
}
const char* sqlite3_errstr(int code) {
  const TSqlite& sqlite = Sqlite();
  return sqlite.loaded ? sqlite.sqlite3_errstr(code) : sqlite.error.c_str();
}
int sqlite3_close(sqlite3* db) { return Call(&TSqlite::sqlite3_close, SQLITE_OK, db); }
int sqlite3_close_v2(sqlite3* db) { return Call(&TSqlite::sqlite3_close_v2, SQLITE_OK, db); }
void sqlite3_free(void* memory) {
  if (Sqlite().loaded) Sqlite().sqlite3_free(memory);
}
int sqlite3_busy_timeout(sqlite3* db, int ms) { return Call(&TSqlite::sqlite3_busy_timeout, SQLITE_MISUSE, db, ms); }
int sqlite3_errcode(sqlite3* db) { return Call(&TSqlite::sqlite3_errcode, SQLITE_CANTOPEN, db); }
const char* sqlite3_errmsg(sqlite3* db) {
  const TSqlite& sqlite = Sqlite();
  return sqlite.loaded ? sqlite.sqlite3_errmsg(db) : sqlite.error.c_str();
}
int sqlite3_system_errno(sqlite3* db) { return Call(&TSqlite::sqlite3_system_errno, 0, db); }
int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* argument,
                 char** message) {
  return Call(&TSqlite::sqlite3_exec, SQLITE_MISUSE, db, sql, callback, argument, message);
}
int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail) {
  return Call(&TSqlite::sqlite3_prepare_v2, SQLITE_MISUSE, db, sql, bytes, statement, tail);
}
int sqlite3_prepare_v3(sqlite3* db, const char* sql, int bytes, unsigned int flags, sqlite3_stmt** statement,
                       const char** tail) {
  return Call(&TSqlite::sqlite3_prepare_v3, SQLITE_MISUSE, db, sql, bytes, flags, statement, tail);
}
void sqlite3_progress_handler(sqlite3* db, int steps, int (*handler)(void*), void* argument) {
  if (Sqlite().loaded) Sqlite().sqlite3_progress_handler(db, steps, handler, argument);
}
int sqlite3_bind_int(sqlite3_stmt* statement, int index, int value) {
  return Call(&TSqlite::sqlite3_bind_int, SQLITE_MISUSE, statement, index, value);
}
int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
  return Call(&TSqlite::sqlite3_bind_int64, SQLITE_MISUSE, statement, index, value);
}
int sqlite3_bind_null(sqlite3_stmt* statement, int index) {
  return Call(&TSqlite::sqlite3_bind_null, SQLITE_MISUSE, statement, index);
}
int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int bytes, void (*destructor)(void*)) {
  return Call(&TSqlite::sqlite3_bind_text, SQLITE_MISUSE, statement, index, text, bytes, destructor);
}
int sqlite3_clear_bindings(sqlite3_stmt* statement) {
  return Call(&TSqlite::sqlite3_clear_bindings, SQLITE_MISUSE, statement);
}
int sqlite3_step(sqlite3_stmt* statement) { return Call(&TSqlite::sqlite3_step, SQLITE_MISUSE, statement); }
int sqlite3_reset(sqlite3_stmt* statement) { return Call(&TSqlite::sqlite3_reset, SQLITE_MISUSE, statement); }
int sqlite3_finalize(sqlite3_stmt* statement) { return Call(&TSqlite::sqlite3_finalize, SQLITE_OK, statement); }
int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
  return Call(&TSqlite::sqlite3_column_bytes, 0, statement, column);
}
double sqlite3_column_double(sqlite3_stmt* statement, int column) {
  return Call(&TSqlite::sqlite3_column_double, 0.0, statement, column);
}
sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
  return Call(&TSqlite::sqlite3_column_int64, sqlite3_int64{0}, statement, column);
}
const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
  return Call(&TSqlite::sqlite3_column_text, static_cast<const unsigned char*>(nullptr), statement, column);
}
int sqlite3_column_type(sqlite3_stmt* statement, int column) {
  return Call(&TSqlite::sqlite3_column_type, SQLITE_NULL, statement, column);
}
