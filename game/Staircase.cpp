// TStaircase: 2-down/1-up steps on the showing time, and the threshold from the reversals.
#include "game/Staircase.h"

#include <algorithm>
#include <cmath>

namespace velnor {

namespace {

// Adapts the showing time one game at a time. Record moves the time and logs the showing at each
// change of direction, and Threshold works from the latest of those entries. Resume picks up from
// a saved state, while Replay runs every outcome through Record again.
const double kStep = std::cbrt(2.0);
const double kFineStep = std::pow(2.0, 1.0 / 6.0);

}  // namespace

void TStaircase::Record(bool perfect) {
  int step = 0;
  if (perfect) {
    if (++perfectRun_ == 2) step = -1;
  } else {
    step = +1;
  }
  if (step == 0) return;
  // A step either way starts the count again, so four perfect games in a row shorten the time
  // twice, not three times.
  perfectRun_ = 0;
  // Must run before showingMs_ changes: the entry is the showing just played. The first step has
  // no earlier direction, so it is no reversal.
  if (direction_ != 0 && step != direction_) reversals_.push_back(showingMs_);
  direction_ = step;
  // The step taken at the fourth reversal is already the fine one.
  const double factor = static_cast<int>(reversals_.size()) >= kFineAfterReversals ? kFineStep : kStep;
  // Three coarse steps halve the time: 8000 goes to about 6350, 5040, then 4000.
  showingMs_ = std::clamp(step < 0 ? showingMs_ / factor : showingMs_ * factor, kMinMs, kMaxMs);
}

std::optional<TThreshold> TStaircase::Threshold() const {
  if (static_cast<int>(reversals_.size()) < kThresholdReversals) return std::nullopt;
  const auto last = reversals_.end() - kThresholdReversals;
  double logSum = 0;
  // The mean of the logarithms gives the geometric mean: 1000 and 4000 balance at 2000, not 2500.
  for (auto it = last; it != reversals_.end(); ++it) logSum += std::log(*it);
  const auto [low, high] = std::minmax_element(last, reversals_.end());
  return TThreshold{std::exp(logSum / kThresholdReversals), *low, *high};
}

TStaircase::TState TStaircase::State() const {
  const auto kept = std::min<std::size_t>(reversals_.size(), kThresholdReversals);
  return {showingMs_, perfectRun_, direction_, std::vector<double>(reversals_.end() - static_cast<std::ptrdiff_t>(kept), reversals_.end())};
}

std::optional<TStaircase> TStaircase::Resume(const TState& state) {
  // The fine step is taken once there are kFineAfterReversals reversals, which the kept
  // ones still show.
  static_assert(kThresholdReversals >= kFineAfterReversals);
  // NaN fails both comparisons, so it is refused too.
  const auto within = [](double ms) { return ms >= kMinMs && ms <= kMaxMs; };
  if (!within(state.showingMs) || state.perfectRun < 0 || state.perfectRun > 1 || state.direction < -1 ||
      state.direction > 1 || state.reversals.size() > static_cast<std::size_t>(kThresholdReversals) ||
      !std::all_of(state.reversals.begin(), state.reversals.end(), within)) {
    return std::nullopt;
  }
  TStaircase staircase;
  staircase.showingMs_ = state.showingMs;
  staircase.perfectRun_ = state.perfectRun;
  staircase.direction_ = state.direction;
  staircase.reversals_ = state.reversals;
  return staircase;
}

TStaircase TStaircase::Replay(const std::vector<bool>& perfectGames) {
  TStaircase staircase;
  for (bool perfect : perfectGames) staircase.Record(perfect);
  return staircase;
}

}  // namespace velnor
