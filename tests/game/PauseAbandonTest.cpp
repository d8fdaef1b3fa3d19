// Pause, abandon and the answer through TGame with a fake display: what each leaves on
// the elements and the board, what is counted and what is recorded.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/MemoryHistory.h"
#include "tests/support/MemoryResults.h"
#include "tests/support/Phase.h"
#include "tests/support/ScriptedRandom.h"

namespace velnor {
namespace {

using test::Phase;
using test::PhaseOf;

class PauseAbandonTest : public ::testing::Test {
 protected:
  PauseAbandonTest() {
    game.Start();
    game.SetHistory(&history);
  }

  void PlayMemorise() {
    game.Generate();
    while (display.timer1) game.MemoriseTick();
  }

  std::array<std::int32_t, kPairs> Lefts(StripId strip) const {
    std::array<std::int32_t, kPairs> lefts{};
    for (int k = 0; k < kPairs; ++k) lefts[static_cast<std::size_t>(k)] = board.Figure(strip, k).Left;
    return lefts;
  }

  // Both strips hidden, no count running, nothing to press: what a pause shows.
  void ExpectPausedElements() const {
    EXPECT_TRUE(game.Paused());
    EXPECT_FALSE(board.Visible(StripId::pn1));
    EXPECT_FALSE(board.Visible(StripId::pn2));
    EXPECT_FALSE(display.timer1);
    EXPECT_FALSE(display.timer2);
    EXPECT_FALSE(display.checkEnabled);
    EXPECT_FALSE(display.generateEnabled);
  }

