// The game history: every checked game in one SQLite file per user, and the figures drawn from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "game/GameHistory.h"
#include "results/Clock.h"
#include "results/SqlStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velnor {

// One stored game. PlayedAt is FormatUtc's text; longerShowing marks a game whose
// pattern was shown for twice the level's seconds (false for every game of an older file).
// Level is 0 for a training game (NULL in the file). Player is the player the game knew
// (PlayerOf says whose game it is); shownMs and timeMs are missing for the games of files
// before version 4, which kept whole seconds only.
struct THistoryGame {
  std::string playedAt;
  std::int32_t level = 8;
  int score = 0;
  std::int32_t seconds = 0;
  std::optional<std::string> name;
  bool longerShowing = false;
  std::optional<std::string> player{};
  TGameMode mode = TGameMode::Level;
  std::optional<std::int64_t> shownMs{};
  std::optional<std::int64_t> timeMs{};

  bool operator==(const THistoryGame&) const = default;
};

class THistorySummary;
struct THistoryFigures;

// A checked game as the history keeps it, played at the given moment (FormatUtc's text).
// A time of 0 is kept as missing: the game did not measure it.
THistoryGame HistoryGameOf(const TPlayedGame& game, std::string playedAt);

// One stored game as the statistics read it: at is ParseUtc's seconds since 1970 (0 for a
// date that is not FormatUtc's).
struct THistoryEntry {
  std::int64_t at = 0;
  std::int32_t level = 8;
  int score = 0;
  std::int32_t seconds = 0;
  TGameMode mode = TGameMode::Level;
  std::optional<std::int64_t> shownMs{};
  std::optional<std::int64_t> timeMs{};

  // The arranging time in milliseconds: the whole seconds of a game that kept no more.
  std::int64_t TimeMs() const { return timeMs.value_or(std::int64_t{seconds} * 1000); }
  bool operator==(const THistoryEntry&) const = default;
};

// Whose games to look at: nullopt for everyone's, games without a player included.
using TNameFilter = std::optional<std::string>;

// Whose game it is. A game's player is the one the game knew; a game that names none
// (every game of a file before version 4, where only a perfect game had a name) is the
// game of the name typed after it, the only player it ever told of.
std::optional<std::string> PlayerOf(const THistoryGame& game);

// The file and its folder are created by the first Add, never by a query: a query on a
// missing file finds an empty history. The schema's version is PRAGMA user_version (an
// older file is read as it is, and brought up to date by the first Add); the
// file is in WAL mode with a busy timeout, so that two running games share it; every
// statement is prepared once, with bound parameters only (a name is data, never SQL).
// Names and players are bytes, stored and given back unchanged.
//
// The file is the player's own, as the results file is: its folder must belong to the
// player and be closed to other users' writing; a link standing at the folder's name is
// followed only when the player can rely on it (TrustedEntry: the player's, root's or the
// owner's of the folder it stands in), never another user's; the file itself is never a link (SQLITE_OPEN_NOFOLLOW) and must belong
// to the player. Anything else is a failure before SQLite opens anything.
//
// Every failure throws EHistoryError with SQLite's text (or the system's, for the
// folder), and its kind (THistoryFault). A file that is not a database, is damaged, or is
// an older history that cannot be brought up to date is renamed aside with a
// ".corrupt-<time>" suffix, never deleted, and a fresh one started in its place: Add then
// succeeds, and SetAside() says where the old one went. A file made by a newer version of
// the program, and a sound database of another program (one without the game's
// application_id, other than an older history), are left alone and not written.
class THistoryStore {
 public:
  static constexpr int kSchemaVersion = 5;
  // PRAGMA application_id of a Velnor history ("VLNR"). Files of versions 1 and 2 made
  // before it was set are known by their tables, and get it when next written.
  static constexpr std::int64_t kApplicationId = 0x564C4E52;
  static constexpr int kBusyTimeoutMs = 2000;
  // Reading gives up on a lock held by another program sooner, so that a window says so
  // at once; the games are written on a thread of their own, which can wait.
  static constexpr int kReadBusyTimeoutMs = 200;

