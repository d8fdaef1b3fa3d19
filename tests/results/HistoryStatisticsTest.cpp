// The statistics' figures over a small history whose answers are worked out by hand.
#include "results/HistoryStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "results/Clock.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempFolder.h"

namespace velnor {
namespace {

constexpr std::int64_t kDay = 86400;
// 2026-12-01T00:00:00Z, day 0 of the sample.
constexpr std::int64_t kDay0 = 1796083200;

std::int64_t At(std::int64_t day, std::int64_t hour) { return kDay0 + day * kDay + hour * 3600; }

// Days in UTC, counted from 1970.
std::int64_t UtcDay(std::int64_t at) { return at >= 0 ? at / kDay : (at - kDay + 1) / kDay; }

TLevelStatistics NoGames(std::int32_t level) {
  TLevelStatistics statistics;
  statistics.level = level;
  return statistics;
}

// Level 8: three games on days 0 and 1. A day without games (2). Level 6: games 1 to 22,
// two a day from day 3 to day 13, game i taking 40 - i seconds, perfect when i is a
// multiple of 3 and from 15 to 21 in a row (3, 6, 9, 12, 15…21: eleven of them).
std::vector<THistoryEntry> Sample() {
  std::vector<THistoryEntry> games{{At(0, 10), 8, 6, 30}, {At(0, 11), 8, 5, 25}, {At(1, 10), 8, 6, 28}};
  for (int i = 1; i <= 22; ++i) {
    const bool perfect = i % 3 == 0 || (i >= 15 && i <= 21);
    games.push_back({At(3 + (i - 1) / 2, 10 + (i - 1) % 2), 6, perfect ? 6 : 4, 40 - i});
  }
  return games;
}

TEST(HistoryStatisticsTest, SummaryOfAllTimeCountsPerLevelAndComparesTheLastTenWithTheTenBefore) {
  const THistoryStatistics statistics(Sample(), THistoryStatistics::kAllTime);
  EXPECT_EQ(statistics.Games(), 25);
  const std::vector<TLevelStatistics>& levels = statistics.Levels();
  ASSERT_EQ(levels.size(), 3u);

  EXPECT_EQ(levels[0].level, 8);
  EXPECT_EQ(levels[0].games, 3);
  EXPECT_EQ(levels[0].perfect, 2);
  EXPECT_DOUBLE_EQ(levels[0].PerfectShare(), 2.0 / 3.0);
  EXPECT_EQ(levels[0].bestSeconds, 28);
  EXPECT_EQ(levels[0].bestAt, At(1, 10));
  ASSERT_TRUE(levels[0].recent);  // fewer than ten: all three
  EXPECT_EQ(levels[0].recent->games, 3);
  EXPECT_DOUBLE_EQ(levels[0].recent->seconds, (30 + 25 + 28) / 3.0);
  EXPECT_DOUBLE_EQ(levels[0].recent->score, 17 / 3.0);
  EXPECT_FALSE(levels[0].before);

  // Games 13…22: 27…18 s, 7 perfect (15…21) and 3 of 4; games 3…12: 37…28 s, 4 perfect.
  EXPECT_EQ(levels[1].level, 6);
  EXPECT_EQ(levels[1].games, 22);
  EXPECT_EQ(levels[1].perfect, 11);
  EXPECT_DOUBLE_EQ(levels[1].PerfectShare(), 0.5);
  EXPECT_EQ(levels[1].bestSeconds, 19);
  EXPECT_EQ(levels[1].bestAt, At(13, 10));
  EXPECT_EQ(levels[1].recent, (THistoryMeans{10, 22.5, 5.4}));
  EXPECT_EQ(levels[1].before, (THistoryMeans{10, 32.5, 4.8}));

  EXPECT_EQ(levels[2], NoGames(4));
  EXPECT_EQ(statistics.LongestPerfectRun(), 7);
}

TEST(HistoryStatisticsTest, APeriodShowsItsGamesOnlyAndTheyKeepTheirNumbers) {
  // From day 9: level 6's games 13…22 only.
  const THistoryStatistics statistics(Sample(), At(9, 0));
  EXPECT_EQ(statistics.Games(), 10);
  const std::vector<TLevelStatistics>& levels = statistics.Levels();
  EXPECT_EQ(levels[0], NoGames(8));
  EXPECT_EQ(levels[1].games, 10);
  EXPECT_EQ(levels[1].perfect, 7);
  EXPECT_EQ(levels[1].bestSeconds, 19);
  EXPECT_EQ(levels[1].recent, (THistoryMeans{10, 22.5, 5.4}));
  EXPECT_FALSE(levels[1].before);  // the ten before lie outside the period
  EXPECT_EQ(statistics.LongestPerfectRun(), 7);

  const std::vector<TChartPoint> points = statistics.Points(6);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points.front(), (TChartPoint{13, 13, At(9, 10), 4, 27}));
  EXPECT_EQ(points.back(), (TChartPoint{22, 22, At(13, 11), 4, 18}));
  EXPECT_TRUE(statistics.Points(8).empty());

