// TStaircase: the training mode's showing time, adapted to the player by a 2-down/1-up rule.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace velnor {

// A player's threshold: the showing time at which they make perfect games about 71 % of
// the time, as the geometric mean of the showings at their last kThresholdReversals
// reversals, with the smallest and largest of those showings.
struct TThreshold {
  double ms = 0;
  double lowMs = 0;
  double highMs = 0;

  bool operator==(const TThreshold&) const = default;
};

// Two perfect games in a row shorten the next showing by kStep (2^(1/3)); any game that is
// not perfect lengthens it by the same factor and ends the run of perfect games. A change
// of direction is a reversal; after kFineAfterReversals of them the factor is kFineStep
// (2^(1/6)). The showing stays within [kMinMs, kMaxMs]; the first one is kStartMs. The
// longer showing (for players who listen) doubles what is shown, not the staircase's value.
//
// The state is made only of the games' outcomes, so that a player's staircase is their
// training games replayed in order (Replay), from the history, with nothing else stored.
class TStaircase {
 public:
  static constexpr double kStartMs = 8000;
  static constexpr double kMinMs = 500;
  static constexpr double kMaxMs = 16000;
  static constexpr int kFineAfterReversals = 4;
  static constexpr int kThresholdReversals = 6;

  // The showing of the next game, in milliseconds (before the longer showing's doubling).
  double ShowingMs() const { return showingMs_; }
  // One checked game at ShowingMs(): perfect or not.
  void Record(bool perfect);
  // The showings at every reversal so far, oldest first.
  const std::vector<double>& ReversalShowings() const { return reversals_; }
  // Once there are kThresholdReversals reversals.
  std::optional<TThreshold> Threshold() const;

  // A staircase after the given outcomes, oldest first.
  static TStaircase Replay(const std::vector<bool>& perfectGames);

  // What the next steps and the threshold depend on, to keep beside the history: the
  // reversals' showings are the last kThresholdReversals only (fewer while there are fewer).
  struct TState {
    double showingMs = kStartMs;
    int perfectRun = 0;
    int direction = 0;
    std::vector<double> reversals;

    bool operator==(const TState&) const = default;
  };
  TState State() const;
  // A staircase that goes on from a kept state as the one it was taken from goes on, its
  // ReversalShowings the state's; nullopt for a state no staircase can be in.
  static std::optional<TStaircase> Resume(const TState& state);

 private:
  double showingMs_ = kStartMs;
  int perfectRun_ = 0;
  int direction_ = 0;  // -1 shorter, +1 longer, 0 none yet
  std::vector<double> reversals_;
};

}  // namespace velnor
