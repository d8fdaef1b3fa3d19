// The game history over SQLite's C API: schema, WAL, prepared statements, and a damaged file set aside.
#include "results/HistoryStore.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "game/Levels.h"
#include "results/FileSizeSignal.h"
#include "results/HistoryError.h"

namespace velnor {

namespace {

// A file that SQLite cannot read as a database: set aside and started afresh when writing.
class EHistoryDamaged : public EHistoryError {
 public:
  explicit EHistoryDamaged(const std::string& text) : EHistoryError(text, THistoryFault::Damaged) {}
};

enum Which {
  kInsert,
  kCount,
  kNames,
  kSummary,
  kGames,
  kNamedGames,
  kHourRange,
  kHours,
  kAll,
  kEntries,
  kStatementCount
};

// The order matches Which. In the figures tables everyone's games are the rows with
// named 0 (and name ''), a player's named 1; in kAll, ?1 IS NULL stands for everyone's.
const char* const kSql[kStatementCount] = {
    "INSERT INTO games (played_at, level, score, seconds, name, longer_showing) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
    "SELECT ifnull(SUM(games), 0) FROM game_levels WHERE level IN (8, 6, 4) AND named = ?1 AND name = ?2",
    // Each name found by one step down the index, not by reading every game.
    "WITH RECURSIVE names(name) AS (SELECT MIN(name) FROM games"
    " UNION ALL SELECT (SELECT MIN(name) FROM games WHERE name > names.name) FROM names WHERE name IS NOT NULL)"
    " SELECT name FROM names WHERE name IS NOT NULL",
    "SELECT level, games, best_seconds FROM game_levels WHERE level IN (8, 6, 4) AND named = ?1 AND name = ?2",
    "SELECT played_at, score, seconds FROM games WHERE level = ?1 ORDER BY id",
    "SELECT played_at, score, seconds FROM games WHERE name = ?2 AND level = ?1 ORDER BY id",
    "SELECT games,"
    " (SELECT MIN(hour) FROM game_hours WHERE level = ?1 AND named = ?2 AND name = ?3),"
    " (SELECT MAX(hour) FROM game_hours WHERE level = ?1 AND named = ?2 AND name = ?3)"
    " FROM game_levels WHERE level = ?1 AND named = ?2 AND name = ?3",
    // In the order of the key: no sort, which took most of the time when SQLite grouped
    // the hours into stretches itself.
    "SELECT hour, games, score_sum, seconds_sum, first_played_at FROM game_hours"
    " WHERE level = ?1 AND named = ?2 AND name = ?3 ORDER BY hour",
    "SELECT played_at, level, score, seconds, name, longer_showing FROM games WHERE (?1 IS NULL OR name = ?1) ORDER BY id",
    "SELECT played_at, level, score, seconds FROM games WHERE (?1 IS NULL OR name = ?1) ORDER BY id",
};

// An older file is only read until it is brought up to date: it has no column for the
// longer showing, which all its games lacked.
const char* const kInsertIntoOlder = "SELECT NULL";
const char* const kAllFromOlder =
    "SELECT played_at, level, score, seconds, name, 0 FROM games WHERE (?1 IS NULL OR name = ?1) ORDER BY id";

// The hour of a game (hours since 1970, UTC) from its played_at column; 0 for a date
// that is not one.
std::string HourOf(const std::string& playedAt) {
  return "ifnull(CAST(strftime('%s', " + playedAt + ") AS INTEGER) / 3600, 0)";
}

// The figures of the games, kept by a trigger with every game, so that the statistics
// read a few thousand rows however many games there are: per level (game_levels) and per
// hour of play at a level (game_hours), each for everyone's games (named 0, name '') and
// for each name's (named 1). Made from the games already kept when an older file gets
// them; a temporary copy, without the trigger, lets a connection read an older file
// without changing it.
std::string FiguresSchema(bool temporary) {
  const std::string figures =
      ", MIN(played_at), COUNT(*), SUM(score), SUM(seconds), MIN(CASE WHEN score = 6 THEN seconds END)";
  const std::string kept =
      " ON CONFLICT DO UPDATE SET first_played_at = min(first_played_at, excluded.first_played_at),"
      " games = games + excluded.games, score_sum = score_sum + excluded.score_sum,"
      " seconds_sum = seconds_sum + excluded.seconds_sum,"
      " best_seconds = coalesce(min(best_seconds, excluded.best_seconds), best_seconds, excluded.best_seconds);";
  std::string schema;
  std::string trigger = "CREATE TRIGGER games_into_figures AFTER INSERT ON games BEGIN";
  for (const bool byHour : {false, true}) {
    const std::string table = byHour ? "game_hours" : "game_levels";
    const auto hour = [byHour](const char* playedAt) { return byHour ? ", " + HourOf(playedAt) : std::string(); };
    schema += std::string("CREATE ") + (temporary ? "TEMP " : "") + "TABLE " + table +
              " (level INTEGER NOT NULL, named INTEGER NOT NULL, name TEXT NOT NULL," +
              (byHour ? " hour INTEGER NOT NULL," : "") +
              " first_played_at TEXT NOT NULL, games INTEGER NOT NULL, score_sum INTEGER NOT NULL,"
              " seconds_sum INTEGER NOT NULL, best_seconds INTEGER,"
              " PRIMARY KEY (level, named, name" + (byHour ? ", hour" : "") + ")) WITHOUT ROWID;" +
              "INSERT INTO " + table + " SELECT level, 0, ''" + hour("played_at") + figures +
              " FROM games GROUP BY level" + hour("played_at") + ";" +
              "INSERT INTO " + table + " SELECT level, 1, name" + hour("played_at") + figures +
              " FROM games WHERE name IS NOT NULL GROUP BY level, name" + hour("played_at") + ";";
    for (const auto& [whose, when] : {std::pair{"0, ''", "true"}, std::pair{"1, NEW.name", "NEW.name IS NOT NULL"}}) {
      trigger += std::string(" INSERT INTO ") + table + " SELECT NEW.level, " + whose + hour("NEW.played_at") +
                 ", NEW.played_at, 1, NEW.score, NEW.seconds, CASE WHEN NEW.score = 6 THEN NEW.seconds END WHERE " +
                 when + kept;
    }
  }
  return temporary ? schema : schema + trigger + " END;";
}

const char* const kGamesSchema =
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " played_at TEXT NOT NULL,"
    " level INTEGER NOT NULL CHECK (level IN (8, 6, 4)),"
    " score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 6),"
    " seconds INTEGER NOT NULL CHECK (seconds >= 0),"
    " name TEXT,"
    " longer_showing INTEGER NOT NULL DEFAULT 0 CHECK (longer_showing IN (0, 1)));"
    "CREATE INDEX games_by_level ON games (level);"
    "CREATE INDEX games_by_name ON games (name, level);";

// The statements that bring a file of schema version `from` to the next; from 0, an
// empty file, they make the whole of the current schema at once.
std::string Upgrade(std::int64_t from) {
  if (from == 0) return kGamesSchema + FiguresSchema(false);
  // 1 to 2: the figures, and a player's games of one level found by the index.
  if (from == 1) return "DROP INDEX games_by_name; CREATE INDEX games_by_name ON games (name, level);" + FiguresSchema(false);
  // 2 to 3: whether the pattern was shown for longer; the games before it were not.
  return "ALTER TABLE games ADD COLUMN longer_showing INTEGER NOT NULL DEFAULT 0 CHECK (longer_showing IN (0, 1));";
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A failure that says nothing about the file: a lock, a full disk, a read-only folder
// or a lack of memory may pass, and the file is left where it is.
bool IsPassing(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::optional<std::string> ColumnName(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  return ColumnText(statement, column);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool UnderFileSizeLimit() {
  struct rlimit limit {};
  return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// SQLite's text for a failure. "disk I/O error" alone does not say that the disk is
// full, or that a folder is read-only: the system's own word for it does.
std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int primary = code & 0xff;
  int systemError = db ? sqlite3_system_errno(db) : 0;
  // A file-size limit is a full disk as far as the history is concerned. SQLite has often
  // forgotten the system's error by the time a failed commit has been rolled back.
  if (systemError == EFBIG || (primary == SQLITE_IOERR && systemError == 0 && UnderFileSizeLimit())) {
    text = sqlite3_errstr(SQLITE_FULL);
    systemError = EFBIG;
  }
  if (systemError != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
                           primary == SQLITE_READONLY)) {
    text += " (" + std::system_category().message(systemError) + ")";
  }
  return text;
}

// How many of SQLite's machine steps go between two looks at a store's stop.
constexpr int kStopCheckSteps = 4096;

// A history being made, before it is put in place: "<file>.new-<process id>".
const std::string kFreshSuffix = ".new-";

// A path as a file: URI's path, every byte but the unreserved ones and '/' escaped.
std::string UriPath(const std::filesystem::path& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri;
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// A file SQLite made and the journals it may have left beside it.
void RemoveWithJournals(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* part : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(WithSuffix(file, part), ignored);
}

// A history being made by a game that has since died (killed, or the machine stopped)
// is left under its fresh name: removed by the next game that makes one. A game still
// running, or one whose number is taken again, keeps its file.
void RemoveStaleFresh(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + kFreshSuffix;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string number = name.substr(prefix.size());
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(number));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    RemoveWithJournals(entry.path());
  }
}

}  // namespace

// One prepared statement, reset and unbound before each use.
class THistoryStore::TStatement {
 public:
  TStatement(THistoryStore& store, const char* sql) : store_(store) {
    const int code = sqlite3_prepare_v3(store.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (code != SQLITE_OK) store.Fail(code);
  }
  TStatement(TStatement&& other) noexcept : store_(other.store_), statement_(std::exchange(other.statement_, nullptr)) {}
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  TStatement& operator=(TStatement&&) = delete;
  ~TStatement() { sqlite3_finalize(statement_); }

  TStatement& Begin() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return *this;
  }
  TStatement& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, index, value));
    return *this;
  }
  TStatement& Bind(int index, const std::optional<std::string>& text) {
    // Bound by length, so that any byte but NUL is kept; SQLite copies it.
    Check(text ? sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT)
               : sqlite3_bind_null(statement_, index));
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    sqlite3_reset(statement_);
    store_.Fail(code);
  }
  // Runs a statement of one row to its end: read gets the row, if there is one, and the
  // statement is reset before returning, so that no read is left open. An open read keeps
  // its snapshot in WAL mode: games written meanwhile by another game would not be seen,
  // and the log could not be checkpointed past it.
  template <typename Read>
  bool Single(Read read) {
    const bool found = Step();
    if (found) read(statement_);
    sqlite3_reset(statement_);
    return found;
  }
  sqlite3_stmt* Get() const { return statement_; }

 private:
  void Check(int code) {
    if (code != SQLITE_OK) store_.Fail(code);
  }

  THistoryStore& store_;
  sqlite3_stmt* statement_ = nullptr;
};