  THistoryStore(std::filesystem::path file, IClock& clock);
  THistoryStore(const THistoryStore&) = delete;
  THistoryStore& operator=(const THistoryStore&) = delete;
  ~THistoryStore();

  // The one place the game keeps its history: $XDG_DATA_HOME/velnor/history.sqlite, or
  // ~/.local/share/velnor/ without it. A relative XDG_DATA_HOME or HOME counts as unset
  // (HOME then comes from the user database); empty when no absolute folder is known, and
  // a store on an empty or relative file fails every operation.
  static std::filesystem::path DefaultFile();

  const std::filesystem::path& File() const { return file_; }
  // The file was found read-only for the player by the last query: it is read, and
  // any Add fails.
  bool ReadOnly() const { return readOnly_; }
  // Where a damaged file was put by this store, if it had to.
  const std::optional<std::filesystem::path>& SetAside() const { return setAside_; }
  // Given before the first query: once stop is requested (by any thread), whatever this
  // store is doing gives up within a few thousand of SQLite's steps with an EHistoryError,
  // and so does all that follows. A reading nobody waits for any longer ends soon, and its
  // thread with it.
  void StopWhen(std::stop_token stop) { stop_ = std::move(stop); }

  // Keeps one game, dated by the clock now, with all the game says of it.
  void Add(const TPlayedGame& game);
  // Keeps games as they are, dates included, in one transaction.
  void AddAll(const std::vector<THistoryGame>& games);

  // Every player in the history (PlayerOf), each once, in byte order.
  std::vector<std::string> Players();
  // Whether each of the player's training games was perfect, oldest first: what
  // TStaircase::Replay makes the player's staircase of.
  std::vector<bool> TrainingOutcomes(const std::string& player);
  // Every game of the player(s), oldest first, without its name: what the statistics are made of.
  std::vector<THistoryEntry> Entries(const TNameFilter& player);
  // The statistics window's figures of the player(s) from since on (THistoryStatistics' since),
  // the days in a row up to now, as FiguresOf makes them of Entries: read from the summaries
  // kept beside the games where they are up to date and can tell them, without reading every
  // game; otherwise from every game.
  THistoryFigures Figures(const TNameFilter& player, std::int64_t since, std::int64_t now,
                          const std::function<std::int64_t(std::int64_t at)>& dayOf);
  // The last Figures came from the summaries.
  bool Summarised() const { return summarised_; }
  // Every game of the player(s), oldest first.
  void ForEach(const TNameFilter& player, const std::function<void(const THistoryGame&)>& visit);

 private:
  using TStatement = TSqlStatement;

  bool Open(bool create);
  // The file with its folder's links resolved, once the folder (made, 0700, when create
  // and missing) and the file are found to be the player's: see the class's comment.
  // Empty when the folder is missing and not to be made.
  std::filesystem::path CheckedPlace(bool create);
  void OpenOrSetAside();
  // The statements, and for a version 5 file the summaries: when they are missing or
  // lack their triggers, read from the games, or before writing (create) made again.
  void Prepare(bool create);
  // The summaries made again from every game, in a transaction of their own.
  void RemakeSummary();
  void CreateFresh();
  // Makes the schema of an empty or older file the current one.
  void BringUpToDate();
  void Run(const std::string& sql);
  // The schema's version: 0 for an empty file, 1 to kSchemaVersion for ours (marked_
  // says whether it bears the game's mark); throws for a newer version's file or another
  // program's database.
  std::int64_t CheckShape();
  std::string Text(const char* sql);
  void Close();
  void MoveAside();
  [[noreturn]] void Fail(int code);
  template <typename Operation>
  void Writing(Operation operation);
  TStatement& Statement(int which);

  std::filesystem::path file_;
  std::filesystem::path place_;  // file_ as CheckedPlace last found it
  IClock& clock_;
  sqlite3* db_ = nullptr;
  // The schema's version of the file open now, and whether it bears kApplicationId.
  std::int64_t schema_ = 0;
  bool marked_ = false;
  bool readOnly_ = false;
  TSqlFail fail_;
  std::vector<TStatement> statements_;
  std::unique_ptr<THistorySummary> summary_;
  bool summarised_ = false;
  std::optional<std::filesystem::path> setAside_;
  std::stop_token stop_;
};

}  // namespace velnor
