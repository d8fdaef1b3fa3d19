// The running figures of one player's games (or everyone's), kept beside the history so that the statistics need not read every game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/Levels.h"
#include "game/Staircase.h"
#include "results/HistoryStore.h"

namespace velnor {

// The kinds of game the figures keep apart: the levels, in kLevels order, then training.
inline constexpr std::size_t kTrainingKind = kLevelCount;
inline constexpr std::size_t kTallyKinds = kLevelCount + 1;

// The kind of a game; kTallyKinds for a level the game does not know.
std::size_t KindOf(const THistoryEntry& game);

// A perfect game faster than every later one of its kind: the best time of any period is
// that of the first of these from the period's first game on (the last game of that time in
// the period; the first of them is the period's best).
struct TBestMark {
  std::int64_t number = 0;
  std::int64_t ms = 0;
  std::int32_t seconds = 0;
  std::int64_t at = 0;

  bool operator==(const TBestMark&) const = default;
};

// Games in a row with all six in place, by their places (from 1) among the level games of
// all levels.
struct TPerfectRun {
  std::int64_t first = 0;
  std::int64_t last = 0;

  std::int64_t Length() const { return last - first + 1; }
  bool operator==(const TPerfectRun&) const = default;
};

// One game as its kind's sequence keeps it: its number in it (from 1), its own figures
// (value is seconds, or for training the showing's milliseconds; ms is TimeMs) and the sums
// of the games before it, so that any run of games is told by its ends.
struct TTallyRow {
  std::size_t kind = 0;
  std::int64_t number = 0;
  std::int64_t at = 0;
  int score = 0;
  std::int64_t value = 0;
  std::int64_t ms = 0;
  std::int64_t scoreBefore = 0;
  std::int64_t valueBefore = 0;
  std::int64_t perfectBefore = 0;

  bool operator==(const TTallyRow&) const = default;
};

// Two games in a row so far apart (kGapSeconds) that a calendar day without games may lie
// between them; game is the later one's id.
struct TGapRow {
  std::int64_t game = 0;
  std::int64_t beforeAt = 0;
  std::int64_t afterAt = 0;

  bool operator==(const TGapRow&) const = default;
};

// One kind's sums, and its best marks, oldest first (each faster than those after it).
struct TKindTally {
  std::int64_t games = 0;
  std::int64_t scoreSum = 0;
  std::int64_t valueSum = 0;
  std::int64_t perfect = 0;
  std::vector<TBestMark> bests;

  bool operator==(const TKindTally&) const = default;
};

// The figures of a sequence of games, oldest first, that go on with each game added. Made
// of the games only, so that it can be made again from them at any time. Rows and gaps
// are handed out as they come (to be kept elsewhere); the rest stays here.
class THistoryTally {
 public:
  // A calendar day is at least 23 hours long (a change to summer time): no whole day fits
  // between two games closer than this.
  static constexpr std::int64_t kGapSeconds = 22 * 3600;

  struct TAdded {
    std::optional<TTallyRow> row;
    std::optional<TGapRow> gap;
  };
  // The game of the given id, the newest.
  TAdded Add(std::int64_t id, const THistoryEntry& game);

  // Games of every kind, known levels or not.
  std::int64_t games = 0;
  std::int64_t firstAt = 0;
  std::int64_t lastAt = 0;
  // Every game dated no earlier than the one before it: a period is then the games from one on.
  bool ordered = true;
  // Level games of the known levels, all levels together: the perfect runs' places.
  std::int64_t levelGames = 0;
  // The runs each longer than every later one, oldest first; the newest game's run last.
  std::vector<TPerfectRun> runs;
  std::array<TKindTally, kTallyKinds> kinds{};
  TStaircase staircase;
};

}  // namespace velnor