THistoryStore::THistoryStore(std::filesystem::path file, IClock& clock) : file_(std::move(file)), clock_(clock) {}

THistoryStore::~THistoryStore() { Close(); }

std::filesystem::path THistoryStore::DefaultFile() {
  // A relative XDG_DATA_HOME or HOME is invalid and ignored, as the base directory rules
  // say: the history never lands in whatever folder the game was started from.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::filesystem::path(data) / "velnor" / "history.sqlite";
  std::string home;
  if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && *fromEnvironment == '/') {
    home = fromEnvironment;
  } else if (const passwd* account = ::getpwuid(::geteuid()); account && account->pw_dir && *account->pw_dir == '/') {
    home = account->pw_dir;
  } else {
    return {};
  }
  return std::filesystem::path(home) / ".local" / "share" / "velnor" / "history.sqlite";
}

void THistoryStore::Fail(int code) {
  const std::string text = ErrorText(db_, code);
  if (IsDamage(code)) throw EHistoryDamaged(text);
  const int primary = code & 0xff;
  throw EHistoryError(text, primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? THistoryFault::Locked
                                                                                : THistoryFault::Failed);
}

void THistoryStore::Close() {
  statements_.clear();
  schema_ = 0;
  marked_ = false;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

THistoryStore::TStatement& THistoryStore::Statement(int which) { return statements_[static_cast<std::size_t>(which)].Begin(); }

bool THistoryStore::Open(bool create) {
  // A store that has read an older file as it was brings it up to date before writing.
  if (db_ && (!create || (schema_ == kSchemaVersion && marked_))) {
    sqlite3_busy_timeout(db_, create ? kBusyTimeoutMs : kReadBusyTimeoutMs);
    return true;
  }
  Close();
  if (!file_.is_absolute()) throw EHistoryError("no folder for the history: neither XDG_DATA_HOME nor the home folder is known");
  if (create) IgnoreFileSizeSignal();
  place_ = CheckedPlace(create);
  std::error_code error;
  if (!create && (place_.empty() || !std::filesystem::exists(place_, error))) return false;
  if (create) RemoveStaleFresh(place_);
  if (create && !std::filesystem::exists(place_, error)) CreateFresh();
  // A history the player may read but not write is read as it is: opened read-only,
  // SQLite needs neither to write the file nor to make its index beside it.
  readOnly_ = !create && ::access(place_.c_str(), W_OK) != 0;
  // In a folder the player may not write either, SQLite can make no index of the
  // write-ahead log beside the file: without one there, no program is writing the file
  // (nobody may, but its owner after a chmod), and it is read as it stands.
  const bool immutable = readOnly_ && ::access(place_.parent_path().c_str(), W_OK) != 0 &&
                         ::access(WithSuffix(place_, "-shm").c_str(), F_OK) != 0;
  const std::string name = immutable ? "file:" + UriPath(place_) + "?immutable=1" : place_.string();
  const int code = sqlite3_open_v2(name.c_str(), &db_,
                                   (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW |
                                       (immutable ? SQLITE_OPEN_URI : 0),
                                   nullptr);
  try {
    if (code != SQLITE_OK) Fail(code);
    sqlite3_busy_timeout(db_, create ? kBusyTimeoutMs : kReadBusyTimeoutMs);
    if (stop_.stop_possible()) {
      // Asked every few thousand steps of SQLite's machine, which then ends the statement
      // with SQLITE_INTERRUPT: a long read or a temporary copy of the figures as well.
      sqlite3_progress_handler(db_, kStopCheckSteps, [](void* store) {
        return static_cast<THistoryStore*>(store)->stop_.stop_requested() ? 1 : 0;
      }, this);
    }

    schema_ = CheckShape();
    if (schema_ == 0 && !create) {
      Close();
      return false;
    }
    if (create) {
      // Before anything is written: turning on WAL rewrites the header, and a damaged
      // file is to be set aside as it was found.
      // The games and their indexes only: the figures are half the file and made from the
      // games, and a fault in them shows as damage when the game writes its figures.
      if (schema_ != 0 && Text("PRAGMA quick_check(games)") != "ok") throw EHistoryDamaged("the history file is damaged");
      // An upgrade that fails is rolled back before WAL mode is turned on, so that a file
      // set aside for it is as it was found.
      if (schema_ < kSchemaVersion || !marked_) BringUpToDate();
      if (Text("PRAGMA journal_mode") != "wal") Text("PRAGMA journal_mode = WAL");
    } else if (schema_ < kSchemaVersion) {
      // Looking at an older file does not change it (it may be read-only, or still in
      // use by an older game): its figures are counted into tables of this connection's own.
      Run(FiguresSchema(true));
    }
    Prepare();
  } catch (...) {
    Close();
    throw;
  }
  return true;
}

std::filesystem::path THistoryStore::CheckedPlace(bool create) {
  const std::filesystem::path folder = file_.parent_path();
  const auto fail = [](const std::filesystem::path& path, int error) {
    throw EHistoryError(path.string() + ": " + std::system_category().message(error));
  };
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) fail(folder, errno);
    if (!create) return {};
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) throw EHistoryError(folder.parent_path().string() + ": " + error.message());
    // The history's own folder is the player's alone: nobody else can put a link in it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) fail(folder, errno);
    if (::lstat(folder.c_str(), &info) != 0) fail(folder, errno);
  }
  if (S_ISLNK(info.st_mode)) {
    // Followed only when it is the player's own link or that of the owner of the folder
    // it stands in: the rule the kernel keeps in sticky world-writable folders, and the
    // results file's, applied wherever the data folder is.
    struct stat above {};
    if (::stat(folder.parent_path().c_str(), &above) != 0) fail(folder.parent_path(), errno);
    if (info.st_uid != ::geteuid() && info.st_uid != above.st_uid) {
      throw EHistoryError(folder.string() + " is another user's link; the history is not kept through it");
    }
    if (::stat(folder.c_str(), &info) != 0) fail(folder, errno);
  }
  if (!S_ISDIR(info.st_mode)) fail(folder, ENOTDIR);
  if (info.st_uid != ::geteuid()) {
    throw EHistoryError(folder.string() + " belongs to another user; the history is kept only in a folder of the player's own");
  }
  if ((info.st_mode & S_IWOTH) != 0) {
    throw EHistoryError(folder.string() + " may be written by other users; the history is not kept there");
  }
  // SQLite is handed the folder with its links resolved, and follows none itself
  // (SQLITE_OPEN_NOFOLLOW), so that its journals lie beside the file checked here.
  std::array<char, PATH_MAX> resolved{};
  if (::realpath(folder.c_str(), resolved.data()) == nullptr) fail(folder, errno);
  const std::filesystem::path place = std::filesystem::path(resolved.data()) / file_.filename();
  if (::lstat(place.c_str(), &info) != 0) {
    if (errno != ENOENT) fail(file_, errno);
    return place;
  }
  if (S_ISLNK(info.st_mode)) throw EHistoryError(file_.string() + " is a link; the history is kept only in a file of its own");
  if (S_ISREG(info.st_mode) && info.st_uid != ::geteuid()) {
    throw EHistoryError(file_.string() + " belongs to another user; the history is kept only in a file of the player's own");
  }
  return place;
}

