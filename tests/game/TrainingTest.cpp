// Training games through TGame: the staircase's showings to the millisecond, their texts,
// no name and no record, and every game kept with its player, mode and exact times.
#include <gtest/gtest.h>

#include <cstdint>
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

class TrainingTest : public ::testing::Test {
 protected:
  TrainingTest() {
    game.Start();
    game.SetHistory(&history);
    game.SetTraining(true);
    display.nameToEnter = "Анна";
  }

  Phase CurrentPhase() const { return PhaseOf(display, board).value_or(Phase::Idle); }

  // One training game: its showing's timer fires, then the check after arrangingMs; the
  // home arrangement is the pattern, so the pieces left alone are perfect.
  void Play(bool perfect, std::int64_t arrangingMs = 5400) {
    game.Generate();
    showings.push_back(display.showingTimerMs);
    display.steadyMs += display.showingTimerMs;
    game.ShowingEnds();
    ASSERT_EQ(CurrentPhase(), Phase::Arrange);
    if (!perfect) board.SetLeft(StripId::pn2, 0, board.Figure(StripId::pn2, 1).Left);
    display.steadyMs += arrangingMs;
    game.Check();
  }

  TBoard board;
  test::TFakeDisplay display;
  test::TScriptedRandom random{{0, 1, 2, 3, 4, 5}};
  test::TMemoryResults results;
  test::TMemoryHistory history;
  TGame game{board, display, random, results};
  std::vector<std::int64_t> showings;
};

TEST_F(TrainingTest, ShowingsFollowTheStaircaseAndAMissLengthens) {
  Play(true);
  Play(true);
  Play(false);
  Play(true);
  EXPECT_EQ(showings, (std::vector<std::int64_t>{8000, 8000, 6350, 8000}));
}

TEST_F(TrainingTest, TheTextsSayTheShowingTheTimeInTenthsAndTheNextShowing) {
  game.Generate();
  EXPECT_EQ(display.status[0], "Тренировка: показ 8,0 с");
  display.steadyMs += 8000;
  game.ShowingEnds();
  display.steadyMs += 5449;
  game.Check();
  Play(true, 12050);
  ASSERT_EQ(display.messages.size(), 2u);
  EXPECT_EQ(display.messages[0], "6 правильных за 5,4 с. Следующий показ: 8,0 с");
  EXPECT_EQ(display.messages[1], "6 правильных за 12,1 с. Следующий показ: 6,3 с");
  EXPECT_EQ(display.status[0], "Вы угадали 6 из 6");
  game.Generate();
  EXPECT_EQ(display.status[0], "Тренировка: показ 6,3 с");
}

TEST_F(TrainingTest, APerfectTrainingGameAsksNoNameAndWritesNoRecordButIsKept) {
  game.SetPlayer("Борис");
  Play(true, 3210);
  Play(false, 7000);
  EXPECT_EQ(display.nameEntries, 0);
  EXPECT_TRUE(results.records.empty());
  ASSERT_EQ(history.games.size(), 2u);
  const TPlayedGame& kept = history.games[0];
  EXPECT_EQ(kept.mode, TGameMode::Training);
  EXPECT_EQ(kept.level, 0);
  EXPECT_EQ(kept.score, 6);
  EXPECT_EQ(kept.name, std::nullopt);
  EXPECT_EQ(kept.player, "Борис");
  EXPECT_EQ(kept.shownMs, 8000);
  EXPECT_EQ(kept.timeMs, 3210);
  EXPECT_EQ(kept.seconds, 1);  // the status bar's whole seconds go on as written
  EXPECT_LT(history.games[1].score, 6);
  EXPECT_EQ(history.games[1].timeMs, 7000);
}

