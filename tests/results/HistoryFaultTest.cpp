// A history that cannot be written never costs a game: Check goes on, Record.txt gets its record
// byte for byte, the trouble is reported once, and a damaged file is set aside, not deleted.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempFolder.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/FileBytes.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/FixedClock.h"
#include "tests/support/HistoryCount.h"
#include "game/Game.h"
#include "results/HistoryError.h"
#include "results/HistoryStatistics.h"
#include "results/HistoryRecorder.h"
#include "results/HistoryStore.h"
#include "results/ResultsFile.h"

namespace velnor {
namespace {

using test::TFakeDisplay;
using test::TFixedClock;
using test::TScriptedRandom;
using test::ReadBytes;
using test::kCannotMountSmallDisk;
using test::RunInChild;
using test::RunOnSmallDisk;
using test::StartChild;
using test::WaitChild;
using test::TTempFolder;
using test::WriteBytes;

using Kind = THistoryTrouble::Kind;

const std::string kRecordBefore = "Anna 12\r\nBoris 7\r\n";

void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// Makes the history file a database of these statements, in a folder made for it.
std::function<void(const std::filesystem::path&)> Database(std::string sql) {
  return [sql = std::move(sql)](const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    Exec(file, sql);
  };
}

// A whole game through TGame with the real results file and a recorder on the history file.
class PlayedGames {
 public:
  PlayedGames(std::filesystem::path record, std::filesystem::path history)
      : record_(std::move(record)),
        results_(record_),
        recorder_(std::move(history), clock_, [this](const THistoryTrouble& trouble) { troubles.push_back(trouble); }) {
    game_.SetHistory(&recorder_);
    game_.Start();
  }

  // Plays one game of the given score on Easy and checks it; the name is typed when asked.
  void Play(int score, const std::string& name) {
    display_.nameToEnter = name;
    game_.Generate();
    while (display_.timer1) game_.MemoriseTick();
    for (int tick = 0; tick < 4; ++tick) game_.ElapsedTick();
    for (int k = 0; k < kPairs; ++k) {
      board_.SetLeft(StripId::pn2, k, board_.Figure(StripId::pn1, k).Left + (k < score ? 0 : 100));
    }
    game_.Check();
    // The history is written on the recorder's own thread; what it kept is looked at once it is done.
    recorder_.WaitUntilWritten(std::chrono::minutes(1));
  }

  const TFakeDisplay& Display() const { return display_; }
  std::vector<THistoryTrouble> troubles;

 private:
  std::filesystem::path record_;
  TBoard board_;
  TFakeDisplay display_;
  TScriptedRandom random_{{3, 1, 4, 0, 5, 2}};
  TResultsFile results_;
  TFixedClock clock_{std::chrono::seconds{1}};
  THistoryRecorder recorder_;
  TGame game_{board_, display_, random_, results_};
};

class HistoryFaultTest : public ::testing::Test {
 protected:
  HistoryFaultTest() { WriteBytes(record_, kRecordBefore); }

  // Two games, a perfect one and one of three; what the player and Record.txt see.
  void PlayBoth(PlayedGames& games) {
    games.Play(6, "Vera");
    games.Play(3, "");
    EXPECT_EQ(ReadBytes(record_), kRecordBefore + "Vera 5\r\n");
    EXPECT_EQ(games.Display().messages, (std::vector<std::string>{"6 правильных", "3 правильных"}));
    EXPECT_EQ(games.Display().nameEntries, 1);
    EXPECT_EQ(games.Display().status[0], "Вы угадали 3 из 6");
    EXPECT_EQ(games.Display().status[1], "");
    EXPECT_TRUE(games.Display().generateEnabled);
  }