void THistoryStore::Run(const std::string& sql) {
  const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(code);
}

std::int64_t THistoryStore::CheckShape() {
  // One statement, so that all is read from one snapshot: another game creating the
  // tables at this moment must not look like a foreign database half made.
  TStatement shape(*this,
                   "SELECT (SELECT application_id FROM pragma_application_id), (SELECT user_version FROM pragma_user_version),"
                   " (SELECT COUNT(*) FROM sqlite_schema),"
                   " (SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name))");
  shape.Step();
  const std::int64_t id = sqlite3_column_int64(shape.Get(), 0);
  const std::int64_t schema = sqlite3_column_int64(shape.Get(), 1);
  const std::int64_t entries = sqlite3_column_int64(shape.Get(), 2);
  const std::string tables = ColumnText(shape.Get(), 3);
  marked_ = id == kApplicationId;
  if (marked_) {
    if (schema > kSchemaVersion) {
      throw EHistoryError("the history was written by a newer version of Velnor (schema " + std::to_string(schema) + ")",
                          THistoryFault::Newer);
    }
    if (schema < 1) throw EHistoryDamaged("the history file has no schema version");
    return schema;
  }
  // SQLite takes a file of no bytes for an empty database: an empty history.
  if (id == 0 && schema == 0 && entries == 0) return 0;
  // Versions 1 and 2 were written before the file was marked as the game's: they are
  // known by their tables, and marked when next written.
  if (id == 0 && ((schema == 1 && tables == "games") || (schema == 2 && tables == "game_hours game_levels games"))) {
    return schema;
  }
  // Another program's database at this name is not the game's to change or set aside.
  throw EHistoryError(file_.string() + " is not a Velnor history; it is left as it is", THistoryFault::NotOurs);
}

