// The summaries kept beside the history give every figure the statistics work out from every game: over a table of histories, tampered ones and older files.
#include "results/HistorySummary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "results/HistoryError.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FixedClock.h"
#include "tests/support/OtherUser.h"
#include "tests/support/SummaryAgreement.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

using test::TFixedClock;

constexpr std::int64_t kDay = 86400;
// 2026-11-01T00:00:00Z: the histories' first day.
constexpr std::int64_t kStart = 1793491200;

std::int64_t UtcDay(std::int64_t at) { return at >= 0 ? at / kDay : (at - kDay + 1) / kDay; }
// A calendar whose days do not start on a whole UTC hour (UTC+5:30).
std::int64_t IndiaDay(std::int64_t at) { return UtcDay(at + 19800); }

std::string Stamp(std::int64_t at) { return FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{at}}); }

// How a made-up history goes: its games, players, share of training and of perfect games,
// the seconds between two games, and now and then a pause of some days.
struct TShape {
  int games = 0;
  int players = 1;
  int trainingPercent = 0;
  int perfectPercent = 30;
  std::int64_t shortestStep = 60;
  std::int64_t longestStep = 3600;
  int pausePercent = 0;
};

std::vector<THistoryGame> Made(const TShape& shape, unsigned seed) {
  std::mt19937 random(seed);
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  std::vector<THistoryGame> games;
  std::int64_t at = kStart;
  for (int i = 0; i < shape.games; ++i) {
    at += shape.shortestStep + static_cast<std::int64_t>(random() % static_cast<unsigned>(shape.longestStep - shape.shortestStep + 1));
    if (chance(shape.pausePercent)) at += kDay * (1 + random() % 3);
    const int score = chance(shape.perfectPercent) ? 6 : static_cast<int>(random() % 6);
    const bool training = chance(shape.trainingPercent);
    const int who = static_cast<int>(random() % static_cast<unsigned>(shape.players + 1));
    THistoryGame game{Stamp(at), training ? 0 : static_cast<std::int32_t>(8 - 2 * (random() % 3)), score,
                      static_cast<std::int32_t>(5 + random() % 50)};
    // The last "player" is none: an older file's game without a name, or one named after it.
    if (who < shape.players) {
      game.player = "Player " + std::to_string(who);
    } else if (!training && score == 6) {
      game.name = "Named";
    }
    game.mode = training ? TGameMode::Training : TGameMode::Level;
    if (chance(80)) game.shownMs = 500 + static_cast<std::int64_t>(random() % 15500);
    if (chance(80)) game.timeMs = game.seconds * 1000 + static_cast<std::int64_t>(random() % 1000);
    games.push_back(game);
  }
  return games;
}

class HistorySummaryTest : public ::testing::Test {
 protected:
  test::TTempFolder folder_;
  std::filesystem::path file_ = folder_ / "data" / "velnor" / "history.sqlite";
  TFixedClock clock_;

  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
    sqlite3_close(db);
  }

  // Everyone, every player of the games and one without any; periods from before the first
  // game to after the last, on day boundaries and not; now at the last game and days after.
  test::TAgreement Agreement(THistoryStore& store, const std::vector<THistoryGame>& games,
                             const THistoryStatistics::TDayOf& dayOf = UtcDay) {
    std::vector<std::optional<std::string>> players{std::nullopt, std::string("Nobody")};
    for (const std::string& player : store.Players()) players.push_back(player);
    std::int64_t last = kStart;
    for (const THistoryGame& game : games) last = std::max(last, ParseUtc(game.playedAt).value_or(0));
    std::vector<std::int64_t> sinces{THistoryStatistics::kAllTime, kStart, last + 1};
    for (int part = 1; part < 4; ++part) sinces.push_back(kStart + (last - kStart) * part / 4);
    sinces.push_back((kStart + (last - kStart) / 2) / kDay * kDay);
    // Now before the last games too: a clock put back after they were played.
    const std::vector<std::int64_t> nows{last, last + kDay, last + 2 * kDay + 7, last + 30 * kDay, last - 2 * kDay,
                                         kStart + (last - kStart) / 2, kStart - kDay};
    return test::SummaryAgreement(store, players, sinces, nows, dayOf);
  }

  // Readings of everyone and the history's own players: those the summaries hold.
  static int Kept(const test::TAgreement& agreement, int sinces = 7, int nows = 7) {
    return agreement.readings - sinces * nows;  // the player without games is read from the games
  }
  // Every figure of every reading agrees with every game's; the readings made from the
  // summaries are all but the player without games' when kept, none when not.
  void ExpectAgreement(THistoryStore& reader, const std::vector<THistoryGame>& games, bool kept,
                       const THistoryStatistics::TDayOf& dayOf = UtcDay) {
    const test::TAgreement agreement = Agreement(reader, games, dayOf);
    EXPECT_FALSE(agreement.disagreement) << *agreement.disagreement;
    EXPECT_EQ(agreement.summarised, kept ? Kept(agreement) : 0);
  }
};