  // A history of one game whose write lock another program holds; null if it could not be made.
  sqlite3* HistoryOfOneGameLocked() {
    TFixedClock clock;
    THistoryStore(history_, clock).Add({8, 1, 1, std::nullopt});
    sqlite3* rival = nullptr;
    if (sqlite3_open(history_.c_str(), &rival) == SQLITE_OK &&
        sqlite3_exec(rival, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
      return rival;
    }
    sqlite3_close(rival);
    return nullptr;
  }

  static void Unlock(sqlite3* rival) {
    sqlite3_exec(rival, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(rival);
  }

  std::int64_t StoredGames() {
    TFixedClock clock;
    return test::GamesOf(THistoryStore(history_, clock), std::nullopt);
  }

  TTempFolder folder_;
  std::filesystem::path record_ = folder_ / "Record.txt";
  std::filesystem::path history_ = folder_ / "velnor" / "history.sqlite";
};

TEST_F(HistoryFaultTest, AWorkingHistoryKeepsEveryCheckedGameWithItsLevelAndName) {
  PlayedGames games(record_, history_);
  PlayBoth(games);
  EXPECT_TRUE(games.troubles.empty());
  TFixedClock clock;
  THistoryStore store(history_, clock);
  std::vector<THistoryGame> kept;
  store.ForEach(std::nullopt, [&](const THistoryGame& game) { kept.push_back(game); });
  // The name typed after the perfect game makes Vera the player of both; the display's
  // steady clock stood still, so no arranging time was measured.
  EXPECT_EQ(kept, (std::vector<THistoryGame>{
                      {"2026-12-15T08:00:00Z", 8, 6, 5, "Vera", false, "Vera", TGameMode::Level, 8000, std::nullopt},
                      {"2026-12-15T08:00:01Z", 8, 3, 5, std::nullopt, false, "Vera", TGameMode::Level, 8000, std::nullopt}}));
}

// Each case spoils the history file or its folder before the games; the games must go on.
TEST_F(HistoryFaultTest, AHistoryThatCannotBeWrittenIsReportedOnceAndCostsNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    const char* detail;  // a part of SQLite's (or the system's) text
  };
  const Case cases[] = {
      {"newer schema",
       Database("CREATE TABLE games (x); PRAGMA user_version = 99; PRAGMA application_id = " +
                std::to_string(THistoryStore::kApplicationId)),
       "newer version"},
      // A sound database of another program is neither damaged nor newer: left as it is.
      {"another program's database", Database("CREATE TABLE notes (t); INSERT INTO notes VALUES ('keep');"),
       "is not a Velnor history"},
      {"another program's database at version 7", Database("CREATE TABLE games (x); PRAGMA user_version = 7;"),
       "is not a Velnor history"},
      {"another program's mark", Database("PRAGMA application_id = 1234; PRAGMA user_version = 2;"),
       "is not a Velnor history"},
      {"folder is a file",
       [](const std::filesystem::path& file) { WriteBytes(file.parent_path(), "not a folder"); },
       "Not a directory"},
      {"file is a folder",
       [](const std::filesystem::path& file) { std::filesystem::create_directories(file); },
       "unable to open database file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(history_.parent_path());
    WriteBytes(record_, kRecordBefore);
    c.spoil(history_);
    const std::string before = std::filesystem::is_regular_file(history_) ? ReadBytes(history_) : std::string();
    PlayedGames games(record_, history_);
    PlayBoth(games);
    ASSERT_EQ(games.troubles.size(), 1u);
    EXPECT_EQ(games.troubles[0].kind, Kind::NotWritten);
    EXPECT_NE(games.troubles[0].detail.find(c.detail), std::string::npos) << games.troubles[0].detail;
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(history_), before);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(history_.parent_path()), {}), 1);
    }
  }
}

TEST_F(HistoryFaultTest, ALockHeldLongerThanTheBusyTimeoutLosesTheGameToTheHistoryOnly) {
  sqlite3* rival = HistoryOfOneGameLocked();
  ASSERT_TRUE(rival);
  {
    PlayedGames games(record_, history_);
    PlayBoth(games);
    ASSERT_EQ(games.troubles.size(), 1u);
    EXPECT_EQ(games.troubles[0].detail, "database is locked");
  }
  Unlock(rival);
  EXPECT_EQ(StoredGames(), 1);
}

// A clock that fails at its second reading: the second game cannot even be stamped, and is
// lost on the caller's thread while the writer fails to write the first.
class TClockFailingOnce : public IClock {
 public:
  std::chrono::system_clock::time_point Now() override {
    if (++readings_ == 2) throw std::runtime_error("the clock could not be read");
    return TFixedClock::kStart;
  }

 private:
  int readings_ = 0;
};