std::string THistoryStore::Text(const char* sql) {
  TStatement statement(*this, sql);
  statement.Step();
  return ColumnText(statement.Get(), 0);
}

void THistoryStore::CreateFresh() {
  // Made whole under a name of its own, then put in place only if no other game has
  // put one there meanwhile: a history file is never seen half made.
  const std::filesystem::path fresh = WithSuffix(place_, kFreshSuffix + std::to_string(::getpid()));
  RemoveWithJournals(fresh);
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
  if (code == SQLITE_OK) {
    // No journal beside a file nobody else sees yet: a failure removes it whole. The
    // file is put in WAL mode when it is first opened under its own name.
    const std::string sql = "PRAGMA journal_mode = MEMORY; BEGIN;" + Upgrade(0) + "PRAGMA user_version = " +
                            std::to_string(kSchemaVersion) + "; PRAGMA application_id = " +
                            std::to_string(kApplicationId) + "; COMMIT;";
    code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  const std::string text = ErrorText(db, code);
  sqlite3_close_v2(db);
  if (code != SQLITE_OK) {
    RemoveWithJournals(fresh);
    throw EHistoryError(text);
  }
  int placed = ::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, place_.c_str(), RENAME_NOREPLACE);
  // A file system without that kind of rename still refuses a hard link over a name taken.
  if (placed != 0 && errno == EINVAL) placed = ::link(fresh.c_str(), place_.c_str());
  const int renameError = placed != 0 ? errno : 0;
  RemoveWithJournals(fresh);  // all of it after a failure; after a hard link, the old name
  if (renameError != 0 && renameError != EEXIST) {
    throw EHistoryError(file_.string() + ": " + std::system_category().message(renameError));
  }
}

