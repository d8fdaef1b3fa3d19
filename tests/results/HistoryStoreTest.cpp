// The game history store: its file and schema, the games it keeps, the figures it gives, and CSV.
#include "results/HistoryStore.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>

#include <random>
#include <sstream>
#include <stop_token>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/FixedClock.h"
#include "tests/support/HistoryCount.h"
#include "tests/support/TempFolder.h"
#include "results/HistoryCsv.h"
#include "results/HistoryError.h"
#include "results/HistoryStatistics.h"

namespace velnor {
namespace {

using test::TFixedClock;
using test::TTempFolder;

// Every table, index and trigger of the current schema: the games and their summaries.
constexpr const char* kSchemaNames =
    "games,games_by_player,sqlite_autoindex_summary_players_1,summary_games,summary_gaps,summary_kinds,summary_mark,"
    "summary_perfect,"
    "summary_players,summary_stale_on_delete,summary_stale_on_insert,summary_stale_on_update";

// One value read straight from the file with SQLite, bypassing the store.
std::string Query(const std::filesystem::path& file, const std::string& sql) {
  // SQLite usually hands back a connection even when opening fails, so the close at the end runs
  // on both paths. A pointer still null is harmless there.
  sqlite3* db = nullptr;
  // Each way of failing leaves its own text in place of a value, so a mismatch in an EXPECT_EQ
  // tells whether the open, the SQL or an empty result was the cause.
  std::string value = "(cannot open)";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    value = "(no row)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      value = std::string("(error) ") + sqlite3_errmsg(db);
    } else if (sqlite3_step(statement) == SQLITE_ROW) {
      // The text belongs to the statement and goes with it, so it is copied into the string before
      // the finalize below. An SQL NULL has no text and is returned as the word NULL.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      value = text ? text : "NULL";
    }
    // This has to come before the close, because sqlite3_close refuses a connection that still has
    // statements. After a failed prepare the statement is null and finalizing it does nothing.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Copies each visited game, in the order ForEach gives them, so that tests can compare and index
// whole lists. Without a name the filter is empty and everyone's games are visited, those without
// a name included.
std::vector<THistoryGame> AllGames(THistoryStore& store, const TNameFilter& name = std::nullopt) {
  std::vector<THistoryGame> games;
  store.ForEach(name, [&](const THistoryGame& game) { games.push_back(game); });
  return games;
}

// The tables of an older version, as that version made them, and its number.
std::string OlderSchema(int version) {
  // The column list is left open on purpose: versions 1 and 2 close it at once, while version 3
  // first adds its longer_showing column.
  const std::string games =
      "CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL,"
      " level INTEGER NOT NULL CHECK (level IN (8, 6, 4)), score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 6),"
      " seconds INTEGER NOT NULL CHECK (seconds >= 0), name TEXT";
  // The figures that versions 2 and 3 kept beside the games. With the trigger, the first game at
  // level 8 inserts the row (8, 0, '', 1) and the second raises its count to 2. An upgrade has to
  // drop both tables and the trigger, since none of them is in kSchemaNames.
  const std::string figures =
      "CREATE TABLE game_levels (level INTEGER NOT NULL, named INTEGER NOT NULL, name TEXT NOT NULL,"
      " games INTEGER NOT NULL, PRIMARY KEY (level, named, name)) WITHOUT ROWID;"
      "CREATE TABLE game_hours (level INTEGER NOT NULL, named INTEGER NOT NULL, name TEXT NOT NULL, hour INTEGER NOT NULL,"
      " games INTEGER NOT NULL, PRIMARY KEY (level, named, name, hour)) WITHOUT ROWID;"
      "CREATE TRIGGER games_into_figures AFTER INSERT ON games BEGIN"
      " INSERT INTO game_levels VALUES (NEW.level, 0, '', 1) ON CONFLICT DO UPDATE SET games = games + 1; END;";
  // Only 1, 2 and 3 have tables here; another number would give a file with nothing but its
  // version set.
  std::string schema;
  if (version == 1) schema = games + "); CREATE INDEX games_by_level ON games (level); CREATE INDEX games_by_name ON games (name);";
  if (version == 2) schema = games + "); CREATE INDEX games_by_name ON games (name, level);" + figures;
  if (version == 3) {
    schema = games + ", longer_showing INTEGER NOT NULL DEFAULT 0 CHECK (longer_showing IN (0, 1)));"
                     "CREATE INDEX games_by_level ON games (level); CREATE INDEX games_by_name ON games (name, level);" +
             figures;
  }
  // A fresh SQLite file has user_version 0, so the number must be written explicitly. The text
  // ends in a semicolon so that callers can append inserts or the application id.
  return schema + "PRAGMA user_version = " + std::to_string(version) + ";";
}

// Runs one or more statements on a connection of its own, creating the file if needed but not its
// folder. The function returns void because ASSERT_EQ needs that; a failed ASSERT leaves this
// helper only, and the calling test goes on.
void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class HistoryStoreTest : public ::testing::Test {
 protected:
  // The order of these members matters: file_ is built from folder_, and store_ from file_ and
  // clock_. They are destroyed in reverse, so the store is gone before its folder.
  TTempFolder folder_;
  std::filesystem::path file_ = folder_ / "data" / "velnor" / "history.sqlite";
  // Each game added through Add is dated one minute after the one before: 08:00:00, 08:01:00,
  // 08:02:00 and so on. Many expected times below rest on this step.
  TFixedClock clock_{std::chrono::seconds{60}};
  THistoryStore store_{file_, clock_};
};

TEST_F(HistoryStoreTest, QueriesOnAMissingFileFindNothingAndCreateNothing) {
  EXPECT_EQ(test::GamesOf(store_, std::nullopt), 0);
  EXPECT_TRUE(store_.Players().empty());
  EXPECT_TRUE(store_.TrainingOutcomes("Anna").empty());
  EXPECT_TRUE(AllGames(store_).empty());
  // Looks for the topmost folder rather than the file, so that a read which created just the
  // folders would fail too.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data"));
}

TEST_F(HistoryStoreTest, TheFirstGameCreatesFolderAndFileWithTheVersionedSchemaInWalMode) {
  // Add takes level, score, seconds and name and dates the game itself, whereas the THistoryGame
  // lists given to AddAll start with their own time.
  store_.Add({8, 6, 31, "Anna"});
  ASSERT_TRUE(std::filesystem::is_regular_file(file_));
  EXPECT_EQ(Query(file_, "PRAGMA user_version"), std::to_string(THistoryStore::kSchemaVersion));
  EXPECT_EQ(Query(file_, "PRAGMA application_id"), std::to_string(THistoryStore::kApplicationId));
  // WAL mode is recorded in the file itself, which is why this separate read-only connection can
  // see it.
  EXPECT_EQ(Query(file_, "PRAGMA journal_mode"), "wal");
  // The columns come in table order, so this pins their order as well as their names.
  EXPECT_EQ(Query(file_, "SELECT group_concat(name, ',') FROM pragma_table_info('games')"),
            "id,played_at,level,score,seconds,name,longer_showing,player,mode,shown_ms,time_ms");
  // The inner query sorts the names before they are joined; without it the text would depend on
  // the order in which the schema was created.
  EXPECT_EQ(Query(file_, "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema ORDER BY name)"),
            kSchemaNames);
  EXPECT_EQ(Query(file_, "SELECT played_at || ' ' || level || ' ' || score || ' ' || seconds || ' ' || name FROM games"),
            "2026-12-15T08:00:00Z 8 6 31 Anna");
}

TEST_F(HistoryStoreTest, EachGameIsOneRowDatedByTheClockWithOrWithoutAName) {
  store_.Add({8, 6, 31, "Anna"});
  store_.Add({6, 2, 17, std::nullopt});
  store_.Add({4, 6, 9, ""});
  // No name and an empty name are different values and must come back as such: the second game has
  // none, the third has "".
  EXPECT_EQ(AllGames(store_), (std::vector<THistoryGame>{{"2026-12-15T08:00:00Z", 8, 6, 31, "Anna"},
                                                         {"2026-12-15T08:01:00Z", 6, 2, 17, std::nullopt},
                                                         {"2026-12-15T08:02:00Z", 4, 6, 9, ""}}));
  EXPECT_EQ(Query(file_, "SELECT COUNT(*) FROM games WHERE name IS NULL"), "1");
}

// A reader that stays open, as the statistics window does, sees the games another game
// writes meanwhile: none of its reads keeps its snapshot past the call.
TEST_F(HistoryStoreTest, EveryReadSeesTheGamesAnotherStoreWroteSinceTheLastRead) {
  store_.Add({8, 6, 31, "Anna"});
  THistoryStore reader(file_, clock_);
  // Reads through five different calls in one go, so that a snapshot kept by one of them would
  // show as an old number in the next round.
  const auto read = [&] {
    return std::tuple(test::GamesOf(reader, std::nullopt), test::GamesOf(reader, "Anna"), reader.Players().size(),
                      AllGames(reader).size(), reader.TrainingOutcomes("Anna").size());
  };
  // In order: all games, Anna's games, the players, the games visited and Anna's training games.
  EXPECT_EQ(read(), std::tuple(1, 1, 1u, 1u, 0u));
  store_.Add({8, 4, 20, "Boris"});
  // Boris's game raises the total, the players and the games visited to 2; Anna's count stays at
  // 1.
  EXPECT_EQ(read(), std::tuple(2, 1, 2u, 2u, 0u));
  store_.Add({0, 6, 18, std::nullopt, false, "Anna", TGameMode::Training, 8000, 18200});
  // The training game has no typed name but has Anna as its player, so it counts as hers: her
  // games go to 2 and her outcomes to 1, while the players stay at 2.
  EXPECT_EQ(read(), std::tuple(3, 2, 2u, 3u, 1u));
  // Nothing of the reader holds the log back: a checkpoint empties it, busy 0.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // A first read finds the log; a connection that has read nothing yet knows of none.
  EXPECT_EQ(sqlite3_exec(db, "SELECT COUNT(*) FROM games", nullptr, nullptr, nullptr), SQLITE_OK);
  // Starts at -1, which is also what SQLite reports for a database that is not in WAL mode, so the
  // 0 expected below has to come from a checkpoint of a real log.
  int logFrames = -1;
  int checkpointed = -1;
  // Truncating the log needs every reader to be off it. With reader still alive here, a snapshot
  // it had kept open would make this return SQLITE_BUSY instead of SQLITE_OK.
  EXPECT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(logFrames, 0);
}

// A reading nobody waits for gives up soon after its stop is asked for, from the first
// query or in the middle of one, and leaves the file to every other store as it was.
TEST_F(HistoryStoreTest, AStoppedReadGivesUpSoonAndLeavesTheFileAsItWas) {
  std::vector<THistoryGame> games;
  // The list is long so that a stop in the middle of a read leaves plenty unread. The scores run
  // through 0 to 6 again and again.
  for (int i = 0; i < 20000; ++i) games.push_back({FormatUtc(clock_.Now()), 8, i % 7, 20, "Anna"});
  store_.AddAll(games);
  {
    std::stop_source stop;
    THistoryStore reader(file_, clock_);
    // The token is given to this reader alone; store_ has none and can write later in the test
    // while the reader's stop has long been asked for.
    reader.StopWhen(stop.get_token());
    EXPECT_EQ(reader.Entries(std::nullopt).size(), games.size());  // not asked: read to the end
    int visited = 0;
    EXPECT_THROW(reader.ForEach(std::nullopt,
                                [&](const THistoryGame&) {
                                  // Asks for the stop from inside the visit, at the first game, so
                                  // the query is certainly under way when it comes.
                                  if (++visited == 1) stop.request_stop();
                                }),
                 EHistoryError);
    // The bound leaves room for a stop that is not noticed at the very next game, yet is far below
    // the 20000 a full read would visit.
    EXPECT_LT(visited, 1000);
    // The token stays stopped, so a later read on the same store gives up as well instead of
    // returning an empty or partial list.
    EXPECT_THROW(reader.Entries("Anna"), EHistoryError);
  }
  {
    std::stop_source stop;
    // Here the stop comes before the store has read anything, which covers the very first query.
    stop.request_stop();
    THistoryStore reader(file_, clock_);
    reader.StopWhen(stop.get_token());
    EXPECT_THROW(reader.Entries(std::nullopt), EHistoryError);
  }
  // Writing after the abandoned reads shows that they left no lock behind; the count of 20001
  // below shows that no game was lost.
  store_.Add({6, 6, 12, "Boris"});
  EXPECT_EQ(THistoryStore(file_, clock_).Entries(std::nullopt).size(), games.size() + 1);
  EXPECT_EQ(Query(file_, "PRAGMA quick_check"), "ok");
}

TEST_F(HistoryStoreTest, NamesAreBoundAsDataAndComeBackByteForByte) {
  std::string binary;
  // Bytes 1 to 255 in a row are not valid UTF-8, so a name that was checked or converted on the
  // way would come back changed. Byte 0 is left out.
  for (int byte = 1; byte < 256; ++byte) binary += static_cast<char>(byte);
  const std::vector<std::string> names = {
      "O'Brien",
      "\"quoted\"",
      "'; DROP TABLE games; --",
      "Robert'); DELETE FROM games WHERE ('1'='1",
      "?1 ?2 :name @x $y",
      binary,
      std::string(1 << 20, 'x'),
      "Вера Никитина",
  };
  for (const std::string& name : names) store_.Add({6, 6, 20, name});

  const std::vector<THistoryGame> games = AllGames(store_);
  // An ASSERT, because the loop below indexes games by the position of the names.
  ASSERT_EQ(games.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(games[i].name, names[i]) << "name " << i;
  // One of the names holds a DROP TABLE; the table is still there only if that text was never run
  // as SQL.
  EXPECT_EQ(Query(file_, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'games'"), "1");
  // The same names now go in as filters. Each must match its own game and no other, the one of a
  // megabyte included.
  for (const std::string& name : names) EXPECT_EQ(test::GamesOf(store_, name), 1) << name.substr(0, 40);
  // Pasted into the SQL, this filter would hold for every row. As a bound value it is just a name
  // nobody has, so it finds 0 games.
  EXPECT_EQ(test::GamesOf(store_, std::string("O'Brien' OR '1'='1")), 0);
}

TEST_F(HistoryStoreTest, OutOfRangeGamesAreRefusedWithSqlitesText) {
  struct Case {
    std::int32_t level;
    int score;
    std::int32_t seconds;
  };
  // Each case breaks one rule and keeps the other fields in range: a level that is not 8, 6 or 4,
  // a score above 6, a score below 0, and negative seconds.
  for (const Case& bad : {Case{7, 3, 10}, Case{8, 7, 10}, Case{8, -1, 10}, Case{4, 3, -5}}) {
    try {
      store_.Add({bad.level, bad.score, bad.seconds, "x"});
      // Reached only when Add did not throw; without this line an accepted game would pass
      // unnoticed.
      ADD_FAILURE() << "accepted level " << bad.level << " score " << bad.score << " seconds " << bad.seconds;
    } catch (const EHistoryError& error) {
      EXPECT_NE(std::string(error.what()).find("CHECK constraint failed"), std::string::npos) << error.what();
    }
  }
  // None of the four refused games may have left a row.
  EXPECT_EQ(test::GamesOf(store_, std::nullopt), 0);
}

TEST_F(HistoryStoreTest, EachPlayersGamesAreFoundWithTheBestTimeOfTheirPerfectGamesPerLevel) {
  // These games carry their own times, so the clock plays no part in this test.
  store_.AddAll({{"2026-01-01T10:00:00Z", 8, 6, 40, "Anna"},
                 {"2026-01-01T10:01:00Z", 8, 5, 10, "Anna"},  // faster, but not perfect
                 {"2026-01-01T10:02:00Z", 8, 6, 25, "Boris"},
                 {"2026-01-01T10:03:00Z", 6, 6, 30, "Anna"},
                 {"2026-01-01T10:04:00Z", 6, 6, 22, "Anna"},
                 {"2026-01-01T10:05:00Z", 4, 3, 15, std::nullopt}});
  struct Case {
    TNameFilter name;
    std::int64_t count;
    struct Level {
      std::int32_t level;
      std::int64_t games;
      std::optional<std::int32_t> bestSeconds;
    };
    std::vector<Level> summaries;
  };
  // The best time counts perfect games only, those with score 6. At level 8 everyone's perfect
  // games took 40 and 25 seconds, giving 25. Anna's own best there is 40, although her game with
  // score 5 took 10. A level without a perfect game has no best time, even when games were played
  // on it.
  const Case cases[] = {
      {std::nullopt, 6, {{8, 3, 25}, {6, 2, 22}, {4, 1, std::nullopt}}},
      {"Anna", 4, {{8, 2, 40}, {6, 2, 22}, {4, 0, std::nullopt}}},
      {"Boris", 1, {{8, 1, 25}, {6, 0, std::nullopt}, {4, 0, std::nullopt}}},
      {"Nobody", 0, {{8, 0, std::nullopt}, {6, 0, std::nullopt}, {4, 0, std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.value_or("everyone"));
    EXPECT_EQ(test::GamesOf(store_, c.name), c.count);
    // The store returns the games and THistoryStatistics does the counting, so this checks the
    // name filter and the figures together.
    const std::vector<TLevelStatistics> summaries =
        THistoryStatistics(store_.Entries(c.name), THistoryStatistics::kAllTime).Levels();
    // All three levels are listed in the order 8, 6, 4 even without games, as for Nobody; the loop
    // below relies on that.
    ASSERT_EQ(summaries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(summaries[i].level, c.summaries[i].level);
      EXPECT_EQ(summaries[i].games, c.summaries[i].games);
      EXPECT_EQ(summaries[i].bestSeconds, c.summaries[i].bestSeconds);
    }
  }
  // Each player appears once, and the game without a name adds nobody.
  EXPECT_EQ(store_.Players(), (std::vector<std::string>{"Anna", "Boris"}));
}

// The figures of an older file, read as it is, equal those of the same games in a new
// one; the first game written brings it up to date.
TEST_F(HistoryStoreTest, AnOlderFileIsReadUnchangedAndBroughtUpToDateByTheNextGame) {
  const char* const version1 =
      "CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL,"
      " level INTEGER NOT NULL CHECK (level IN (8, 6, 4)), score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 6),"
      " seconds INTEGER NOT NULL CHECK (seconds >= 0), name TEXT);"
      "CREATE INDEX games_by_level ON games (level); CREATE INDEX games_by_name ON games (name);"
      "PRAGMA user_version = 1;";
  // A fixed seed: the standard defines this generator's output exactly, so each run builds the
  // same 300 games.
  std::mt19937 random(12);
  std::vector<THistoryGame> games;
  // This is 2026-01-01T10:00:00Z. With 300 steps of under 3000 seconds the games end within eleven
  // days, well before the March game added further down.
  auto at = std::chrono::sys_seconds{std::chrono::seconds{1767261600}};
  const char* names[] = {"Anna", "Boris", "", "Вера"};
  for (int i = 0; i < 300; ++i) {
    // A step can be 0, so two games may share a time, but time never runs backwards.
    at += std::chrono::seconds(random() % 3000);
    std::optional<std::string> name;
    // About one game in four has no name, and the empty string is among the names, so both cases
    // are mixed into the comparison.
    if (random() % 4 != 0) name = names[random() % 4];
    // The level becomes 8, 6 or 4, the score 0 to 6 and the seconds 0 to 59, all within the CHECKs
    // of the version 1 table.
    games.push_back({FormatUtc(at), static_cast<std::int32_t>(8 - 2 * (random() % 3)), static_cast<int>(random() % 7),
                     static_cast<std::int32_t>(random() % 60), name});
  }

  const std::filesystem::path older = folder_ / "older.sqlite";
  sqlite3* db = nullptr;
  // The file is filled through SQLite directly, because a store would write the current schema.
  ASSERT_EQ(sqlite3_open(older.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, version1, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO games (played_at, level, score, seconds, name) VALUES (?, ?, ?, ?, ?)", -1,
                               &insert, nullptr),
            SQLITE_OK);
  for (const THistoryGame& game : games) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the binding does not depend on how
    // long the string lives.
    sqlite3_bind_text(insert, 1, game.playedAt.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, game.level);
    sqlite3_bind_int(insert, 3, game.score);
    sqlite3_bind_int(insert, 4, game.seconds);
    if (game.name) {
      sqlite3_bind_text(insert, 5, game.name->c_str(), -1, SQLITE_TRANSIENT);
    } else {
      // Resetting a statement keeps its bindings, so without this a game with no name would get
      // the name of the game before it.
      sqlite3_bind_null(insert, 5);
    }
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // A statement that has been stepped must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  // Taken after the close, when the file is complete, and compared again once the store has read
  // from it.
  const std::string olderBytes = test::ReadBytes(older);

  store_.AddAll(games);
  THistoryStore old(older, clock_);
  // Compares the old file with the new one for several filters. It runs twice, before and after
  // the upgrade, and takes its variables by reference so that the second run sees the added game.
  const auto expectSameFigures = [&] {
    EXPECT_EQ(old.Players(), store_.Players());
    // TNameFilter() means everyone, while TNameFilter("") means the games under an empty name; the
    // two must not be confused.
    for (const TNameFilter& name : {TNameFilter(), TNameFilter("Anna"), TNameFilter(""), TNameFilter("Nobody")}) {
      SCOPED_TRACE(name.value_or("everyone"));
      EXPECT_EQ(test::GamesOf(old, name), test::GamesOf(store_, name));
      // What the statistics window reads: the games themselves.
      EXPECT_EQ(old.Entries(name), store_.Entries(name));
      const THistoryStatistics oldFigures(old.Entries(name), THistoryStatistics::kAllTime);
      const THistoryStatistics figures(store_.Entries(name), THistoryStatistics::kAllTime);
      EXPECT_EQ(oldFigures.Levels(), figures.Levels());
      for (const std::int32_t level : {8, 6, 4}) EXPECT_EQ(oldFigures.Points(level), figures.Points(level)) << level;
    }
  };
  expectSameFigures();
  // Guards the comparison above, which would also hold if both stores were empty.
  EXPECT_EQ(test::GamesOf(store_, std::nullopt), 300);
  EXPECT_EQ(test::ReadBytes(older), olderBytes);
  EXPECT_EQ(Query(older, "PRAGMA user_version"), "1");
  EXPECT_EQ(Query(older, "PRAGMA application_id"), "0");

  const THistoryGame next{"2026-03-01T08:00:00Z", 4, 6, 3, "Anna"};
  // AddAll keeps the given time, so both stores receive exactly the same game; Add would have
  // dated it by the clock.
  old.AddAll({next});
  store_.AddAll({next});
  EXPECT_EQ(Query(older, "PRAGMA user_version"), std::to_string(THistoryStore::kSchemaVersion));
  EXPECT_EQ(Query(older, "PRAGMA application_id"), std::to_string(THistoryStore::kApplicationId));
  EXPECT_EQ(AllGames(old), AllGames(store_));
  expectSameFigures();
  // Index 2 is level 4. The new game's 3 seconds win only because the seeded games hold no faster
  // perfect one of Anna's; since their seconds start at 0, another seed could change this figure.
  EXPECT_EQ(THistoryStatistics(store_.Entries("Anna"), THistoryStatistics::kAllTime).Levels()[2].bestSeconds, 3);
}

// Version 2 knew nothing of the longer showing: its games read as shown for the level's
// time, the file unchanged, until the next game adds the column and marks itself.
TEST_F(HistoryStoreTest, AVersion2FileGetsTheLongerShowingMarkWithTheNextGame) {
  const std::filesystem::path older = folder_ / "version2.sqlite";
  // This version 2 file carries the application id, unlike the one in the test of the unmarked
  // file.
  Exec(older, OlderSchema(2) + "PRAGMA application_id = " + std::to_string(THistoryStore::kApplicationId) +
                  "; INSERT INTO games (played_at, level, score, seconds, name) VALUES"
                  " ('2026-12-15T08:00:00Z', 8, 6, 31, 'Anna'), ('2026-12-15T08:01:00Z', 6, 2, 17, NULL);");
  const std::string olderBytes = test::ReadBytes(older);

  THistoryStore old(older, clock_);
  const std::vector<THistoryGame> before = AllGames(old);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_FALSE(before[0].longerShowing || before[1].longerShowing);
  EXPECT_EQ(test::GamesOf(old, std::nullopt), 2);
  EXPECT_EQ(test::ReadBytes(older), olderBytes);

  // The fifth value marks the longer showing.
  old.Add({8, 6, 40, "Anna", true});
  EXPECT_EQ(Query(older, "PRAGMA user_version"), std::to_string(THistoryStore::kSchemaVersion));
  // The two older rows take 0, the value for a normal showing, and the new game alone has 1.
  EXPECT_EQ(Query(older, "SELECT group_concat(longer_showing) FROM games"), "0,0,1");
  const std::vector<THistoryGame> after = AllGames(old);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_TRUE(after[2].longerShowing);
  // A game with the longer showing counts in the figures like any other: Anna's 31 and 40 second
  // games make 2 at level 8.
  EXPECT_EQ(THistoryStatistics(old.Entries("Anna"), THistoryStatistics::kAllTime).Levels()[0].games, 2);
}

TEST_F(HistoryStoreTest, ALongerShowingIsKeptWithItsGameOnly) {
  store_.Add({8, 6, 31, "Anna"});
  store_.Add({8, 6, 45, "Anna", true});
  const std::vector<THistoryGame> games = AllGames(store_);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_FALSE(games[0].longerShowing);
  EXPECT_TRUE(games[1].longerShowing);
  EXPECT_EQ(Query(file_, "SELECT COUNT(*) FROM games WHERE longer_showing = 1"), "1");
}

// A file of version 2 written before files were marked is read as it is and marked (and
// brought up to date) by the next game, which it keeps with the games before it.
TEST_F(HistoryStoreTest, AnUnmarkedVersion2FileIsReadAndMarkedByTheNextGame) {
  // SQLite creates a missing file but not the folders above it, and no game has been added through
  // the store that would have made them.
  std::filesystem::create_directories(file_.parent_path());
  Exec(file_, OlderSchema(2) + "INSERT INTO games (played_at, level, score, seconds, name) VALUES"
                               " ('2026-12-15T08:00:00Z', 8, 6, 31, 'Anna');");
  THistoryStore again(file_, clock_);
  EXPECT_EQ(test::GamesOf(again, std::nullopt), 1);
  EXPECT_EQ(Query(file_, "PRAGMA application_id"), "0");
  again.Add({6, 2, 10, std::nullopt});
  EXPECT_EQ(Query(file_, "PRAGMA application_id"), std::to_string(THistoryStore::kApplicationId));
  EXPECT_EQ(Query(file_, "PRAGMA user_version"), std::to_string(THistoryStore::kSchemaVersion));
  EXPECT_EQ(test::GamesOf(again, std::nullopt), 2);
  EXPECT_FALSE(again.SetAside());
}

TEST_F(HistoryStoreTest, CsvQuotesAsRfc4180KeepsTypedFormulasTextAndEndsLinesWithCrLf) {
  struct Case {
    std::string text;
    // Asks for quotes even where the text needs none. That is how an empty name, written as two
    // quotes, differs from a missing one, written as nothing.
    bool quoted;
    std::string field;
  };
  const Case cases[] = {
      {"Anna", false, "Anna"},
      {"", false, ""},
      {"", true, "\"\""},
      {"Smith, Anna", false, "\"Smith, Anna\""},
      {"say \"hi\"", false, "\"say \"\"hi\"\"\""},
      {"two\r\nlines", false, "\"two\r\nlines\""},
      {"bare\nLF", false, "\"bare\nLF\""},
      {"=1+2 'x' ;", false, "=1+2 'x' ;"},
  };
  // CsvField only quotes: a text starting with = passes through unchanged here, whereas
  // CsvTextField below puts an apostrophe before it.
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text, c.quoted), c.field) << c.text;

  // A spreadsheet would run these as formulas; the quote makes them text, the rest stays.
  const Case typed[] = {
      {"=1+2", false, "'=1+2"},
      {"+7", false, "'+7"},
      {"-2+3", false, "'-2+3"},
      {"@SUM(A1)", false, "'@SUM(A1)"},
      {"\tAnna", false, "'\tAnna"},
      {"\rAnna", false, "\"'\rAnna\""},
      {"=HYPERLINK(\"http://x\",\"y\")", false, "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"-", false, "'-"},
      {"Anna=Boris", false, "Anna=Boris"},
      {" =1", false, " =1"},
      {"'quoted", false, "'quoted"},
      {"Smith, Anna", false, "\"Smith, Anna\""},
      {"", true, "\"\""},
      {"Вера", false, "Вера"},
  };
  // The apostrophe goes in front of the text first and the quotes go around the result, so it ends
  // up inside them. Only the first character decides: "Anna=Boris" and " =1" stay as they are,
  // while a lone "-" gets the apostrophe.
  for (const Case& c : typed) EXPECT_EQ(CsvTextField(c.text, c.quoted), c.field) << c.text;

  store_.Add({8, 6, 31, "Smith, \"Ann\""});
  store_.Add({6, 2, 17, std::nullopt});
  store_.Add({4, 6, 9, ""});
  store_.Add({8, 1, 12, "=cmd|' /C calc'!A0"});
  store_.Add({0, 5, 7, std::nullopt, true, "Boris", TGameMode::Training, 12700, 7450});
  std::ostringstream everyone;
  WriteHistoryCsv(store_, std::nullopt, everyone);
  const std::string header = "played_at,level,score,seconds,name,player,mode,shown_ms,time_ms,longer_showing\r\n";
  // A level game stored without a player shows the typed name in both columns. The missing name is
  // an empty field, the empty name is "". The training game's level 0 becomes an empty field, and
  // its player Boris stands beside an empty name.
  EXPECT_EQ(everyone.str(), header +
                                "2026-12-15T08:00:00Z,8,6,31,\"Smith, \"\"Ann\"\"\",\"Smith, \"\"Ann\"\"\",level,,,0\r\n"
                                "2026-12-15T08:01:00Z,6,2,17,,,level,,,0\r\n"
                                "2026-12-15T08:02:00Z,4,6,9,\"\",\"\",level,,,0\r\n"
                                "2026-12-15T08:03:00Z,8,1,12,'=cmd|' /C calc'!A0,'=cmd|' /C calc'!A0,level,,,0\r\n"
                                "2026-12-15T08:04:00Z,,5,7,,Boris,training,12700,7450,1\r\n");
  std::ostringstream nobody;
  // With no matching game the header is still written, so the result is a valid table without
  // rows.
  WriteHistoryCsv(store_, std::string("Nobody"), nobody);
  EXPECT_EQ(nobody.str(), header);
  std::ostringstream boris;
  // Boris typed no name; his game is found by its player.
  WriteHistoryCsv(store_, std::string("Boris"), boris);
  EXPECT_EQ(boris.str(), header + "2026-12-15T08:04:00Z,,5,7,,Boris,training,12700,7450,1\r\n");
  // A period: the games from 08:02 on, in the same format (1797321600 is 08:00:00).
  std::ostringstream period;
  // The start is included: 120 seconds after 08:00:00 is exactly the time of the third game, which
  // is still written.
  WriteHistoryCsv(store_, std::nullopt, period, 1797321600 + 120);
  EXPECT_EQ(period.str(), header +
                              "2026-12-15T08:02:00Z,4,6,9,\"\",\"\",level,,,0\r\n"
                              "2026-12-15T08:03:00Z,8,1,12,'=cmd|' /C calc'!A0,'=cmd|' /C calc'!A0,level,,,0\r\n"
                              "2026-12-15T08:04:00Z,,5,7,,Boris,training,12700,7450,1\r\n");
  std::ostringstream named;
  // One second later the game with the empty name, played at 08:02:00, falls outside the period
  // and only the header is left.
  WriteHistoryCsv(store_, std::string(""), named, 1797321600 + 121);
  EXPECT_EQ(named.str(), header);
}

// Every field of a checked game is kept: a training game without a level, the player the
// game knew, the exact times; the staircase's input is one player's training games.
TEST_F(HistoryStoreTest, ATrainingGameIsKeptWithItsPlayerAndExactTimesAndNoLevel) {
  // The values after the name are the longer showing, the player, the mode, the time shown and the
  // time taken, both in milliseconds. The whole seconds are the time taken cut down, not rounded:
  // 31250 gives 31, and 9999 further down gives 9.
  store_.Add({8, 6, 31, "Anna", false, "Anna", TGameMode::Level, 8000, 31250});
  store_.Add({0, 6, 12, std::nullopt, false, "Anna", TGameMode::Training, 8000, 12400});
  store_.Add({0, 4, 20, std::nullopt, true, "Boris", TGameMode::Training, 12699, 20001});
  store_.Add({6, 2, 17, std::nullopt});  // nobody's
  store_.Add({0, 5, 9, std::nullopt, false, "Anna", TGameMode::Training, 6350, 9999});
  store_.Add({4, 6, 9, "Vera", false, "Anna", TGameMode::Level, 4000, 9100});  // Anna typed another name
  store_.Add({0, 6, 7, std::nullopt, false, "Anna", TGameMode::Training, 6350, 7000});

  // A level of 0 in memory is stored as NULL; the other direction is checked by games[2] below.
  EXPECT_EQ(Query(file_, "SELECT group_concat(ifnull(level, 'NULL') || ' ' || mode, ',') FROM games"),
            "8 level,NULL training,NULL training,6 level,NULL training,4 level,NULL training");
  const std::vector<THistoryGame> games = AllGames(store_);
  ASSERT_EQ(games.size(), 7u);
  EXPECT_EQ(games[2], (THistoryGame{"2026-12-15T08:02:00Z", 0, 4, 20, std::nullopt, true, "Boris", TGameMode::Training,
                                    12699, 20001}));
  EXPECT_EQ(games[3], (THistoryGame{"2026-12-15T08:03:00Z", 6, 2, 17, std::nullopt}));
  EXPECT_EQ(games[5].name, "Vera");
  // The player the game knew comes before the typed name, so this game is Anna's although "Vera"
  // was typed.
  EXPECT_EQ(PlayerOf(games[5]), "Anna");
  EXPECT_EQ(store_.Players(), (std::vector<std::string>{"Anna", "Boris"}));
  // One entry per training game in the order played, true for a score of 6: Anna's 6, 5 and 6 give
  // true, false, true. Her level games are left out.
  EXPECT_EQ(store_.TrainingOutcomes("Anna"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(store_.TrainingOutcomes("Boris"), (std::vector<bool>{false}));
  EXPECT_TRUE(store_.TrainingOutcomes("Vera").empty());
  // Two level games, one of them typed as Vera, and three training games.
  EXPECT_EQ(test::GamesOf(store_, "Anna"), 5);
  EXPECT_EQ(test::GamesOf(store_, "Vera"), 0);
  const std::vector<THistoryEntry> anna = store_.Entries("Anna");
  // 1797321660 is 08:01:00, one minute after the first game.
  EXPECT_EQ(anna[1], (THistoryEntry{1797321660, 0, 6, 12, TGameMode::Training, 8000, 12400}));
  EXPECT_EQ(anna[0].TimeMs(), 31250);
  // A game that kept whole seconds only counts them as its time.
  EXPECT_EQ(store_.Entries(std::nullopt)[3].TimeMs(), 17000);
  // A training game has no level, a level game has one of the three.
  for (const auto& [level, mode] : {std::pair{8, "training"}, std::pair{0, "level"}}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    const std::string insert = "INSERT INTO games (played_at, level, score, seconds, mode) VALUES ('x', " +
                               (level ? std::to_string(level) : std::string("NULL")) + ", 1, 1, '" + mode + "')";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_CONSTRAINT) << mode;
    sqlite3_close(db);
  }
}

// Each older version opens as it is, read as version 4 reads (players from the typed
// names, no exact times), and is brought up to date by the next game: the figures of
// version 2 and 3 and their trigger go, every game stays with its id.
TEST_F(HistoryStoreTest, EveryOlderVersionIsReadUnchangedAndUpgradedKeepingEveryGame) {
  // The ids have gaps on purpose: an upgrade that copied the games and numbered them anew would
  // give 1, 2, 3.
  const std::string rows =
      "INSERT INTO games (id, played_at, level, score, seconds, name) VALUES"
      " (3, '2026-12-01T10:00:00Z', 8, 6, 30, 'Anna'), (5, '2026-12-01T10:05:00Z', 6, 2, 40, NULL),"
      " (9, '2026-12-02T09:00:00Z', 4, 6, 12, 'Boris');";
  const std::string mark = "PRAGMA application_id = " + std::to_string(THistoryStore::kApplicationId) + ";";
  struct Case {
    int version;
    bool marked;
  };
  const Case cases[] = {{1, false}, {2, false}, {2, true}, {3, true}};
  // Version 2 occurs twice, so the files are told apart by a running number instead of the
  // version.
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + (c.marked ? " marked" : ""));
    const std::filesystem::path older = folder_ / ("older" + std::to_string(++made) + ".sqlite");
    Exec(older, OlderSchema(c.version) + rows + (c.marked ? mark : ""));
    const std::string olderBytes = test::ReadBytes(older);

    // A clock for each case, so that the game added below is dated 08:00:00 every time.
    TFixedClock clock;
    THistoryStore old(older, clock);
    const std::vector<THistoryGame> before{{"2026-12-01T10:00:00Z", 8, 6, 30, "Anna"},
                                           {"2026-12-01T10:05:00Z", 6, 2, 40, std::nullopt},
                                           {"2026-12-02T09:00:00Z", 4, 6, 12, "Boris"}};
    EXPECT_EQ(AllGames(old), before);
    EXPECT_EQ(old.Players(), (std::vector<std::string>{"Anna", "Boris"}));
    EXPECT_EQ(test::GamesOf(old, "Boris"), 1);
    EXPECT_TRUE(old.TrainingOutcomes("Anna").empty());
    EXPECT_EQ(test::ReadBytes(older), olderBytes);

    old.Add({0, 6, 9, std::nullopt, false, "Anna", TGameMode::Training, 8000, 9000});
    EXPECT_EQ(Query(older, "PRAGMA user_version"), std::to_string(THistoryStore::kSchemaVersion));
    EXPECT_EQ(Query(older, "PRAGMA application_id"), std::to_string(THistoryStore::kApplicationId));
    // Compares with the schema of a new file, so a table, index or trigger left over from the
    // older version fails here.
    EXPECT_EQ(Query(older, "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema ORDER BY name)"),
              kSchemaNames);
    // The new game gets 10, one more than the largest id, as SQLite does for an INTEGER PRIMARY
    // KEY.
    EXPECT_EQ(Query(older, "SELECT group_concat(id, ',') FROM (SELECT id FROM games ORDER BY id)"), "3,5,9,10");
    std::vector<THistoryGame> after = before;
    after.push_back({"2026-12-15T08:00:00Z", 0, 6, 9, std::nullopt, false, "Anna", TGameMode::Training, 8000, 9000});
    EXPECT_EQ(AllGames(old), after);
    // A second store reads the games from the file, so they cannot come from anything the first
    // one still holds.
    THistoryStore again(older, clock);
    EXPECT_EQ(AllGames(again), after);
    EXPECT_EQ(old.TrainingOutcomes("Anna"), std::vector<bool>{true});
    EXPECT_EQ(Query(older, "PRAGMA integrity_check"), "ok");
  }
}

TEST(HistoryDefaultFileTest, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  // The account's home folder is the last resort when HOME is of no use. The record is in storage
  // that a later getpwuid may overwrite, so the path is copied from it right below.
  const passwd* account = ::getpwuid(::geteuid());
  ASSERT_TRUE(account && account->pw_dir);
  const std::filesystem::path fromAccount = std::filesystem::path(account->pw_dir) / ".local/share/velnor/history.sqlite";
  struct Case {
    // A null pointer here stands for a variable that is not set, which is a case of its own beside
    // the empty string.
    const char* dataHome;
    const char* home;
    std::filesystem::path file;
  };
  const Case cases[] = {
      {"/tmp/xdg", "/home/vera", "/tmp/xdg/velnor/history.sqlite"},
      {nullptr, "/home/vera", "/home/vera/.local/share/velnor/history.sqlite"},
      {"", "/home/vera", "/home/vera/.local/share/velnor/history.sqlite"},
      // Relative folders are ignored, never taken from the working folder.
      {"relative/data", "/home/vera", "/home/vera/.local/share/velnor/history.sqlite"},
      {"relative/data", "relative-home", fromAccount},
      {nullptr, nullptr, fromAccount},
  };
  const char* oldHome = std::getenv("HOME");
  // Copied because the text returned by getenv may change once setenv runs. Later the old pointer
  // is only tested for null, to tell an unset variable from an empty one when both are restored.
  const std::string savedHome = oldHome ? oldHome : "";
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const std::string savedData = oldData ? oldData : "";
  const auto set = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.dataHome);
    set("HOME", c.home);
    // The variables change between cases, so DefaultFile has to look at them on every call; an
    // answer remembered from the first case would fail the next.
    EXPECT_EQ(THistoryStore::DefaultFile(), c.file) << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
  set("HOME", oldHome ? savedHome.c_str() : nullptr);
  set("XDG_DATA_HOME", oldData ? savedData.c_str() : nullptr);
}

// A relative file would be taken from whatever folder the game was started in.
TEST(HistoryDefaultFileTest, AStoreOnARelativeFileReadsAndWritesNothing) {
  TFixedClock clock;
  // Constructing the store does not throw; the relative path is reported by the first read or
  // write.
  THistoryStore store("velnor/history.sqlite", clock);
  EXPECT_THROW(store.Add({8, 6, 20, std::nullopt}), EHistoryError);
  // Unlike a missing file with an absolute path, which reads as 0 games, a relative path is an
  // error even for reading.
  EXPECT_THROW(test::GamesOf(store, std::nullopt), EHistoryError);
  EXPECT_FALSE(std::filesystem::exists("velnor"));
}

}  // namespace
}  // namespace velnor