  // A period after the last game shows nothing.
  const THistoryStatistics later(Sample(), At(14, 0));
  EXPECT_EQ(later.Games(), 0);
  EXPECT_EQ(later.LongestPerfectRun(), 0);
  EXPECT_TRUE(later.Points(6).empty());
}

TEST(HistoryStatisticsTest, ChartPointsAreGamesUpToAThousandThenMeansOfEqualRuns) {
  const THistoryStatistics sample(Sample(), THistoryStatistics::kAllTime);
  const std::vector<TChartPoint> eights = sample.Points(8);
  EXPECT_EQ(eights, (std::vector<TChartPoint>{{1, 1, At(0, 10), 6, 30}, {2, 2, At(0, 11), 5, 25}, {3, 3, At(1, 10), 6, 28}}));
  EXPECT_DOUBLE_EQ(eights[2].Game(), 3);

  // 2500 games at level 4, game n taking n % 10 seconds and scoring n % 7: runs of 3
  // games (833 of them, then game 2500 alone), each point their means.
  std::vector<THistoryEntry> games;
  for (int n = 1; n <= 2500; ++n) games.push_back({At(0, 0) + n * 60, 4, n % 7, n % 10});
  const THistoryStatistics many(games, THistoryStatistics::kAllTime);
  const std::vector<TChartPoint> points = many.Points(4);
  ASSERT_EQ(points.size(), 834u);
  EXPECT_EQ(points[0], (TChartPoint{1, 3, At(0, 0) + 60, 2, 2}));
  EXPECT_DOUBLE_EQ(points[0].Game(), 2);
  EXPECT_EQ(points[1], (TChartPoint{4, 6, At(0, 0) + 240, 5, 5}));
  EXPECT_EQ(points[833], (TChartPoint{2500, 2500, At(0, 0) + 150000, 2500 % 7, 0}));

  // Exactly a thousand stay one a game.
  games.resize(1000);
  EXPECT_EQ(THistoryStatistics(games, THistoryStatistics::kAllTime).Points(4).size(), 1000u);
}

TEST(HistoryStatisticsTest, MovingAverageTakesTheMeanOfEachValueAndThoseBeforeIt) {
  EXPECT_EQ(THistoryStatistics::MovingAverage({2, 4, 6, 8}, 3), (std::vector<double>{2, 3, 4, 6}));
  EXPECT_EQ(THistoryStatistics::MovingAverage({5}, 10), (std::vector<double>{5}));
  EXPECT_TRUE(THistoryStatistics::MovingAverage({}, 10).empty());
  EXPECT_EQ(THistoryStatistics::MovingAverage({1, 3}, 0), (std::vector<double>{1, 3}));

  // Of ten over level 6's times, 39…18 s: the tenth point is the mean of 39…30, the last of 27…18.
  const THistoryStatistics sample(Sample(), THistoryStatistics::kAllTime);
  std::vector<double> seconds;
  for (const TChartPoint& point : sample.Points(6)) seconds.push_back(point.seconds);
  const std::vector<double> means = THistoryStatistics::MovingAverage(seconds);
  ASSERT_EQ(means.size(), 22u);
  EXPECT_DOUBLE_EQ(means[0], 39);
  EXPECT_DOUBLE_EQ(means[1], 38.5);
  EXPECT_DOUBLE_EQ(means[9], 34.5);
  EXPECT_NEAR(means[21], 22.5, 1e-9);
}

TEST(HistoryStatisticsTest, DaysInARowCountBackFromTodayOrYesterdayToTheFirstDayWithoutAGame) {
  const THistoryStatistics sample(Sample(), THistoryStatistics::kAllTime);
  struct Case {
    const char* what;
    std::int64_t now;
    std::int64_t days;
  };
  const Case cases[] = {
      {"today is the last day played: days 3…13", At(13, 20), 11},
      {"not yet played today: the run up to yesterday", At(14, 9), 11},
      {"a day missed", At(15, 9), 0},
      {"in the middle of the history: days 3…6, later games ahead of the clock", At(6, 12), 4},
      {"the day after the first day", At(1, 23), 2},
      {"before the first game", At(-1, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sample.DaysInARow(c.now, UtcDay), c.days);
  }
  // In a time zone three hours ahead, a game at 22:00 UTC is the next day's.
  const std::vector<THistoryEntry> lateGames{{At(0, 22), 8, 6, 30}, {At(2, 12), 8, 6, 30}};
  const auto eastern = [](std::int64_t at) { return UtcDay(at + 3 * 3600); };
  EXPECT_EQ(THistoryStatistics(lateGames, THistoryStatistics::kAllTime).DaysInARow(At(2, 13), eastern), 2);
  EXPECT_EQ(THistoryStatistics(lateGames, THistoryStatistics::kAllTime).DaysInARow(At(2, 13), UtcDay), 1);
  EXPECT_EQ(THistoryStatistics({}, THistoryStatistics::kAllTime).DaysInARow(At(2, 13), UtcDay), 0);
}

// Training games have figures of their own, in tenths where they were kept so, and count
// in no level's; the threshold is the staircase replayed over every training game.
TEST(HistoryStatisticsTest, TrainingGamesHaveTheirOwnFiguresAndTheStaircasesThreshold) {
  std::vector<THistoryEntry> games = Sample();
  const THistoryStatistics levelsOnly(games, THistoryStatistics::kAllTime);
  // 2-down/1-up from 8 s: perfect, perfect (down), miss (up: reversal 1), perfect, perfect
  // (down: reversal 2), and so on to six reversals.
  const std::vector<bool> outcomes{true, true, false, true, true, false, true, true, false, true, true, false, true, true};
  std::int64_t at = At(20, 10);
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    games.push_back({at += 60, 0, outcomes[i] ? 6 : 4, 9, TGameMode::Training,
                     static_cast<std::int64_t>(TStaircase::Replay({outcomes.begin(), outcomes.begin() + static_cast<long>(i)}).ShowingMs()),
                     9000 + static_cast<std::int64_t>(i) * 100});
  }
  // A perfect level game to the tenth beats the older whole 28 s.
  games.push_back({at += 60, 8, 6, 27, TGameMode::Level, 8000, 27400});

  const THistoryStatistics all(games, THistoryStatistics::kAllTime);
  EXPECT_EQ(all.Games(), levelsOnly.Games() + 1);
  EXPECT_EQ(all.Levels()[0].bestMs, 27400);
  EXPECT_EQ(all.Levels()[0].bestSeconds, 27);
  EXPECT_EQ(levelsOnly.Levels()[0].bestMs, 28000);  // a game of whole seconds: its seconds
  EXPECT_EQ(all.Training(), (TTrainingStatistics{14, 10, 9000, At(20, 10) + 60}));
  const std::vector<TChartPoint> showing = all.ShowingPoints();
  ASSERT_EQ(showing.size(), outcomes.size());
  EXPECT_EQ(showing[0], (TChartPoint{1, 1, At(20, 10) + 60, 6, 8}));
  EXPECT_NEAR(showing[2].seconds, 8 / std::cbrt(2.0), 0.001);
  const std::optional<TThreshold> threshold = all.Threshold();
  ASSERT_TRUE(threshold);
  EXPECT_EQ(threshold, TStaircase::Replay(outcomes).Threshold());
  EXPECT_FALSE(levelsOnly.Threshold());
  // A period: the training games before it keep their numbers and their place in the staircase.
  const THistoryStatistics lately(games, At(20, 10) + 60 * 10);
  EXPECT_EQ(lately.Training().games, 5);
  EXPECT_EQ(lately.ShowingPoints().front().firstGame, 10);
  EXPECT_EQ(lately.Threshold(), threshold);
}

TEST(HistoryStatisticsTest, UtcTextIsReadBackAsFormatUtcWroteIt) {
  EXPECT_EQ(ParseUtc("2026-12-01T00:00:00Z"), kDay0);
  EXPECT_EQ(ParseUtc("1970-01-01T00:00:01Z"), 1);
  EXPECT_EQ(ParseUtc(FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{1797321600 + 3723}})), 1797321600 + 3723);
  for (const char* text : {"", "2026-12-01", "2026-12-01T00:00:00", "2026-12-01 00:00:00Z", "2026-13-01T00:00:00Z",
                           "2026-02-30T00:00:00Z", "2026-12-01T24:00:00Z", "2026-12-01T00:00:00+", "２026-12-01T00:00:00Z"}) {
    EXPECT_EQ(ParseUtc(text), std::nullopt) << text;
  }
}

TEST(HistoryStatisticsTest, TheStoreGivesEachGameOfTheNameChosenWithItsDateRead) {
  test::TTempFolder folder;
  test::TFixedClock clock;
  THistoryStore store(folder / "history.sqlite", clock);
  EXPECT_TRUE(store.Entries(std::nullopt).empty());
  store.AddAll({{"2026-12-01T10:00:00Z", 8, 6, 30, "Anna"},
                {"2026-12-01T11:00:00Z", 6, 3, 21, std::nullopt},
                {"not a date", 4, 6, 9, "Anna"}});
  EXPECT_EQ(store.Entries(std::nullopt),
            (std::vector<THistoryEntry>{{At(0, 10), 8, 6, 30}, {At(0, 11), 6, 3, 21}, {0, 4, 6, 9}}));
  EXPECT_EQ(store.Entries("Anna"), (std::vector<THistoryEntry>{{At(0, 10), 8, 6, 30}, {0, 4, 6, 9}}));
  EXPECT_TRUE(store.Entries("Boris").empty());
}

}  // namespace
}  // namespace velnor