TEST_F(HistorySummaryTest, EveryHistoryGivesTheFiguresOfEveryGameFromItsSummaries) {
  struct Case {
    const char* name;
    TShape shape;
  };
  const Case cases[] = {
      {"one game", {1}},
      {"a few games, one player", {12, 1, 0, 50}},
      {"days with pauses between them", {400, 2, 10, 40, 600, 6 * 3600, 8}},
      {"several players at every level", {900, 5, 15, 30}},
      {"mostly training: a threshold", {600, 1, 85, 55, 30, 900}},
      {"mostly perfect: long runs", {500, 2, 5, 90}},
      {"more games than a chart's points", {3600, 3, 10, 30, 20, 200}},
      {"a game every day or two", {200, 1, 20, 40, 20 * 3600, 40 * 3600}},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file_.parent_path());
    const std::vector<THistoryGame> games = Made(c.shape, seed++);
    {
      THistoryStore writer(file_, clock_);
      // Some in one transaction, the rest one by one, as a game records them.
      const std::size_t split = games.size() * 2 / 3;
      writer.AddAll(std::vector<THistoryGame>(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(split)));
      for (std::size_t i = split; i < games.size(); ++i) writer.AddAll({games[i]});
    }
    THistoryStore reader(file_, clock_);
    for (const auto& dayOf : {THistoryStatistics::TDayOf(UtcDay), THistoryStatistics::TDayOf(IndiaDay)}) {
      ExpectAgreement(reader, games, true, dayOf);
    }
  }
}

TEST_F(HistorySummaryTest, AnEmptyHistoryAndAMissingFileGiveNoFigures) {
  THistoryStore store(file_, clock_);
  EXPECT_FALSE(test::SummaryAgreement(store, {std::nullopt, "Anna"}, {THistoryStatistics::kAllTime}, {kStart}, UtcDay)
                   .disagreement);
  store.AddAll({});
  const test::TAgreement agreement =
      test::SummaryAgreement(store, {std::nullopt, "Anna"}, {THistoryStatistics::kAllTime, kStart}, {kStart}, UtcDay);
  EXPECT_FALSE(agreement.disagreement) << *agreement.disagreement;
  EXPECT_EQ(store.Figures(std::nullopt, THistoryStatistics::kAllTime, kStart, UtcDay).recorded, 0);
}

// Figures the summaries cannot tell are read from the games: dates that go back (a clock
// put back between two games). Games dated ahead of now are summarised.
TEST_F(HistorySummaryTest, DatesThatGoBackAreReadFromTheGamesAndThoseAheadOfNowFromTheSummaries) {
  std::vector<THistoryGame> games = Made({300, 2, 10, 40, 60, 7200}, 42);
  std::swap(games[100].playedAt, games[200].playedAt);
  THistoryStore store(file_, clock_);
  store.AddAll(games);
  const test::TAgreement back = Agreement(store, games);
  EXPECT_FALSE(back.disagreement) << *back.disagreement;
  store.Figures(std::nullopt, THistoryStatistics::kAllTime, kStart + 400 * kDay, UtcDay);
  EXPECT_FALSE(store.Summarised());

  std::filesystem::remove_all(file_.parent_path());
  games = Made({300, 2, 10, 40, 60, 7200}, 43);
  THistoryStore ahead(file_, clock_);
  ahead.AddAll(games);
  const std::int64_t last = *ParseUtc(games.back().playedAt);
  const test::TAgreement agreement =
      test::SummaryAgreement(ahead, {std::nullopt, "Player 0"}, {THistoryStatistics::kAllTime}, {last - 2 * kDay}, UtcDay);
  EXPECT_FALSE(agreement.disagreement) << *agreement.disagreement;
  EXPECT_EQ(agreement.summarised, agreement.readings);
}

