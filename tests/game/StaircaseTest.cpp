// TStaircase: its steps one game at a time, and whether its threshold finds a simulated player's.
#include "game/Staircase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velnor {
namespace {

const double kCoarse = std::cbrt(2.0);
const double kFine = std::pow(2.0, 1.0 / 6.0);

struct TStepCase {
  std::string what;
  std::vector<bool> games;  // outcomes, oldest first
  double showingMs;         // of the next game
  std::vector<double> reversals;
};

// The case's name, not its bytes, in the test's listing.
void PrintTo(const TStepCase& step, std::ostream* out) { *out << step.what; }

class StaircaseSteps : public ::testing::TestWithParam<TStepCase> {};

TEST_P(StaircaseSteps, ShowingAndReversalsAfterTheGames) {
  const TStepCase& step = GetParam();
  const TStaircase staircase = TStaircase::Replay(step.games);
  EXPECT_NEAR(staircase.ShowingMs(), step.showingMs, 1e-6);
  ASSERT_EQ(staircase.ReversalShowings().size(), step.reversals.size());
  for (std::size_t i = 0; i < step.reversals.size(); ++i)
    EXPECT_NEAR(staircase.ReversalShowings()[i], step.reversals[i], 1e-6) << "reversal " << i;
}

const double k8 = 8000;
const double k635 = 8000 / kCoarse;  // 6349.6
const double k504 = 8000 / kCoarse / kCoarse;

INSTANTIATE_TEST_SUITE_P(
    Table, StaircaseSteps,
    ::testing::Values(
        TStepCase{"Start", {}, k8, {}},
        TStepCase{"OnePerfectKeepsTheShowing", {true}, k8, {}},
        TStepCase{"TwoPerfectShorten", {true, true}, k635, {}},
        TStepCase{"FourPerfectShortenTwice", {true, true, true, true}, k504, {}},
        TStepCase{"AMissLengthens", {false}, k8 * kCoarse, {}},
        // A miss after one perfect game lengthens and ends the run: one more perfect is not two.
        TStepCase{"AMissEndsTheRun", {true, false, true}, k8 * kCoarse, {}},
        TStepCase{"BackToEightAfterAMiss", {true, true, false}, k8, {k635}},
        // Shorter, longer, shorter, longer: the step at the fourth reversal is the first fine one.
        TStepCase{"ThirdReversalStillCoarse", {true, true, false, true, true, false}, k8, {k635, k8, k635}},
        TStepCase{"FourthReversalTakesTheFineStep",
                  {true, true, false, true, true, false, true, true},
                  k8 / kFine,
                  {k635, k8, k635, k8}},
        TStepCase{"FineStepsAfterTheFourth",
                  {true, true, false, true, true, false, true, true, false},
                  k8,
                  {k635, k8, k635, k8, k8 / kFine}},
        TStepCase{"SameDirectionIsNoReversal", {false, false, false}, k8 * 2, {}},
        TStepCase{"NeverAboveSixteenSeconds", std::vector<bool>(8, false), TStaircase::kMaxMs, {}},
        TStepCase{"NeverBelowHalfASecond", std::vector<bool>(60, true), TStaircase::kMinMs, {}},
        // From the floor a miss climbs from the floor, not from where the steps would have gone.
        TStepCase{"AMissAtTheFloorClimbsFromIt", [] {
                    std::vector<bool> games(60, true);
                    games.push_back(false);
                    return games;
                  }(),
                  TStaircase::kMinMs * kCoarse, {TStaircase::kMinMs}}),
    [](const ::testing::TestParamInfo<TStepCase>& info) { return info.param.what; });

// Recording one game at a time is what the replay of the same games gives.
TEST(Staircase, RecordingGameByGameIsTheReplay) {
  const std::vector<bool> games = {true, true, false, true, false, true, true, true, true, false, false, true};
  TStaircase staircase;
  for (bool perfect : games) staircase.Record(perfect);
  const TStaircase replayed = TStaircase::Replay(games);
  EXPECT_EQ(staircase.ShowingMs(), replayed.ShowingMs());
  EXPECT_EQ(staircase.ReversalShowings(), replayed.ReversalShowings());
}

TEST(Staircase, ThresholdIsTheGeometricMeanOfTheLastSixReversalsWithTheirRange) {
  // Down, up, down, ... : reversals at 6.35, 8, 6.35, 8 (coarse), then fine steps.
  std::vector<bool> games;
  for (int i = 0; i < 5; ++i) games.insert(games.end(), {true, true, false});
  EXPECT_EQ(TStaircase::Replay({true, true, false, true, true, false, true, true, false}).Threshold(), std::nullopt)
      << "five reversals are not enough";
  const TStaircase staircase = TStaircase::Replay(games);
  const std::vector<double>& reversals = staircase.ReversalShowings();
  ASSERT_GE(reversals.size(), 6u);
  const std::vector<double> last(reversals.end() - 6, reversals.end());
  double logSum = 0;
  for (double ms : last) logSum += std::log(ms);
  const std::optional<TThreshold> threshold = staircase.Threshold();
  ASSERT_TRUE(threshold);
  EXPECT_NEAR(threshold->ms, std::exp(logSum / 6), 1e-6);
  EXPECT_EQ(threshold->lowMs, *std::min_element(last.begin(), last.end()));
  EXPECT_EQ(threshold->highMs, *std::max_element(last.begin(), last.end()));
  EXPECT_LE(threshold->lowMs, threshold->ms);
  EXPECT_LE(threshold->ms, threshold->highMs);
}

// A player whose chance of a perfect game is a logistic function of the showing's
// logarithm, 70.7 % (the point a 2-down/1-up rule seeks) at 2.5 s, 29 % at 2.0 s and
// 91 % at 3.0 s. How steep a player is decides how closely 60 games find them: at half
// this slope the rule finds 2.5 s within 15 % in about 80 % of runs.
struct TSimulatedPlayer {
  static constexpr double kThresholdMs = 2500;
  static constexpr double kSlope = 8;  // per unit of ln(showing)