// Both threads may find a trouble of the same kind at once: one report between them, and
// (under ThreadSanitizer, make test-tsan) no race on what was reported.
TEST(HistoryRecorderTest, ATroubleFoundOnBothThreadsAtOnceIsReportedOnce) {
  std::mutex mutex;
  std::vector<THistoryTrouble> troubles;
  TClockFailingOnce clock;
  {
    // A relative file: every write fails on the writer thread, with nothing on disk.
    THistoryRecorder recorder("relative/history.sqlite", clock, [&](const THistoryTrouble& trouble) {
      std::lock_guard lock(mutex);
      troubles.push_back(trouble);
    });
    recorder.RecordGame({8, 6, 20, "Vera"});
    recorder.RecordGame({8, 5, 21, std::nullopt});
    EXPECT_TRUE(recorder.WaitUntilWritten(std::chrono::minutes(1)));
    EXPECT_EQ(recorder.Lost(), 2);  // each counted, for the way out to say
  }
  ASSERT_EQ(troubles.size(), 1u);
  EXPECT_EQ(troubles[0].kind, THistoryTrouble::Kind::NotWritten);
}

TEST_F(HistoryFaultTest, AGameIsHandedOverAtOnceWhileALockIsHeldAndWrittenWhenItPasses) {
  sqlite3* rival = HistoryOfOneGameLocked();
  ASSERT_TRUE(rival);
  TFixedClock clock;
  std::vector<THistoryTrouble> troubles;
  THistoryRecorder recorder(history_, clock, [&](const THistoryTrouble& trouble) { troubles.push_back(trouble); });
  // The caller is back before the writer could have the lock: the game waits on the writer's side.
  recorder.RecordGame({6, 6, 9, "Vera"});
  EXPECT_FALSE(recorder.WaitUntilWritten(std::chrono::milliseconds(0)));
  EXPECT_EQ(StoredGames(), 1);
  Unlock(rival);
  EXPECT_TRUE(recorder.WaitUntilWritten(std::chrono::minutes(1)));
  EXPECT_TRUE(troubles.empty());
  EXPECT_EQ(recorder.Lost(), 0);
  EXPECT_EQ(StoredGames(), 2);
}

TEST_F(HistoryFaultTest, AnOlderHistoryIsBroughtUpToDateByTheWriterAndClosingWaitsForEveryGame) {
  // A history of schema version 1 (before the figures): its first game upgrades it.
  std::filesystem::create_directories(history_.parent_path());
  Exec(history_, "CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL,"
                 " level INTEGER NOT NULL CHECK (level IN (8, 6, 4)), score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 6),"
                 " seconds INTEGER NOT NULL CHECK (seconds >= 0), name TEXT);"
                 "CREATE INDEX games_by_level ON games (level); CREATE INDEX games_by_name ON games (name);"
                 "INSERT INTO games VALUES (NULL, '2026-12-01T10:00:00Z', 4, 6, 7, 'Anna');"
                 "PRAGMA user_version = 1;");
  TFixedClock clock;
  std::vector<THistoryTrouble> troubles;
  {
    THistoryRecorder recorder(history_, clock, [&](const THistoryTrouble& trouble) { troubles.push_back(trouble); });
    for (int i = 0; i < 20; ++i) recorder.RecordGame({8, i % 7, 10 + i, "Player " + std::to_string(i)});
  }  // closed at once: the games handed over are written all the same
  EXPECT_TRUE(troubles.empty());
  THistoryStore store(history_, clock);
  std::vector<THistoryGame> kept;
  store.ForEach(std::nullopt, [&](const THistoryGame& game) { kept.push_back(game); });
  ASSERT_EQ(kept.size(), 21u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(kept[static_cast<std::size_t>(i) + 1].name, "Player " + std::to_string(i));
    EXPECT_EQ(kept[static_cast<std::size_t>(i) + 1].seconds, 10 + i);
  }
  const THistoryStatistics figures(store.Entries(std::nullopt), THistoryStatistics::kAllTime);
  EXPECT_EQ(figures.Levels()[0].games, 20);
  EXPECT_EQ(figures.Levels()[2].games, 1);
}