// Summaries changed by another program, or games changed behind them: the figures are read
// from the games until the next game written makes the summaries again.
TEST_F(HistorySummaryTest, ATamperedSummaryIsReadFromTheGamesAndMadeAgainByTheNextGame) {
  const char* const tamperings[] = {
      "DELETE FROM summary_mark",
      "UPDATE summary_mark SET games = games + 1",
      "UPDATE games SET score = 6 WHERE id = 5",
      "DELETE FROM games WHERE id = 7",
      "INSERT INTO games (id, played_at, level, score, seconds, mode) VALUES (3000, '2026-11-02T00:00:00Z', 8, 6, 9, 'level');"
      " DELETE FROM games WHERE id = 3000;",
      "UPDATE summary_players SET games = games + 1 WHERE filter = 0",
      "UPDATE summary_kinds SET games = games - 1 WHERE filter = 0 AND kind = 0",
      "UPDATE summary_kinds SET score_sum = score_sum + 1 WHERE kind = 1",
      "UPDATE summary_games SET score_before = score_before + 1 WHERE filter = 0 AND kind = 1 AND number = 3",
      "DELETE FROM summary_games WHERE number = 2",
      "UPDATE summary_kinds SET bests = 'x 1' WHERE kind = 2",
      "UPDATE summary_kinds SET bests = '' WHERE kind = 0",
      "UPDATE summary_players SET runs = '1 99999'",
      "UPDATE summary_players SET runs = '1 2 1 2'",
      "UPDATE summary_players SET staircase = '1'",
      "UPDATE summary_players SET staircase = '8000 5 0'",
      "DELETE FROM summary_gaps",
      "UPDATE summary_gaps SET before_at = before_at - 1",
      "UPDATE summary_games SET at = at + 5 WHERE number = 2",
      "UPDATE summary_players SET ordered = 0",
      "DELETE FROM summary_players WHERE filter = 0",
      "DELETE FROM summary_players WHERE filter = 2",
      "DELETE FROM summary_kinds WHERE filter = 1 AND kind = 3",
      "DROP TRIGGER summary_stale_on_delete",
      "DROP TABLE summary_games",
  };
  const std::vector<THistoryGame> games = Made({400, 3, 20, 40, 600, 6 * 3600, 8}, 7);
  for (const char* tampering : tamperings) {
    SCOPED_TRACE(tampering);
    std::filesystem::remove_all(file_.parent_path());
    THistoryStore(file_, clock_).AddAll(games);
    Exec(tampering);
    std::vector<THistoryGame> now = [&] {
      THistoryStore reader(file_, clock_);
      std::vector<THistoryGame> all;
      reader.ForEach(std::nullopt, [&](const THistoryGame& game) { all.push_back(game); });
      return all;
    }();
    {
      THistoryStore reader(file_, clock_);
      const test::TAgreement agreement = Agreement(reader, now);
      EXPECT_FALSE(agreement.disagreement) << *agreement.disagreement;
    }
    THistoryGame next = now.back();
    next.playedAt = Stamp(*ParseUtc(next.playedAt) + 60);
    THistoryStore(file_, clock_).AddAll({next});
    now.push_back(next);
    THistoryStore reader(file_, clock_);
    ExpectAgreement(reader, now, true);
  }
}