TEST_F(TrainingTest, TheCountGoesOnToTheSecondsBegunAndOnlyTheTimerEndsTheShowing) {
  game.SetStaircase(TStaircase::Replay({true, true}));  // 6.35 s: seven seconds begun
  game.Generate();
  for (int second = 0; second < 20; ++second) game.MemoriseTick();
  EXPECT_EQ(CurrentPhase(), Phase::Memorise);
  EXPECT_EQ(display.countTexts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(display.progressMax, 8);
  game.ShowingEnds();
  EXPECT_EQ(CurrentPhase(), Phase::Arrange);
  EXPECT_EQ(display.showingTimerMs, -1);
}

TEST_F(TrainingTest, TheLongerShowingDoublesTheStaircasesShowing) {
  game.SetLongerShowing(true);
  Play(true);
  EXPECT_EQ(showings, std::vector<std::int64_t>{16000});
  EXPECT_EQ(display.messages.back(), "6 правильных за 5,4 с. Следующий показ: 16,0 с");
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_EQ(history.games[0].shownMs, 16000);
  EXPECT_TRUE(history.games[0].longerShowing);
}

TEST_F(TrainingTest, AGameUnderWayEndsAsItBegan) {
  game.Generate();
  game.SetTraining(false);
  for (int second = 0; second < 10; ++second) game.MemoriseTick();
  EXPECT_EQ(CurrentPhase(), Phase::Memorise) << "a training game is not ended by the level's count";
  game.ShowingEnds();
  game.Check();
  EXPECT_EQ(history.games.back().mode, TGameMode::Training);

  // Now a level game, with training chosen while its pattern shows.
  game.Generate();
  EXPECT_EQ(display.status[0], "");
  game.SetTraining(true);
  game.ShowingEnds();
  EXPECT_EQ(CurrentPhase(), Phase::Memorise) << "the showing timer does not end a level's showing";
  while (display.timer1) game.MemoriseTick();
  display.steadyMs += 2500;
  game.Check();
  EXPECT_EQ(history.games.back().mode, TGameMode::Level);
  EXPECT_EQ(history.games.back().shownMs, 8000);
  EXPECT_EQ(history.games.back().timeMs, 2500);
  EXPECT_EQ(display.nameEntries, 1);
  EXPECT_EQ(results.records.size(), 1u);
}

TEST_F(TrainingTest, TheNameTypedBecomesThePlayerOfThatGameAndTheNext) {
  game.SetTraining(false);
  game.SetLevel(TGame::kMedium);
  game.SetLongerShowing(true);
  game.Generate();
  while (display.timer1) game.MemoriseTick();
  game.Check();
  EXPECT_EQ(game.Player(), "Анна");
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_EQ(history.games[0].player, "Анна");
  EXPECT_EQ(history.games[0].name, "Анна");
  EXPECT_EQ(history.games[0].level, 6);
  EXPECT_EQ(history.games[0].shownMs, 12000);

  // An empty name keeps the player.
  display.nameToEnter = "";
  game.Generate();
  while (display.timer1) game.MemoriseTick();
  game.Check();
  EXPECT_EQ(game.Player(), "Анна");
  EXPECT_EQ(history.games[1].player, "Анна");
}

TEST_F(TrainingTest, NoPlayerBeforeANameIsKnown) {
  Play(false);
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_EQ(history.games[0].player, std::nullopt);
}

// A pause in a training game's showing stops its timer and shows it again in full on
// resume; a pause while arranging is left out of the game's time.
TEST_F(TrainingTest, APauseRestartsTheShowingAndIsNoOnesArrangingTime) {
  game.Generate();
  ASSERT_EQ(display.showingTimerMs, 8000);
  display.steadyMs += 3000;
  ASSERT_TRUE(game.Pause());
  EXPECT_EQ(display.showingTimerMs, -1);
  game.ShowingEnds();  // a timeout already on its way when the pause came
  EXPECT_FALSE(board.Visible(StripId::pn1));
  EXPECT_FALSE(board.Visible(StripId::pn2));
  EXPECT_EQ(game.Phase(), TPhase::Memorise);
  display.steadyMs += 60000;
  game.Resume();
  EXPECT_EQ(display.showingTimerMs, 8000);
  EXPECT_EQ(CurrentPhase(), Phase::Memorise);
  display.steadyMs += 8000;
  game.ShowingEnds();
  ASSERT_EQ(CurrentPhase(), Phase::Arrange);

  display.steadyMs += 2000;
  ASSERT_TRUE(game.Pause());
  display.steadyMs += 45000;
  game.Resume();
  display.steadyMs += 1500;
  game.Check();
  ASSERT_EQ(history.games.size(), 1u);
  EXPECT_EQ(history.games[0].shownMs, 8000);
  EXPECT_EQ(history.games[0].timeMs, 3500);
}

}  // namespace
}  // namespace velnor
