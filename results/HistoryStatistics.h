// What the statistics window shows of a history: figures per level, chart points, records and streaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "game/Staircase.h"
#include "results/HistoryStore.h"

namespace velnor {

// The mean time and score of a run of games.
struct THistoryMeans {
  std::int64_t games = 0;
  double seconds = 0;
  double score = 0;

  bool operator==(const THistoryMeans&) const = default;
};

// The figures of one level over the games shown.
struct TLevelStatistics {
  std::int32_t level = 8;
  std::int64_t games = 0;
  // Games with all six in place.
  std::int64_t perfect = 0;
  // The best time of a perfect game (THistoryEntry::TimeMs: to the millisecond where the
  // game kept it), its whole seconds, and when it was first made (seconds since 1970).
  std::optional<std::int32_t> bestSeconds;
  std::int64_t bestAt = 0;
  std::optional<std::int64_t> bestMs;
  // The last kRecent games (fewer while there are fewer), and the kRecent before them,
  // only when there are that many: a change is told against a whole run, never a part.
  std::optional<THistoryMeans> recent;
  std::optional<THistoryMeans> before;

  // Perfect games as a share of all, 0 to 1; 0 without games.
  double PerfectShare() const { return games > 0 ? static_cast<double>(perfect) / static_cast<double>(games) : 0.0; }
  bool operator==(const TLevelStatistics&) const = default;
};

// The training games shown: how many, how many perfect, the best time of a perfect one
// (the player's personal best in training) and when it was first made.
struct TTrainingStatistics {
  std::int64_t games = 0;
  std::int64_t perfect = 0;
  std::optional<std::int64_t> bestMs;
  std::int64_t bestAt = 0;

  bool operator==(const TTrainingStatistics&) const = default;
};

// One point of a level's chart: a game, or past kMaxPoints games the mean of a run of
// them. Games are numbered from 1 in the order played at their level by the player(s)
// chosen, whatever the period, so that a game keeps its number in every period.
struct TChartPoint {
  std::int64_t firstGame = 0;
  std::int64_t lastGame = 0;
  // The run's first game's date, seconds since 1970.
  std::int64_t at = 0;
  double score = 0;
  double seconds = 0;

  // Where it stands on the axis of game numbers: the middle of its run.
  double Game() const { return (static_cast<double>(firstGame) + static_cast<double>(lastGame)) / 2.0; }
  bool operator==(const TChartPoint&) const = default;
};

// Made from one player's games, or everyone's, oldest first (THistoryStore::Entries), and
// the period's first second: the games before it are counted for their numbers only.
// Levels in kLevels order (8, 6, 4 s), each present even without games. Training games
// have figures of their own (Training, ShowingPoints, Threshold) and count in no level's.
class THistoryStatistics {
 public:
  static constexpr std::size_t kRecent = 10;
  static constexpr std::size_t kAverageWidth = 10;
  static constexpr std::size_t kMaxPoints = 1000;
  // The period of all time: WriteHistoryCsv's default too.
  static constexpr std::int64_t kAllTime = std::numeric_limits<std::int64_t>::min();
  // The calendar day (any day number counting up by one a day) of a moment, in the
  // player's time zone.
  using TDayOf = std::function<std::int64_t(std::int64_t at)>;

  THistoryStatistics(std::vector<THistoryEntry> games, std::int64_t since);

  // Games shown, of all levels.
  std::int64_t Games() const { return shown_; }
  const std::vector<TLevelStatistics>& Levels() const { return levels_; }
  // The level's points, at most kMaxPoints: one a game, or past that, runs of equal
  // length (the last one shorter when the games do not divide evenly) taken together.
  std::vector<TChartPoint> Points(std::int32_t level) const;
  const TTrainingStatistics& Training() const { return training_; }
  // The training games' showing times in seconds, numbered as the levels' games are (game
  // n is the n-th training game of the player(s), whatever the period), thinned as Points
  // thins; score is the run's mean score.
  std::vector<TChartPoint> ShowingPoints() const;
  // The staircase's threshold after every training game given, whatever the period, in
  // the order played (TStaircase::Replay): a figure of one player's games only.
  std::optional<TThreshold> Threshold() const;
  // The most games in a row with all six in place, of the games shown, all levels together.
  std::int64_t LongestPerfectRun() const { return longestPerfectRun_; }
  // The days in a row with a game, up to today: today's games and those of each day
  // before it back to the first day without any. Until the first game of a day, the run
  // up to yesterday still counts. Of all the games given, whatever the period.
  std::int64_t DaysInARow(std::int64_t now, const TDayOf& dayOf) const;

  // A point of games games from firstGame to lastGame, the first played at at, from their
  // scores' and values' sums: seconds, or for the showing, milliseconds.
  static TChartPoint PointOf(std::int64_t firstGame, std::int64_t lastGame, std::int64_t games, std::int64_t at,
                             std::int64_t scoreSum, std::int64_t valueSum, bool showing);

  // Each value's mean with the values before it, width of them together (fewer at the start).
  static std::vector<double> MovingAverage(const std::vector<double>& values, std::size_t width = kAverageWidth);

 private:
  struct TNumbered {
    std::int64_t number;
    const THistoryEntry* entry;
  };
  std::size_t LevelIndex(std::int32_t level) const;
  static std::vector<TChartPoint> Thinned(const std::vector<TNumbered>& games, bool showing);

  std::vector<THistoryEntry> games_;
  std::int64_t shown_ = 0;
  std::vector<TLevelStatistics> levels_;
  std::vector<std::vector<TNumbered>> shownByLevel_;
  TTrainingStatistics training_;
  std::vector<TNumbered> shownTraining_;
  std::vector<bool> trainingOutcomes_;
  std::int64_t longestPerfectRun_ = 0;
};

}  // namespace velnor