// A history of version 4 (no summaries) or 1 is read from its games as it is, and given
// summaries by the next game; a read-only history is read from its summaries.
TEST_F(HistorySummaryTest, AnOlderFileIsReadAsItIsAndGetsItsSummariesWithTheNextGame) {
  struct Case {
    const char* name;
    std::string older;
  };
  const Case cases[] = {
      {"version 4",
       "DROP TRIGGER summary_stale_on_update; DROP TRIGGER summary_stale_on_delete; DROP TRIGGER summary_stale_on_insert;"
       " DROP TABLE summary_players; DROP TABLE summary_kinds; DROP TABLE summary_games; DROP TABLE summary_gaps;"
       " DROP TABLE summary_mark; PRAGMA user_version = 4;"},
      {"version 1",
       "DROP TRIGGER summary_stale_on_update; DROP TRIGGER summary_stale_on_delete; DROP TRIGGER summary_stale_on_insert;"
       " DROP TABLE summary_players; DROP TABLE summary_kinds; DROP TABLE summary_games; DROP TABLE summary_gaps;"
       " DROP TABLE summary_mark; ALTER TABLE games RENAME TO games_4;"
       " CREATE TABLE games (id INTEGER PRIMARY KEY, played_at TEXT NOT NULL,"
       " level INTEGER NOT NULL CHECK (level IN (8, 6, 4)), score INTEGER NOT NULL CHECK (score BETWEEN 0 AND 6),"
       " seconds INTEGER NOT NULL CHECK (seconds >= 0), name TEXT);"
       " INSERT INTO games SELECT id, played_at, level, score, seconds, ifnull(player, name) FROM games_4"
       " WHERE mode = 'level'; DROP TABLE games_4; PRAGMA user_version = 1; PRAGMA application_id = 0;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file_.parent_path());
    THistoryStore(file_, clock_).AddAll(Made({500, 3, 10, 40, 60, 4 * 3600, 5}, 11));
    Exec("PRAGMA journal_mode = DELETE;" + c.older);
    std::vector<THistoryGame> games;
    {
      THistoryStore reader(file_, clock_);
      reader.ForEach(std::nullopt, [&](const THistoryGame& game) { games.push_back(game); });
      ExpectAgreement(reader, games, false);
    }
    THistoryGame next{Stamp(*ParseUtc(games.back().playedAt) + 60), 6, 6, 20, std::nullopt, false, "Player 1"};
    THistoryStore(file_, clock_).AddAll({next});
    games.push_back(next);
    THistoryStore reader(file_, clock_);
    ExpectAgreement(reader, games, true);
  }
}

// A history the player may only read, in a folder they may not write, is opened as it stands
// (immutable), and read from its summaries all the same.
TEST_F(HistorySummaryTest, AReadOnlyHistoryIsReadFromItsSummaries) {
  const std::vector<THistoryGame> games = Made({300, 2, 10, 40, 60, 4 * 3600}, 12);
  THistoryStore(file_, clock_).AddAll(games);
  Exec("PRAGMA journal_mode = DELETE");
  const std::filesystem::path folder = file_.parent_path();
  const auto body = [&] {
    THistoryStore reader(file_, clock_);
    const test::TAgreement agreement = Agreement(reader, games);
    if (agreement.disagreement) std::fprintf(stderr, "%s\n", agreement.disagreement->c_str());
    if (!reader.ReadOnly()) return 1;
    return agreement.disagreement ? 2 : agreement.summarised == Kept(agreement) ? 0 : 3;
  };
  int status = 0;
  if (::geteuid() == 0) {
    // Root reads and writes whatever the modes say: the player is another user.
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(folder.parent_path().c_str(), 0711), 0);
    for (const auto& path : {folder, file_}) ASSERT_EQ(::chown(path.c_str(), test::kPlayerId, test::kPlayerId), 0);
    ::chmod(file_.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    status = test::RunAsUser(test::kPlayerId, body);
  } else {
    ::chmod(file_.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    status = test::RunInChild(body);
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(status, 0);
}

// The staircase kept beside the history goes on as the one replayed from every outcome.
TEST(StaircaseStateTest, AStaircaseResumedFromItsStateGoesOnAsTheOriginal) {
  std::mt19937 random(5);
  TStaircase original;
  for (int i = 0; i < 300; ++i) {
    const std::optional<TStaircase> resumed = TStaircase::Resume(original.State());
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->State(), original.State());
    EXPECT_EQ(resumed->Threshold(), original.Threshold());
    EXPECT_EQ(resumed->ShowingMs(), original.ShowingMs());
    const bool perfect = random() % 3 != 0;
    TStaircase next = *resumed;
    next.Record(perfect);
    original.Record(perfect);
    EXPECT_EQ(next.ShowingMs(), original.ShowingMs()) << "game " << i;
  }
  EXPECT_FALSE(TStaircase::Resume({100, 0, 0, {}}));
  EXPECT_FALSE(TStaircase::Resume({8000, 2, 0, {}}));
  EXPECT_FALSE(TStaircase::Resume({8000, 0, 0, std::vector<double>(7, 8000)}));
}

}  // namespace
}  // namespace velnor