  TBoard board;
  test::TFakeDisplay display;
  // Pattern slots 5, 4, 3, 2, 1, 0: pair k belongs in place 6 - k.
  test::TScriptedRandom random{{5, 4, 3, 2, 1, 0}};
  test::TMemoryResults results;
  test::TMemoryHistory history;
  TGame game{board, display, random, results};
};

TEST_F(PauseAbandonTest, PausedShowingStopsAndStartsAgainFromItsFirstSecond) {
  game.Generate();
  game.MemoriseTick();
  game.MemoriseTick();
  ASSERT_EQ(game.MemoriseCount(), 3);
  const auto pattern = Lefts(StripId::pn1);

  ASSERT_TRUE(game.Pause());
  ExpectPausedElements();
  EXPECT_EQ(game.Phase(), TPhase::Memorise);
  game.MemoriseTick();  // a tick that was already on its way
  EXPECT_EQ(game.MemoriseCount(), 3);
  EXPECT_FALSE(game.Pause());  // a second pause changes nothing

  game.Resume();
  EXPECT_FALSE(game.Paused());
  EXPECT_EQ(PhaseOf(display, board), Phase::Memorise);
  EXPECT_EQ(game.MemoriseCount(), 1);
  EXPECT_EQ(display.countText, "1");
  EXPECT_EQ(Lefts(StripId::pn1), pattern);  // the same pattern, not a new one
  EXPECT_EQ(random.reseeds, 1);
  // The whole showing again: 8 seconds on Easy from the resume.
  for (int second = 1; second < TGame::kEasy - 1; ++second) {
    game.MemoriseTick();
    ASSERT_EQ(PhaseOf(display, board), Phase::Memorise) << second;
  }
  game.MemoriseTick();
  EXPECT_EQ(PhaseOf(display, board), Phase::Arrange);
  EXPECT_EQ(display.status[1], "1");
}

TEST_F(PauseAbandonTest, PausedArrangingKeepsThePiecesAndCountsNoSecondOfThePause) {
  PlayMemorise();
  game.ElapsedTick();
  game.ElapsedTick();
  board.SetPos(StripId::pn2, 2, 100, 3);
  ASSERT_EQ(display.status[1], "3");

  ASSERT_TRUE(game.Pause());
  ExpectPausedElements();
  EXPECT_EQ(game.Phase(), TPhase::Arrange);
  for (int i = 0; i < 5; ++i) game.ElapsedTick();
  EXPECT_EQ(display.status[1], "3");

  game.Resume();
  EXPECT_EQ(PhaseOf(display, board), Phase::Arrange);
  EXPECT_EQ(display.status[1], "3");
  EXPECT_EQ(board.Figure(StripId::pn2, 2).Left, 100);
  EXPECT_EQ(board.Figure(StripId::pn2, 2).Top, 3);
  game.ElapsedTick();
  EXPECT_EQ(display.status[1], "4");

  // A perfect game's time is the seconds counted outside the pause, in Record.txt and the history.
  for (int k = 0; k < kPairs; ++k) board.SetLeft(StripId::pn2, k, board.Figure(StripId::pn1, k).Left);
  display.nameToEnter = "Ada";
  game.Check();
  ASSERT_EQ(results.records.size(), 1u);
  EXPECT_EQ(results.records[0], std::make_pair(std::string("Ada"), 4));
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_EQ(history.games[0].seconds, 4);
}

TEST_F(PauseAbandonTest, NoPauseOutsideAGame) {
  EXPECT_FALSE(game.Pause());  // idle
  EXPECT_EQ(PhaseOf(display, board), Phase::Idle);
  PlayMemorise();
  game.Check();
  EXPECT_FALSE(game.Pause());  // review
  EXPECT_EQ(PhaseOf(display, board), Phase::Review);
  game.Resume();  // nothing paused: nothing changes
  EXPECT_EQ(PhaseOf(display, board), Phase::Review);
}

// From every moment of a game, paused or not, abandoning gives the window as it was
// before the first Generate, and the next game starts as the first did.
TEST_F(PauseAbandonTest, AbandonFromAnyMomentOfAGameLeavesTheWindowIdleAndRecordsNothing) {
  struct Case {
    const char* name;
    int memoriseTicks;  // after Generate's own; -1: to the arrange phase
    int elapsedTicks;
    bool pause;
  };
  const Case cases[] = {
      {"at the first second", 0, 0, false},
      {"memorising", 3, 0, false},
      {"memorising, paused", 2, 0, true},
      {"arranging", -1, 4, false},
      {"arranging, paused", -1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Generate();
    if (c.memoriseTicks < 0) {
      while (display.timer1) game.MemoriseTick();
    } else {
      for (int i = 0; i < c.memoriseTicks; ++i) game.MemoriseTick();
    }
    for (int i = 0; i < c.elapsedTicks; ++i) game.ElapsedTick();
    board.SetPos(StripId::pn2, 0, 200, 0);
    if (c.pause) {
      ASSERT_TRUE(game.Pause());
    }

    ASSERT_TRUE(game.Abandon());
    EXPECT_EQ(PhaseOf(display, board), Phase::Idle);
    EXPECT_EQ(game.Phase(), TPhase::Idle);
    EXPECT_FALSE(game.Paused());
    for (int k = 0; k < kPairs; ++k) {
      EXPECT_EQ(board.Figure(StripId::pn2, k).Left, SlotLeft(k));
      EXPECT_EQ(board.Figure(StripId::pn2, k).Top, kSlotTop);
    }
    EXPECT_EQ(display.countText, "");
    EXPECT_EQ(display.status[0], "");
    EXPECT_EQ(display.status[1], "");
    EXPECT_EQ(game.MemoriseCount(), 0);
    EXPECT_EQ(game.ElapsedCount(), 0);
    EXPECT_TRUE(display.messages.empty());
    EXPECT_EQ(display.nameEntries, 0);
    EXPECT_TRUE(results.records.empty());
    EXPECT_TRUE(history.games.empty());
    EXPECT_FALSE(game.Abandon());  // nothing left to abandon
    EXPECT_FALSE(game.ShowAnswer());

    game.Generate();
    EXPECT_EQ(display.countText, "1");
    while (display.timer1) game.MemoriseTick();
    EXPECT_EQ(display.status[1], "1");
    ASSERT_TRUE(game.Abandon());
  }
}

TEST_F(PauseAbandonTest, NoAbandonOutsideAGame) {
  EXPECT_FALSE(game.Abandon());
  PlayMemorise();
  game.Check();
  const auto pieces = Lefts(StripId::pn2);
  EXPECT_FALSE(game.Abandon());
  EXPECT_EQ(PhaseOf(display, board), Phase::Review);
  EXPECT_EQ(Lefts(StripId::pn2), pieces);
  EXPECT_EQ(history.games.size(), 1u);
}

TEST_F(PauseAbandonTest, RightPlacesAreThePatternFiguresPlacesFromTheLeft) {
  EXPECT_EQ(game.RightPlaces(), (std::array<int, kPairs>{1, 2, 3, 4, 5, 6}));  // at home
  random.SetSlots({2, 0, 5, 1, 4, 3});
  PlayMemorise();
  EXPECT_EQ(game.RightPlaces(), (std::array<int, kPairs>{3, 1, 6, 2, 5, 4}));
}

TEST_F(PauseAbandonTest, TheAnswerPutsEachPieceUnderItsFigureAndChangesNoRecord) {
  EXPECT_FALSE(game.ShowAnswer());  // idle
  game.Generate();
  EXPECT_FALSE(game.ShowAnswer());  // memorising: the answer would be the pattern itself
  while (display.timer1) game.MemoriseTick();
  EXPECT_FALSE(game.ShowAnswer());  // arranging
  board.SetPos(StripId::pn2, 3, 40, 12);
  game.Check();
  const int score = game.Score();
  const std::vector<std::string> messages = display.messages;
  const std::string status = display.status[0];

  ASSERT_TRUE(game.ShowAnswer());
  EXPECT_EQ(Lefts(StripId::pn2), Lefts(StripId::pn1));
  for (int k = 0; k < kPairs; ++k) EXPECT_EQ(board.Figure(StripId::pn2, k).Top, kSlotTop);
  EXPECT_EQ(PhaseOf(display, board), Phase::Review);
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_EQ(history.games[0].score, score);
  EXPECT_TRUE(results.records.empty());
  EXPECT_EQ(display.messages, messages);
  EXPECT_EQ(display.status[0], status);
  EXPECT_EQ(display.status[1], "");

  game.Generate();
  EXPECT_FALSE(game.ShowAnswer());
}

}  // namespace
}  // namespace velnor