  double PerfectChance(double showingMs) const {
    const double atThreshold = std::log(0.707 / 0.293);
    return 1 / (1 + std::exp(-(kSlope * std::log(showingMs / kThresholdMs) + atThreshold)));
  }
};

TEST(Staircase, SimulatedPlayerChanceIsSeventyPerCentAtItsThreshold) {
  const TSimulatedPlayer player;
  EXPECT_NEAR(player.PerfectChance(2500), 0.707, 1e-9);
  EXPECT_LT(player.PerfectChance(2000), 0.35);
  EXPECT_GT(player.PerfectChance(3000), 0.85);
}

TEST(Staircase, SixtyGamesFindASimulatedPlayersThresholdWithinFifteenPerCent) {
  const TSimulatedPlayer player;
  constexpr int kRuns = 1000;
  constexpr int kGames = 60;
  int close = 0;
  int without = 0;
  for (int run = 0; run < kRuns; ++run) {
    std::mt19937 rng(static_cast<std::uint32_t>(run));
    std::uniform_real_distribution<double> chance(0, 1);
    TStaircase staircase;
    for (int game = 0; game < kGames; ++game) staircase.Record(chance(rng) < player.PerfectChance(staircase.ShowingMs()));
    const std::optional<TThreshold> threshold = staircase.Threshold();
    if (!threshold) {
      ++without;
    } else if (std::abs(threshold->ms - TSimulatedPlayer::kThresholdMs) <= 0.15 * TSimulatedPlayer::kThresholdMs) {
      ++close;
    }
  }
  EXPECT_GE(close, kRuns * 9 / 10) << without << " runs ended with fewer than six reversals";
}

}  // namespace
}  // namespace velnor
