// Thousands of random sequences of game operations and pointer events: the window's
// elements always show exactly one phase and the board stays consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/Game.h"
#include "game/PieceDrag.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/MemoryResults.h"
#include "tests/support/Phase.h"
#include "tests/support/SeededRandom.h"

namespace velnor {
namespace {

using test::TFakeDisplay;
using test::TMemoryResults;
using test::PhaseOf;
using test::TSeededRandom;

// What the window would allow: buttons only when enabled, ticks only while their
// timer runs, pointer events only while the board strip is shown.
void RandomStep(std::mt19937& rng, TGame& game, TPieceDrag& drag, TBoard& board, TFakeDisplay& display) {
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_int_distribution<int> pair(0, kPairs - 1);
  std::uniform_int_distribution<std::int32_t> coord(-500, 1500);
  const TPoint frame{coord(rng) / 10, coord(rng) / 10};
  switch (pick(rng)) {
    case 0:
      if (display.generateEnabled) game.Generate();
      break;
    case 1:
      if (display.timer1) game.MemoriseTick();
      break;
    case 2:
      if (display.timer2) game.ElapsedTick();
      break;
    case 3:
      if (display.checkEnabled) game.Check();
      break;
    case 4: {
      static constexpr std::int32_t kLevels[] = {TGame::kEasy, TGame::kMedium, TGame::kHard};
      game.SetLevel(kLevels[std::uniform_int_distribution<int>(0, 2)(rng)]);
      break;
    }
    case 5:
      if (board.Visible(StripId::pn2)) drag.Shape6MouseDown(pair(rng), {coord(rng), coord(rng)}, frame);
      break;
    case 6:
    case 7:
      if (board.Visible(StripId::pn2)) drag.Shape6MouseMove(pair(rng), {coord(rng), coord(rng)}, frame);
      break;
    case 8:
      if (board.Visible(StripId::pn2)) drag.Shape6MouseUp(pair(rng));
      break;
    default:
      if (display.timer1) game.MemoriseTick();
      if (display.timer2) game.ElapsedTick();
      break;
  }
}

TEST(RandomPlay, ElementsAlwaysShowOnePhaseAndTheBoardStaysConsistent) {
  for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    TBoard board;
    TFakeDisplay display;
    TSeededRandom random(seed);
    TMemoryResults results;
    TGame game(board, display, random, results);
    TPieceDrag drag(board);
    game.Start();
    for (int step = 0; step < 200; ++step) {
      RandomStep(rng, game, drag, board, display);
      ASSERT_TRUE(PhaseOf(display, board).has_value()) << "step " << step;
      std::vector<std::int32_t> lefts;
      for (int k = 0; k < kPairs; ++k) {
        const TShape& piece = board.Figure(StripId::pn2, k);
        ASSERT_GE(piece.Left, 0);
        ASSERT_LE(piece.Left, kMaxLeft);
        ASSERT_GE(piece.Top, 0);
        ASSERT_LE(piece.Top, kMaxTop);
        ASSERT_EQ(board.Figure(StripId::pn1, k).Top, kSlotTop);
        lefts.push_back(board.Figure(StripId::pn1, k).Left);
      }
      std::sort(lefts.begin(), lefts.end());
      ASSERT_EQ(lefts, (std::vector<std::int32_t>{16, 72, 128, 184, 240, 296}));
      // The memorise count runs only in its phase, the elapsed count only in Arrange.
      const test::Phase phase = *PhaseOf(display, board);
      ASSERT_EQ(game.MemoriseCount() > 0, phase == test::Phase::Memorise);
      ASSERT_EQ(game.ElapsedCount() > 0, phase == test::Phase::Arrange);
    }
  }
}

}  // namespace
}  // namespace velnor
