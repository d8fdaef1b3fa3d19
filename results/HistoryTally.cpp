// THistoryTally: each game added to its kind's sums, best marks, perfect runs and the gaps between days.
#include "results/HistoryTally.h"

#include <algorithm>

namespace velnor {

std::size_t KindOf(const THistoryEntry& game) {
  if (game.mode == TGameMode::Training) return kTrainingKind;
  const auto found = std::find_if(kLevels.begin(), kLevels.end(), [&](const TLevel& level) { return level.seconds == game.level; });
  return found == kLevels.end() ? kTallyKinds : static_cast<std::size_t>(found - kLevels.begin());
}

THistoryTally::TAdded THistoryTally::Add(std::int64_t id, const THistoryEntry& game) {
  TAdded added;
  if (games == 0) {
    firstAt = game.at;
  } else {
    ordered = ordered && game.at >= lastAt;
    if (game.at - lastAt >= kGapSeconds) added.gap = TGapRow{id, lastAt, game.at};
  }
  ++games;
  lastAt = game.at;
  const std::size_t kind = KindOf(game);
  if (kind == kTallyKinds) return added;
  const bool perfect = game.score == 6;
  TKindTally& tally = kinds[kind];
  const bool training = kind == kTrainingKind;
  const std::int64_t value = training ? game.shownMs.value_or(0) : game.seconds;
  added.row = TTallyRow{kind,       tally.games + 1, game.at,        game.score,   value,
                        game.TimeMs(), tally.scoreSum, tally.valueSum, tally.perfect};
  ++tally.games;
  tally.scoreSum += game.score;
  tally.valueSum += value;
  if (perfect) {
    ++tally.perfect;
    // A later game as fast or faster tells the best time of every period that holds both
    // (the first game of that time in a period is found by it: summary_games' index).
    while (!tally.bests.empty() && tally.bests.back().ms >= game.TimeMs()) tally.bests.pop_back();
    tally.bests.push_back({tally.games, game.TimeMs(), game.seconds, game.at});
  }
  if (training) {
    staircase.Record(perfect);
    return added;
  }
  const std::int64_t place = ++levelGames;
  if (!perfect) return added;
  if (!runs.empty() && runs.back().last == place - 1) {
    ++runs.back().last;
  } else {
    runs.push_back({place, place});
  }
  // A run no longer than the newest one is the longest of no period from its start on.
  while (runs.size() >= 2 && runs[runs.size() - 2].Length() <= runs.back().Length()) runs.erase(runs.end() - 2);
  return added;
}

}  // namespace velnor
