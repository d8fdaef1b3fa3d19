// The statistics window's figures, worked out in one pass over the games.
#include "results/HistoryStatistics.h"

#include <algorithm>
#include <utility>

#include "game/Levels.h"

namespace velnor {

namespace {

// Takes the games from index from up to but not including to. An empty range keeps the zeros of a
// new THistoryMeans, so nothing is divided by zero.
THistoryMeans MeansOf(const std::vector<const THistoryEntry*>& games, std::size_t from, std::size_t to) {
  THistoryMeans means;
  double seconds = 0;
  double score = 0;
  for (std::size_t i = from; i < to; ++i) {
    seconds += games[i]->seconds;
    score += games[i]->score;
  }
  means.games = static_cast<std::int64_t>(to - from);
  if (means.games > 0) {
    means.seconds = seconds / static_cast<double>(means.games);
    means.score = score / static_cast<double>(means.games);
  }
  return means;
}

}  // namespace

// One pass fills everything the other methods read. The numbered lists hold pointers into games_,
// so games_ must not change once they are filled.
THistoryStatistics::THistoryStatistics(std::vector<THistoryEntry> games, std::int64_t since)
    : games_(std::move(games)), shownByLevel_(kLevelCount) {
  std::vector<std::int64_t> numbers(kLevelCount, 0);
  std::vector<std::vector<const THistoryEntry*>> shown(kLevelCount);
  // Pushed in kLevels order, so that one index from LevelIndex serves levels_, numbers, shown and
  // shownByLevel_ alike.
  for (const TLevel& level : kLevels) levels_.emplace_back().level = level.seconds;
  std::int64_t perfectRun = 0;
  std::int64_t trainingNumber = 0;
  for (const THistoryEntry& game : games_) {
    if (game.mode == TGameMode::Training) {
      const std::int64_t number = ++trainingNumber;
      // Number and outcome are both taken before the period is checked, because Threshold replays
      // every training game. After three games older than since, the first one shown is number 4.
      trainingOutcomes_.push_back(game.score == 6);
      if (game.at < since) continue;
      ++training_.games;
      shownTraining_.push_back({number, &game});
      if (game.score == 6) {
        ++training_.perfect;
        // Strictly less: with the games oldest first, an equal time leaves bestAt at the game that
        // made it first.
        if (!training_.bestMs || game.TimeMs() < *training_.bestMs) {
          training_.bestMs = game.TimeMs();
          training_.bestAt = game.at;
        }
      }
      // Training games leave here, so they neither lengthen nor break the run of perfect games.
      continue;
    }
    const std::size_t index = LevelIndex(game.level);
    // A game of a level not in kLevels gets no number and no figures, though DaysInARow still
    // counts its day.
    if (index == kLevelCount) continue;
    const std::int64_t number = ++numbers[index];
    if (game.at < since) continue;
    ++shown_;
    TLevelStatistics& level = levels_[index];
    ++level.games;
    shown[index].push_back(&game);
    shownByLevel_[index].push_back({number, &game});
    if (game.score == 6) {
      ++level.perfect;
      if (!level.bestMs || game.TimeMs() < *level.bestMs) {
        level.bestMs = game.TimeMs();
        level.bestSeconds = game.seconds;
        level.bestAt = game.at;
      }
      // The run goes on across levels, and starts inside the period since older games were skipped
      // above.
      longestPerfectRun_ = std::max(longestPerfectRun_, ++perfectRun);
    } else {
      perfectRun = 0;
    }
  }
  for (std::size_t index = 0; index < kLevelCount; ++index) {
    const std::vector<const THistoryEntry*>& games = shown[index];
    const std::size_t count = games.size();
    if (count == 0) continue;
    const std::size_t recentFrom = count > kRecent ? count - kRecent : 0;
    levels_[index].recent = MeansOf(games, recentFrom, count);
    // With 25 games recentFrom is 15: recent covers 15 to 24 and before 5 to 14. With 15 games
    // recentFrom is 5, so before stays empty; the test also keeps the unsigned subtraction from
    // wrapping.
    if (recentFrom >= kRecent) levels_[index].before = MeansOf(games, recentFrom - kRecent, recentFrom);
  }
}

// Gives kLevelCount for an unknown level, which callers must check before using it as an index.
std::size_t THistoryStatistics::LevelIndex(std::int32_t level) const {
  const auto found = std::find_if(kLevels.begin(), kLevels.end(), [level](const TLevel& each) { return each.seconds == level; });
  return static_cast<std::size_t>(found - kLevels.begin());
}

std::vector<TChartPoint> THistoryStatistics::Points(std::int32_t level) const {
  const std::size_t index = LevelIndex(level);
  if (index == kLevelCount) return {};
  return Thinned(shownByLevel_[index], false);
}

std::vector<TChartPoint> THistoryStatistics::ShowingPoints() const { return Thinned(shownTraining_, true); }

std::optional<TThreshold> THistoryStatistics::Threshold() const { return TStaircase::Replay(trainingOutcomes_).Threshold(); }

std::vector<TChartPoint> THistoryStatistics::Thinned(const std::vector<TNumbered>& games, bool showing) {
  std::vector<TChartPoint> points;
  // Rounded up, so that the points never exceed kMaxPoints: 1000 games give width 1, 1001 give
  // width 2 and 501 points, the last of a single game. Without games the width is 0, but the loop
  // below is then never entered.
  const std::size_t width = (games.size() + kMaxPoints - 1) / kMaxPoints;
  for (std::size_t from = 0; from < games.size(); from += width) {
    const std::size_t to = std::min(games.size(), from + width);
    std::int64_t score = 0;
    std::int64_t value = 0;
    for (std::size_t i = from; i < to; ++i) {
      score += games[i].entry->score;
      value += showing ? games[i].entry->shownMs.value_or(0) : games[i].entry->seconds;
    }
    points.push_back(PointOf(games[from].number, games[to - 1].number, static_cast<std::int64_t>(to - from),
                             games[from].entry->at, score, value, showing));
  }
  return points;
}

TChartPoint THistoryStatistics::PointOf(std::int64_t firstGame, std::int64_t lastGame, std::int64_t games,
                                        std::int64_t at, std::int64_t scoreSum, std::int64_t valueSum, bool showing) {
  // Whole sums divided once, so that a point's figures do not depend on how its games were added up.
  const auto count = static_cast<double>(games);
  // Showing times are summed in milliseconds and turned into seconds here: 1500 and 2500 make 4.0,
  // a mean of 2.0.
  const double value = showing ? static_cast<double>(valueSum) / 1000.0 : static_cast<double>(valueSum);
  return {firstGame, lastGame, at, static_cast<double>(scoreSum) / count, value / count};
}

std::int64_t THistoryStatistics::DaysInARow(std::int64_t now, const TDayOf& dayOf) const {
  const std::int64_t today = dayOf(now);
  std::int64_t days = 0;
  std::int64_t expected = today;
  // Walks back from the newest game, with expected as the day that would lengthen the run. If
  // today is 100 and the games fall on days 98, 99 and 99, the newest counts through yesterday's
  // exception, the other 99 is skipped, and 98 makes two days.
  for (auto game = games_.rbegin(); game != games_.rend(); ++game) {
    const std::int64_t day = dayOf(game->at);
    // A day counted already, or a game dated ahead of the clock.
    if (day > expected) continue;
    if (day == expected || (days == 0 && day == today - 1)) {
      ++days;
      expected = day - 1;
      continue;
    }
    break;
  }
  return days;
}

std::vector<double> THistoryStatistics::MovingAverage(const std::vector<double>& values, std::size_t width) {
  // A width of 0 would divide by zero below.
  width = std::max<std::size_t>(width, 1);
  std::vector<double> means;
  means.reserve(values.size());
  double sum = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sum += values[i];
    // The value leaving the window is taken off the running sum, so each step costs the same
    // whatever the width. For 3, 6, 9, 12 and width 3 the means are 3, 4.5, 6 and 9.
    if (i >= width) sum -= values[i - width];
    means.push_back(sum / static_cast<double>(std::min(i + 1, width)));
  }
  return means;
}

}  // namespace velnor