TEST_F(HistoryFaultTest, ADamagedFileIsSetAsideUntouchedAndAFreshHistoryStarted) {
  const auto realButDamaged = [](const std::filesystem::path& file) {
    Exec(file, "PRAGMA page_size = 1024; CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL,"
               " level INTEGER NOT NULL, score INTEGER NOT NULL, seconds INTEGER NOT NULL, name TEXT);"
               "CREATE INDEX games_by_level ON games (level); CREATE INDEX games_by_name ON games (name);"
               "PRAGMA user_version = 1;");
    for (int i = 0; i < 50; ++i) {
      Exec(file, "INSERT INTO games VALUES (NULL, '2026', 8, 3, 20, '" + std::string(200, 'n') + "')");
    }
    // The table's pages after the first, overwritten with noise.
    std::string bytes = ReadBytes(file);
    for (std::size_t i = 1024; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    WriteBytes(file, bytes);
  };
  // The file is checked for the games only before a game is written; damage among the
  // figures a version 2 file kept beside them is found by the upgrade, which drops them.
  const auto damagedFigures = [](const std::filesystem::path& file) {
    Exec(file, "PRAGMA page_size = 1024; CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL,"
               " level INTEGER NOT NULL, score INTEGER NOT NULL, seconds INTEGER NOT NULL, name TEXT);"
               "CREATE INDEX games_by_name ON games (name, level);"
               "CREATE TABLE game_levels (level INTEGER NOT NULL, named INTEGER NOT NULL, name TEXT NOT NULL,"
               " games INTEGER NOT NULL, PRIMARY KEY (level, named, name)) WITHOUT ROWID;"
               "CREATE TABLE game_hours (level INTEGER NOT NULL, named INTEGER NOT NULL, name TEXT NOT NULL,"
               " hour INTEGER NOT NULL, games INTEGER NOT NULL, PRIMARY KEY (level, named, name, hour)) WITHOUT ROWID;"
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199)"
               " INSERT INTO games SELECT NULL, '2026-12-01T10:00:00Z', 8, i % 7, 20, 'Player ' || (i % 5) FROM n;"
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199)"
               " INSERT INTO game_hours SELECT 8, 1, 'Player ' || (i % 5), i, 1 FROM n;"
               "PRAGMA user_version = 2;");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* pages = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat WHERE name = 'game_hours'",
                                 -1, &pages, nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::int64_t, std::int64_t>> spoilt;
    while (sqlite3_step(pages) == SQLITE_ROW) spoilt.emplace_back(sqlite3_column_int64(pages, 0), sqlite3_column_int64(pages, 1));
    sqlite3_finalize(pages);
    sqlite3_close(db);
    ASSERT_GT(spoilt.size(), 1u);
    std::string bytes = ReadBytes(file);
    for (const auto& [page, size] : spoilt) {
      for (std::int64_t i = (page - 1) * size; i < page * size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i * 7 + 3);
    }
    WriteBytes(file, bytes);
  };
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  // An older history that cannot be brought up to date: here a game of a level no
  // version knew, which version 1 did not refuse and the current one does.
  const auto cannotBeUpgraded = [](const std::filesystem::path& file) {
    Exec(file, "CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL, level INTEGER NOT NULL,"
               " score INTEGER NOT NULL, seconds INTEGER NOT NULL, name TEXT);"
               "CREATE INDEX games_by_level ON games (level);"
               "INSERT INTO games VALUES (NULL, '2026-12-01T10:00:00Z', 8, 3, 20, 'Old');"
               "INSERT INTO games VALUES (NULL, '2026-12-01T10:01:00Z', 5, 3, 20, 'Old');"
               "PRAGMA user_version = 1;");
  };
  const Case cases[] = {
      {"text, not a database", [](const std::filesystem::path& file) { WriteBytes(file, std::string(5000, 'z')); }},
      {"an older history that cannot be brought up to date", cannotBeUpgraded},
      {"damaged pages", realButDamaged},
      {"damaged figures", damagedFigures},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(history_.parent_path());
    std::filesystem::create_directories(history_.parent_path());
    WriteBytes(record_, kRecordBefore);
    c.make(history_);
    const std::string damaged = ReadBytes(history_);

    PlayedGames games(record_, history_);
    PlayBoth(games);
    ASSERT_EQ(games.troubles.size(), 1u);
    EXPECT_EQ(games.troubles[0].kind, Kind::SetAside);
    const std::filesystem::path aside = games.troubles[0].detail;
    EXPECT_EQ(aside.parent_path(), history_.parent_path());
    EXPECT_EQ(aside.filename(), "history.sqlite.corrupt-20261215T080001Z");
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_EQ(StoredGames(), 2);
  }
}

