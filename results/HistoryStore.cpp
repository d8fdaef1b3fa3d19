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
#include "results/HistorySummary.h"
#include "results/HomeFolder.h"
#include "results/TrustedPath.h"

namespace velnor {

namespace {

// A file that SQLite cannot read as a database: set aside and started afresh when writing.
class EHistoryDamaged : public EHistoryError {
 public:
  explicit EHistoryDamaged(const std::string& text) : EHistoryError(text, THistoryFault::Damaged) {}
};

enum Which {
  kInsert,
  kPlayers,
  kTraining,
  kAll,
  kEntries,
  kStatementCount
};

// Whose game a row is (PlayerOf): its player, or for a game that names none, its name.
// Written the same in every statement, so that SQLite finds it in games_by_player.
#define VELNOR_PLAYER_OF "ifnull(player, name)"

// The order matches Which. ?1 IS NULL stands for everyone's games.
const char* const kSql[kStatementCount] = {
    "INSERT INTO games (played_at, level, score, seconds, name, longer_showing, player, mode, shown_ms, time_ms)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
    // Each player found by one step down the index, not by reading every game.
    "WITH RECURSIVE players(player) AS (SELECT MIN(" VELNOR_PLAYER_OF ") FROM games"
    " UNION ALL SELECT (SELECT MIN(" VELNOR_PLAYER_OF ") FROM games WHERE " VELNOR_PLAYER_OF " > players.player)"
    " FROM players WHERE player IS NOT NULL)"
    " SELECT player FROM players WHERE player IS NOT NULL",
    "SELECT score = 6 FROM games WHERE " VELNOR_PLAYER_OF " = ?1 AND mode = 'training' ORDER BY id",
    "SELECT played_at, level, score, seconds, name, longer_showing, player, mode, shown_ms, time_ms FROM games"
    " WHERE (?1 IS NULL OR " VELNOR_PLAYER_OF " = ?1) ORDER BY id",
    "SELECT played_at, level, score, seconds, mode, shown_ms, time_ms FROM games"
    " WHERE (?1 IS NULL OR " VELNOR_PLAYER_OF " = ?1) ORDER BY id",
};

// The games as version 4 keeps them. A training game has no level; older games had a
// level each and no exact times, which they keep as NULL.
const char* const kGamesSchema =
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " played_at TEXT NOT NULL,"
    " level INTEGER CHECK (level IN (8, 6, 4)),"
    " score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 6),"
    " seconds INTEGER NOT NULL CHECK (seconds >= 0),"
    " name TEXT,"
    " longer_showing INTEGER NOT NULL DEFAULT 0 CHECK (longer_showing IN (0, 1)),"
    " player TEXT,"
    " mode TEXT NOT NULL CHECK (mode IN ('level', 'training')),"
    " shown_ms INTEGER CHECK (shown_ms >= 0),"
    " time_ms INTEGER CHECK (time_ms >= 0),"
    " CHECK ((mode = 'level') = (level IS NOT NULL)));"
    "CREATE INDEX games_by_player ON games (" VELNOR_PLAYER_OF ", mode);";

#undef VELNOR_PLAYER_OF

// An older file read as it is, without changing it (it may be read-only, or still in use
// by an older game): a view of this connection's own shows its games as version 4 would,
// under the table's name, which SQLite looks up in the temporary schema first.
std::string OlderGamesView(std::int64_t schema) {
  return std::string("CREATE TEMP VIEW games AS SELECT id, played_at, level, score, seconds, name, ") +
         (schema >= 3 ? "longer_showing" : "0 AS longer_showing") +
         ", NULL AS player, 'level' AS mode, NULL AS shown_ms, NULL AS time_ms FROM main.games;";
}

// Summaries of a history that lacks some of their tables or triggers (another program's
// doing) go whole before they are made again.
const char* const kDropSummary =
    "DROP TRIGGER IF EXISTS summary_stale_on_update; DROP TRIGGER IF EXISTS summary_stale_on_delete;"
    " DROP TRIGGER IF EXISTS summary_stale_on_insert; DROP TABLE IF EXISTS summary_players;"
    " DROP TABLE IF EXISTS summary_kinds; DROP TABLE IF EXISTS summary_games; DROP TABLE IF EXISTS summary_gaps;"
    " DROP TABLE IF EXISTS summary_mark;";

// The statements that bring a file of an older version (1 to 4) to the current one, or
// make the whole schema in an empty file (0). Version 2 kept figures per level and hour
// in tables of their own, written by a trigger at every game; nothing reads them any
// longer, and they go. The games are copied, ids and all, into a table whose level may
// be NULL, which SQLite cannot change in place.
std::string Upgrade(std::int64_t from) {
  if (from == 0) return std::string(kGamesSchema) + THistorySummary::Schema();
  // Version 5 added the summaries, made from the games by the first game written.
  if (from == 4) return THistorySummary::Schema();
  std::string sql = "DROP TRIGGER IF EXISTS games_into_figures; DROP TABLE IF EXISTS game_levels;"
                    " DROP TABLE IF EXISTS game_hours; ALTER TABLE games RENAME TO games_before_4;";
  sql += kGamesSchema;
  sql += std::string("INSERT INTO games (id, played_at, level, score, seconds, name, longer_showing, mode)"
                     " SELECT id, played_at, level, score, seconds, name, ") +
         (from >= 3 ? "longer_showing" : "0") + ", 'level' FROM games_before_4; DROP TABLE games_before_4;";
  return sql + THistorySummary::Schema();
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

THistoryGame HistoryGameOf(const TPlayedGame& game, std::string playedAt) {
  // No game is shown or arranged in no time at all: a time of 0 is one nobody measured.
  const auto measured = [](std::int64_t ms) { return ms > 0 ? std::optional<std::int64_t>(ms) : std::nullopt; };
  const bool training = game.mode == TGameMode::Training;
  return {std::move(playedAt), training ? 0 : game.level, game.score, game.seconds,        game.name,
          game.longerShowing,  game.player,               game.mode,  measured(game.shownMs), measured(game.timeMs)};
}

std::optional<std::string> PlayerOf(const THistoryGame& game) { return game.player ? game.player : game.name; }

THistoryStore::THistoryStore(std::filesystem::path file, IClock& clock)
    : file_(std::move(file)), clock_(clock), fail_([this](int code) { Fail(code); }) {}

THistoryStore::~THistoryStore() { Close(); }

std::filesystem::path THistoryStore::DefaultFile() {
  // A relative XDG_DATA_HOME or HOME is invalid and ignored, as the base directory rules
  // say: the history never lands in whatever folder the game was started from.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::filesystem::path(data) / "velnor" / "history.sqlite";
  const std::string home = HomeFolder();
  if (home.empty()) return {};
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
  summary_.reset();
  statements_.clear();
  schema_ = 0;
  marked_ = false;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

THistoryStore::TStatement& THistoryStore::Statement(int which) { return statements_[static_cast<std::size_t>(which)].Begin(); }

bool THistoryStore::Open(bool create) {
  // A store that has read an older file as it was brings it up to date before writing.
  if (db_ && (!create || (schema_ == kSchemaVersion && marked_ && summary_))) {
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
      // The games and their indexes only: a fault elsewhere shows as damage when written.
      if (schema_ != 0 && Text("PRAGMA quick_check(games)") != "ok") throw EHistoryDamaged("the history file is damaged");
      // An upgrade that fails is rolled back before WAL mode is turned on, so that a file
      // set aside for it is as it was found.
      if (schema_ < kSchemaVersion || !marked_) BringUpToDate();
      if (Text("PRAGMA journal_mode") != "wal") Text("PRAGMA journal_mode = WAL");
    } else if (schema_ < kSchemaVersion) {
      Run(OlderGamesView(schema_));
    }
    Prepare(create);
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
    // Followed only when the player can rely on it, as the results file's link is.
    struct stat above {};
    if (::stat(folder.parent_path().c_str(), &above) != 0) fail(folder.parent_path(), errno);
    if (!TrustedEntry(info, above)) {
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
  TStatement shape(db_,
                   "SELECT (SELECT application_id FROM pragma_application_id), (SELECT user_version FROM pragma_user_version),"
                   " (SELECT COUNT(*) FROM sqlite_schema),"
                   " (SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name))",
                   fail_);
  shape.Step();
  const std::int64_t id = shape.Number(0);
  const std::int64_t schema = shape.Number(1);
  const std::int64_t entries = shape.Number(2);
  const std::string tables = shape.Text(3);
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
  TStatement statement(db_, sql, fail_);
  statement.Step();
  return statement.Text(0);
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
      const int code = sqlite3_exec(db_, Upgrade(schema).c_str(), nullptr, nullptr, nullptr);
      // An upgrade that cannot be made on this file (a table missing, a row that breaks a
      // rule) will fail as often as it is tried: the file is set aside like a damaged one,
      // and a fresh history started.
      if (code != SQLITE_OK && !IsPassing(code)) {
        throw EHistoryDamaged("the history could not be brought up to date from version " + std::to_string(schema) +
                              ": " + sqlite3_errmsg(db_));
      }
      if (code != SQLITE_OK) Fail(code);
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

void THistoryStore::Prepare(bool create) {
  statements_.reserve(kStatementCount);
  // An older file is only read until it is brought up to date, and its view cannot be written.
  const bool older = schema_ < kSchemaVersion;
  for (int which = 0; which < kStatementCount; ++which) {
    statements_.emplace_back(db_, older && which == kInsert ? "SELECT NULL" : kSql[which], fail_);
  }
  if (older) return;
  try {
    // All three triggers, or a change to the games could go unseen.
    if (Text("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND name LIKE 'summary_stale_on_%'") != "3") {
      throw EHistoryError("the summaries' triggers are missing");
    }
    summary_ = std::make_unique<THistorySummary>(db_, fail_);
  } catch (const EHistoryError&) {
    // Missing or changed summaries: read from the games, and made again by the next game written.
    if (!create) return;
    Run("BEGIN IMMEDIATE");
    try {
      Run(std::string(kDropSummary) + THistorySummary::Schema());
      Run("COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    summary_ = std::make_unique<THistorySummary>(db_, fail_);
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

void THistoryStore::Add(const TPlayedGame& game) { AddAll({HistoryGameOf(game, FormatUtc(clock_.Now()))}); }

void THistoryStore::AddAll(const std::vector<THistoryGame>& games) {
  Writing([&] {
    bool remake = false;
    Run("BEGIN IMMEDIATE");
    try {
      const bool fresh = summary_->Fresh();
      for (const THistoryGame& game : games) {
        const bool training = game.mode == TGameMode::Training;
        TStatement& insert = Statement(kInsert)
                                 .Bind(1, game.playedAt)
                                 .Bind(3, game.score)
                                 .Bind(4, game.seconds)
                                 .Bind(5, game.name)
                                 .Bind(6, game.longerShowing ? 1 : 0)
                                 .Bind(7, game.player)
                                 .Bind(8, std::string(training ? "training" : "level"))
                                 .Bind(9, game.shownMs)
                                 .Bind(10, game.timeMs);
        if (!training) insert.Bind(2, game.level);
        insert.Step();
      }
      // The summaries go on with the games in the same transaction; summaries found stale
      // are made again after it, so that a long remaking never holds a game back.
      remake = !fresh;
      if (fresh) {
        Run("SAVEPOINT summary");
        try {
          summary_->Keep();
          Run("RELEASE summary");
        } catch (const THistorySummary::EStale&) {
          Run("ROLLBACK TO summary; RELEASE summary");
          summary_->Spoil();
          remake = true;
        }
      }
      Run("COMMIT");
    } catch (...) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    if (remake) RemakeSummary();
  });
}

void THistoryStore::RemakeSummary() {
  Run("BEGIN IMMEDIATE");
  try {
    summary_->Rebuild();
    Run("COMMIT");
  } catch (const THistorySummary::EStale&) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw EHistoryError("the history's summaries could not be made from its games");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

THistoryFigures THistoryStore::Figures(const TNameFilter& player, std::int64_t since, std::int64_t now,
                                       const THistoryStatistics::TDayOf& dayOf) {
  summarised_ = false;
  if (!Open(false)) return FiguresOf(THistoryStatistics({}, since), 0, player.has_value(), now, dayOf);
  // One snapshot for the summaries and the games: a game written meanwhile is in both or neither.
  Run("BEGIN");
  THistorySummary::TMissing missing = THistorySummary::TMissing::NotKept;
  std::optional<THistoryFigures> figures;
  try {
    if (summary_) figures = summary_->Figures(player, since, now, dayOf, missing);
    summarised_ = figures.has_value();
    if (!figures) {
      std::vector<THistoryEntry> entries = Entries(player);
      const auto recorded = static_cast<std::int64_t>(entries.size());
      figures = FiguresOf(THistoryStatistics(std::move(entries), since), recorded, player.has_value(), now, dayOf);
    }
    Run("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  if (missing == THistorySummary::TMissing::Stale && !readOnly_) {
    // Made again by the next game written; a lock held meanwhile leaves that to a later reading.
    try {
      summary_->Spoil();
    } catch (const EHistoryError&) {
    }
  }
  return *figures;
}

std::vector<std::string> THistoryStore::Players() {
  std::vector<std::string> players;
  if (!Open(false)) return players;
  TStatement& rows = Statement(kPlayers);
  while (rows.Step()) players.push_back(rows.Text(0));
  return players;
}

std::vector<bool> THistoryStore::TrainingOutcomes(const std::string& player) {
  std::vector<bool> outcomes;
  if (!Open(false)) return outcomes;
  TStatement& rows = Statement(kTraining).Bind(1, player);
  while (rows.Step()) outcomes.push_back(rows.Number(0) != 0);
  return outcomes;
}

void THistoryStore::ForEach(const TNameFilter& player, const std::function<void(const THistoryGame&)>& visit) {
  if (!Open(false)) return;
  TStatement& rows = Statement(kAll).Bind(1, player);
  try {
    while (rows.Step()) {
      visit({rows.Text(0), static_cast<std::int32_t>(rows.Number(1)), static_cast<int>(rows.Number(2)),
             static_cast<std::int32_t>(rows.Number(3)), rows.OptionalText(4), rows.Number(5) != 0, rows.OptionalText(6),
             ModeOfRow(rows, 7), rows.OptionalNumber(8), rows.OptionalNumber(9)});
    }
  } catch (...) {
    // A visitor that stops the reading does not leave it open.
    sqlite3_reset(rows.Get());
    throw;
  }
}

std::vector<THistoryEntry> THistoryStore::Entries(const TNameFilter& player) {
  std::vector<THistoryEntry> entries;
  if (!Open(false)) return entries;
  TStatement& rows = Statement(kEntries).Bind(1, player);
  while (rows.Step()) entries.push_back(EntryOfRow(rows, 0));
  return entries;
}

}  // namespace velnor