void THistoryStore::BringUpToDate() {
  // Two games may both find an empty or older file; the write lock taken by BEGIN
  // IMMEDIATE lets only the first change it, and the second finds it done.
  Run("BEGIN IMMEDIATE");
  try {
    std::int64_t schema = CheckShape();
    if (!marked_) Run("PRAGMA application_id = " + std::to_string(kApplicationId));
    if (schema < kSchemaVersion) {
      // An empty file gets the whole schema in one step; an older one each step after its own.
      for (std::int64_t step = schema; step < kSchemaVersion; step = step == 0 ? kSchemaVersion : step + 1) {
        const int code = sqlite3_exec(db_, Upgrade(step).c_str(), nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) continue;
        // A step that cannot be made on this file (a table or an index missing, a row
        // that breaks a rule) will fail as often as it is tried: the file is set aside
        // like a damaged one, and a fresh history started.
        if (!IsPassing(code)) {
          throw EHistoryDamaged("the history could not be brought up to date from version " + std::to_string(step) +
                                ": " + sqlite3_errmsg(db_));
        }
        Fail(code);
      }
      Run("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    }
    Run("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  schema_ = kSchemaVersion;
  marked_ = true;
}

void THistoryStore::Prepare() {
  statements_.reserve(kStatementCount);
  const bool older = schema_ < kSchemaVersion;
  for (int which = 0; which < kStatementCount; ++which) {
    const char* sql = kSql[which];
    if (older && which == kInsert) sql = kInsertIntoOlder;
    if (older && which == kAll) sql = kAllFromOlder;
    statements_.emplace_back(*this, sql);
  }
}

void THistoryStore::MoveAside() {
  std::string stamp = FormatUtc(clock_.Now());
  std::erase(stamp, '-');
  std::erase(stamp, ':');
  std::filesystem::path target = WithSuffix(place_, ".corrupt-" + stamp);
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error); ++n) {
    target = WithSuffix(place_, ".corrupt-" + stamp + "-" + std::to_string(n));
  }
  // The write-ahead log and its index belong to the damaged file and go with it.
  for (const char* part : {"", "-wal", "-shm"}) {
    const std::filesystem::path from = WithSuffix(place_, part);
    if (!std::filesystem::exists(from, error)) continue;
    std::filesystem::rename(from, WithSuffix(target, part), error);
    if (error) throw EHistoryError(from.string() + ": " + error.message());
  }
  setAside_ = target;
}

template <typename Operation>
void THistoryStore::Writing(Operation operation) {
  try {
    Open(true);
    operation();
  } catch (const EHistoryDamaged&) {
    Close();
    MoveAside();
    Open(true);
    operation();
  }
}

void THistoryStore::Add(std::int32_t level, int score, std::int32_t seconds, const std::optional<std::string>& name,
                        bool longerShowing) {
  AddAll({THistoryGame{FormatUtc(clock_.Now()), level, score, seconds, name, longerShowing}});
}

void THistoryStore::AddAll(const std::vector<THistoryGame>& games) {
  Writing([&] {
    const bool many = games.size() > 1;
    if (many && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errcode(db_));
    try {
      for (const THistoryGame& game : games) {
        Statement(kInsert)
            .Bind(1, game.playedAt)
            .Bind(2, game.level)
            .Bind(3, game.score)
            .Bind(4, game.seconds)
            .Bind(5, game.name)
            .Bind(6, game.longerShowing ? 1 : 0)
            .Step();
      }
      if (many && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sqlite3_errcode(db_));
    } catch (...) {
      if (many) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  });
}

std::int64_t THistoryStore::Count(const TNameFilter& name) {
  if (!Open(false)) return 0;
  std::int64_t count = 0;
  Statement(kCount).Bind(1, name ? 1 : 0).Bind(2, name.value_or("")).Single([&](sqlite3_stmt* row) {
    count = sqlite3_column_int64(row, 0);
  });
  return count;
}

std::vector<std::string> THistoryStore::Names() {
  std::vector<std::string> names;
  if (!Open(false)) return names;
  TStatement& rows = Statement(kNames);
  while (rows.Step()) names.push_back(ColumnText(rows.Get(), 0));
  return names;
}

std::vector<TLevelSummary> THistoryStore::Summaries(const TNameFilter& name) {
  std::vector<TLevelSummary> summaries;
  for (const TLevel& level : kLevels) summaries.push_back({level.seconds, 0, std::nullopt});
  if (!Open(false)) return summaries;
  TStatement& rows = Statement(kSummary).Bind(1, name ? 1 : 0).Bind(2, name.value_or(""));
  while (rows.Step()) {
    const auto level = static_cast<std::int32_t>(sqlite3_column_int64(rows.Get(), 0));
    for (TLevelSummary& summary : summaries) {
      if (summary.level != level) continue;
      summary.games = sqlite3_column_int64(rows.Get(), 1);
      if (sqlite3_column_type(rows.Get(), 2) != SQLITE_NULL) {
        summary.bestSeconds = static_cast<std::int32_t>(sqlite3_column_int64(rows.Get(), 2));
      }
    }
  }
  return summaries;
}

std::vector<THistoryPoint> THistoryStore::Series(std::int32_t level, const TNameFilter& name, int maxPoints) {
  std::vector<THistoryPoint> points;
  if (maxPoints < 1 || !Open(false)) return points;
  std::int64_t levelGames = 0;
  std::int64_t first = 0;
  std::int64_t lastHour = 0;
  const bool found = Statement(kHourRange).Bind(1, level).Bind(2, name ? 1 : 0).Bind(3, name.value_or(""))
                         .Single([&](sqlite3_stmt* row) {
                           levelGames = sqlite3_column_int64(row, 0);
                           first = sqlite3_column_int64(row, 1);
                           lastHour = sqlite3_column_int64(row, 2);
                         });
  if (!found) return points;
  if (levelGames <= maxPoints) {
    TStatement& rows = Statement(name ? kNamedGames : kGames).Bind(1, level);
    if (name) rows.Bind(2, name);
    while (rows.Step()) {
      points.push_back({ColumnText(rows.Get(), 0), sqlite3_column_double(rows.Get(), 1),
                        sqlite3_column_double(rows.Get(), 2), 1});
    }
    return points;
  }
  const std::int64_t span = lastHour - first + 1;
  // Hours taken together in stretches of equal length, as few as keep the points within
  // maxPoints.
  const std::int64_t width = (span + maxPoints - 1) / maxPoints;
  TStatement& rows = Statement(kHours).Bind(1, level).Bind(2, name ? 1 : 0).Bind(3, name.value_or(""));
  std::int64_t stretch = -1;
  std::int64_t games = 0;
  std::int64_t scoreSum = 0;
  std::int64_t secondsSum = 0;
  std::string firstPlayedAt;
  const auto addPoint = [&] {
    if (games == 0) return;
    points.push_back({firstPlayedAt, static_cast<double>(scoreSum) / static_cast<double>(games),
                      static_cast<double>(secondsSum) / static_cast<double>(games), games});
  };
  while (rows.Step()) {
    sqlite3_stmt* row = rows.Get();
    const std::int64_t at = (sqlite3_column_int64(row, 0) - first) / width;
    if (at != stretch) {
      addPoint();
      // The hours come in order, so a stretch's first hour holds its first game.
      stretch = at;
      games = scoreSum = secondsSum = 0;
      firstPlayedAt = ColumnText(row, 4);
    }
    games += sqlite3_column_int64(row, 1);
    scoreSum += sqlite3_column_int64(row, 2);
    secondsSum += sqlite3_column_int64(row, 3);
  }
  addPoint();
  return points;
}

void THistoryStore::ForEach(const TNameFilter& name, const std::function<void(const THistoryGame&)>& visit) {
  if (!Open(false)) return;
  TStatement& rows = Statement(kAll).Bind(1, name);
  try {
    while (rows.Step()) {
      sqlite3_stmt* row = rows.Get();
      visit({ColumnText(row, 0), static_cast<std::int32_t>(sqlite3_column_int64(row, 1)),
             static_cast<int>(sqlite3_column_int64(row, 2)), static_cast<std::int32_t>(sqlite3_column_int64(row, 3)),
             ColumnName(row, 4), sqlite3_column_int64(row, 5) != 0});
    }
  } catch (...) {
    // A visitor that stops the reading does not leave it open.
    sqlite3_reset(rows.Get());
    throw;
  }
}

std::vector<THistoryEntry> THistoryStore::Entries(const TNameFilter& name) {
  std::vector<THistoryEntry> entries;
  if (!Open(false)) return entries;
  TStatement& rows = Statement(kEntries).Bind(1, name);
  while (rows.Step()) {
    sqlite3_stmt* row = rows.Get();
    const auto* playedAt = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string_view at = playedAt ? std::string_view(playedAt, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)))
                                         : std::string_view();
    entries.push_back({ParseUtc(at).value_or(0), static_cast<std::int32_t>(sqlite3_column_int64(row, 1)),
                       static_cast<int>(sqlite3_column_int64(row, 2)),
                       static_cast<std::int32_t>(sqlite3_column_int64(row, 3))});
  }
  return entries;
}

}  // namespace velnor
