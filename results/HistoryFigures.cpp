// The window's figures taken from the statistics of every game.
#include "results/HistoryFigures.h"

#include "game/Levels.h"

namespace velnor {

// Gathers the results of one statistics object into a single plain value that can be compared and
// passed on. The caller supplies recorded, and now and dayOf serve only the days in a row.
THistoryFigures FiguresOf(const THistoryStatistics& statistics, std::int64_t recorded, bool onePlayer, std::int64_t now,
                          const THistoryStatistics::TDayOf& dayOf) {
  THistoryFigures figures;
  figures.recorded = recorded;
  figures.games = statistics.Games();
  figures.longestPerfectRun = statistics.LongestPerfectRun();
  figures.daysInARow = statistics.DaysInARow(now, dayOf);
  figures.levels = statistics.Levels();
  // Keeps points[i] matched to kLevels[i]; the levels are looked up by their seconds.
  for (const TLevel& level : kLevels) figures.points.push_back(statistics.Points(level.seconds));
  figures.training = statistics.Training();
  figures.showing = statistics.ShowingPoints();
  if (onePlayer) figures.threshold = statistics.Threshold();
  return figures;
}

}  // namespace velnor
