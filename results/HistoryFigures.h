// Every figure the statistics window shows of one reading, however it was worked out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "results/HistoryStatistics.h"

namespace velnor {

// Of the player(s) chosen and the period: what THistoryStatistics makes of their games.
struct THistoryFigures {
  // Every game of the player(s), of any mode and period: none means an empty history.
  std::int64_t recorded = 0;
  std::int64_t games = 0;
  std::int64_t longestPerfectRun = 0;
  std::int64_t daysInARow = 0;
  std::vector<TLevelStatistics> levels;
  // Each level's chart points, in kLevels order.
  std::vector<std::vector<TChartPoint>> points;
  TTrainingStatistics training;
  std::vector<TChartPoint> showing;
  // For one player's games only: everyone's training games together make no one's staircase.
  std::optional<TThreshold> threshold;

  bool operator==(const THistoryFigures&) const = default;
};

// The figures of the given games (recorded of them), the threshold when they are one
// player's, the days in a row up to now.
THistoryFigures FiguresOf(const THistoryStatistics& statistics, std::int64_t recorded, bool onePlayer, std::int64_t now,
                          const THistoryStatistics::TDayOf& dayOf);

}  // namespace velnor