// SQLite takes a file of no bytes for an empty database: it is an empty history, made
// into one once, by the first game, and read as empty before that.
TEST_F(HistoryFaultTest, AnEmptyFileIsAnEmptyHistory) {
  std::filesystem::create_directories(history_.parent_path());
  WriteBytes(history_, "");
  EXPECT_EQ(StoredGames(), 0);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    PlayedGames games(record_, history_);
    games.Play(6, "Vera");
    games.Play(3, "");
    EXPECT_TRUE(games.troubles.empty()) << games.troubles[0].detail;
  }
  EXPECT_EQ(StoredGames(), 4);
  for (const auto& entry : std::filesystem::directory_iterator(history_.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
}

// A history the player may read but not write (the file and its folder read-only) is read
// as it is; a game is lost to it, reported, and the file neither changed nor set aside.
TEST_F(HistoryFaultTest, AHistoryThePlayerMayReadButNotWriteIsReadAsItIs) {
  {
    TFixedClock clock;
    THistoryStore(history_, clock).AddAll(std::vector<THistoryGame>(3, {"2026-12-14T08:00:00Z", 6, 4, 9, "Old"}));
  }
  const std::string before = ReadBytes(history_);
  const std::filesystem::path folder = history_.parent_path();
  const auto readOnly = [&] {
    ::chmod(history_.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
  };
  const auto body = [&] {
    TFixedClock clock;
    THistoryStore store(history_, clock);
    try {
      if (test::GamesOf(store, std::nullopt) != 3 || store.Players() != std::vector<std::string>{"Old"}) return 1;
    } catch (const EHistoryError& error) {
      std::fprintf(stderr, "reading: %s\n", error.what());
      return 5;
    }
    if (!store.ReadOnly()) return 2;
    PlayedGames games(record_, history_);
    games.Play(2, "");
    if (games.troubles.size() != 1 || games.troubles[0].kind != Kind::NotWritten) return 3;
    return ::testing::Test::HasFailure() ? 4 : 0;
  };
  int status = 0;
  if (::geteuid() == 0) {
    // Root reads and writes whatever the modes say: the player is another user.
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0711), 0);
    for (const auto& path : {folder, history_, record_}) ASSERT_EQ(::chown(path.c_str(), test::kPlayerId, test::kPlayerId), 0);
    readOnly();
    status = test::RunAsUser(test::kPlayerId, body);
  } else {
    readOnly();
    status = RunInChild(body);
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(history_), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(HistoryFaultTest, TwoGamesWritingAtOnceLoseNothing) {
  constexpr int kGames = 150;
  const auto writer = [&](const char* name) {
    return [&, name] {
      TFixedClock clock;
      THistoryStore store(history_, clock);
      try {
        for (int i = 0; i < kGames; ++i) store.Add({6, i % 7, i, std::string(name)});
      } catch (const EHistoryError& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
      }
      return 0;
    };
  };
  // Both start on a missing file, so that they race to create it too.
  const pid_t first = StartChild(writer("first"));
  const pid_t second = StartChild(writer("second"));
  EXPECT_EQ(WaitChild(first), 0);
  EXPECT_EQ(WaitChild(second), 0);
  TFixedClock clock;
  THistoryStore store(history_, clock);
  EXPECT_EQ(test::GamesOf(store, std::string("first")), kGames);
  EXPECT_EQ(test::GamesOf(store, std::string("second")), kGames);
}

// The folder read-only: by its mode, or, for root whom modes do not stop, by a read-only
// bind mount in the child's own mount namespace.
TEST_F(HistoryFaultTest, AReadOnlyFolderLosesTheGamesToTheHistoryOnly) {
  constexpr int kCannotProtect = 20;
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "file present" : "no file yet");
    std::filesystem::remove_all(history_.parent_path());
    std::filesystem::create_directories(history_.parent_path());
    if (withFile) {
      TFixedClock clock;
      THistoryStore(history_, clock).Add({4, 2, 3, std::nullopt});
    }
    WriteBytes(record_, kRecordBefore);
    const std::string folder = history_.parent_path();
    const int status = RunInChild([&] {
      if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
          return kCannotProtect;
        }
      } else {
        ::chmod(folder.c_str(), 0555);
        if (withFile) ::chmod(history_.c_str(), 0444);
      }
      PlayedGames games(record_, history_);
      PlayBoth(games);
      if (::testing::Test::HasFailure()) return 1;
      if (games.troubles.size() != 1 || games.troubles[0].kind != Kind::NotWritten) return 2;
      return 0;
    });
    ::chmod(folder.c_str(), 0755);
    if (status == kCannotProtect) GTEST_SKIP() << "no read-only mount can be made here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(record_), kRecordBefore + "Vera 5\r\n");
    EXPECT_EQ(StoredGames(), withFile ? 1 : 0);
  }
}

// A file-size limit (ulimit -f 8) with the signal at its default, as a shell leaves it: the
// game must not die of SIGXFSZ in the history, whether or not the game is perfect; the
// record is kept, the history's failure reported once, and no file made on the way stays.
TEST_F(HistoryFaultTest, AFileSizeLimitLosesTheGamesToTheHistoryOnlyAndLeavesNoFreshFiles) {
  constexpr rlim_t kLimit = 8 * 1024;
  for (const bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "a history larger than the limit" : "no history yet");
    std::filesystem::remove_all(history_.parent_path());
    WriteBytes(record_, kRecordBefore);
    if (withFile) {
      TFixedClock clock;
      THistoryStore(history_, clock).AddAll(std::vector<THistoryGame>(200, {"2026-12-14T08:00:00Z", 8, 2, 9, "Old"}));
      ASSERT_GT(std::filesystem::file_size(history_), kLimit);
    }
    // The fresh file of a game that died while making one.
    const pid_t dead = StartChild([] { return 0; });
    ASSERT_EQ(WaitChild(dead), 0);
    std::filesystem::create_directories(history_.parent_path());
    const std::filesystem::path stale = history_.string() + ".new-" + std::to_string(dead);
    WriteBytes(stale, "half made");
    const std::string before = withFile ? ReadBytes(history_) : std::string();

    const int status = RunInChild([&] {
      std::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{kLimit, kLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
      PlayedGames games(record_, history_);
      games.Play(3, "");  // no record: the history alone meets the limit first
      games.Play(6, "Vera");
      if (::testing::Test::HasFailure()) return 1;
      if (games.troubles.size() != 1 || games.troubles[0].kind != Kind::NotWritten) return 2;
      if (games.troubles[0].detail == "database or disk is full (File too large)") return 0;
      std::fprintf(stderr, "reported: %s\n", games.troubles[0].detail.c_str());
      return 3;
    });
    EXPECT_EQ(status, 0) << "300 + 25 is death by SIGXFSZ";
    EXPECT_EQ(ReadBytes(record_), kRecordBefore + "Vera 5\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(history_.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
    }
    if (withFile) {
      EXPECT_EQ(ReadBytes(history_), before);
    }
    EXPECT_EQ(StoredGames(), withFile ? 200 : 0);
  }
}

// A real full disk: a small tmpfs in the child's own mount namespace, filled up after
// the history has been started on it.
TEST_F(HistoryFaultTest, AFullDiskLosesTheGamesToTheHistoryOnlyAndKeepsTheOldOnes) {
  const std::filesystem::path disk = folder_ / "disk";
  std::filesystem::create_directory(disk);
  const int status = RunOnSmallDisk(disk, "256k", [&] {
    const std::filesystem::path history = disk / "velnor" / "history.sqlite";
    {
      TFixedClock clock;
      THistoryStore store(history, clock);
      store.Add({8, 6, 10, "Anna"});
    }
    // Fills the disk to its last byte.
    {
      std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
      const std::string block(4096, 'f');
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
      }
      std::fclose(filler);
    }
    PlayedGames games(record_, history);
    games.Play(6, std::string(100000, 'V'));
    games.Play(6, std::string(100000, 'W'));
    if (::testing::Test::HasFailure()) return 1;
    if (games.troubles.size() != 1 || games.troubles[0].kind != Kind::NotWritten) return 2;
    const std::string& detail = games.troubles[0].detail;
    if (detail.find("No space left on device") == std::string::npos && detail.find("disk is full") == std::string::npos) {
      std::fprintf(stderr, "reported: %s\n", games.troubles[0].detail.c_str());
      return 3;
    }
    std::filesystem::remove(disk / "filler");
    TFixedClock clock;
    return test::GamesOf(THistoryStore(history, clock), std::nullopt) == 1 ? 0 : 4;
  });
  if (status == kCannotMountSmallDisk) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(status, 0);
  // Compared as a whole but reported by size only, the names being long.
  const std::string expected = kRecordBefore + std::string(100000, 'V') + " 5\r\n" + std::string(100000, 'W') + " 5\r\n";
  const std::string record = ReadBytes(record_);
  EXPECT_TRUE(record == expected) << "Record.txt holds " << record.size() << " bytes, not " << expected.size();
}

}  // namespace
}  // namespace velnor
