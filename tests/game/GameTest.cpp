// Whole games through TGame with a fake display: phases, counts, scoring and levels.
#include "game/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "results/InOutError.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/MemoryHistory.h"
#include "tests/support/MemoryResults.h"
#include "tests/support/Phase.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SeededRandom.h"

namespace velnor {
namespace {

using test::TFakeDisplay;
using test::TMemoryResults;
using test::Phase;
using test::PhaseOf;
using test::TScriptedRandom;

class GameTest : public ::testing::Test {
 protected:
  GameTest() { game.Start(); }

  Phase CurrentPhase() const {
    const auto phase = PhaseOf(display, board);
    EXPECT_TRUE(phase.has_value()) << "the elements match no phase";
    return phase.value_or(Phase::Idle);
  }

  // Generate, then the timer's ticks until the board is shown.
  void PlayMemorise() {
    game.Generate();
    while (display.timer1) game.MemoriseTick();
  }

  // Puts every piece at its pattern figure's Left plus the given offset.
  void PlacePieces(const std::array<std::int32_t, kPairs>& offsets) {
    for (int k = 0; k < kPairs; ++k) {
      board.SetLeft(StripId::pn2, k, board.Figure(StripId::pn1, k).Left + offsets[static_cast<std::size_t>(k)]);
    }
  }

  std::vector<int> PatternSlots() const {
    std::vector<int> slots;
    for (int k = 0; k < kPairs; ++k) slots.push_back((board.Figure(StripId::pn1, k).Left - 16) / 56);
    return slots;
  }

  TBoard board;
  TFakeDisplay display;
  TScriptedRandom random{{5, 4, 3, 2, 1, 0}};
  TMemoryResults results;
  TGame game{board, display, random, results};
};

TEST_F(GameTest, StartLeavesTheLaidOutWindowIdleOnEasy) {
  EXPECT_EQ(game.LevelLimit(), 9);
  EXPECT_FALSE(display.checkEnabled);
  EXPECT_FALSE(display.progressVisible);
  EXPECT_EQ(CurrentPhase(), Phase::Idle);
  EXPECT_EQ(game.MemoriseCount(), 0);
  EXPECT_EQ(game.ElapsedCount(), 0);
}

TEST_F(GameTest, GenerateSendsPiecesHomeShufflesAndStartsCountingAtOne) {
  PlayMemorise();
  board.SetPos(StripId::pn2, 3, 1, 1);
  game.Check();
  ASSERT_EQ(CurrentPhase(), Phase::Review);
  ASSERT_FALSE(display.status[0].empty());

  random.SetSlots({1, 1, 0, 2, 0, 5, 3, 4});  // repeats are drawn again
  game.Generate();
  EXPECT_EQ(CurrentPhase(), Phase::Memorise);
  EXPECT_EQ(display.status[0], "");
  EXPECT_FALSE(board.Visible(StripId::pn2));
  for (int k = 0; k < kPairs; ++k) {
    EXPECT_EQ(board.Figure(StripId::pn2, k).Left, SlotLeft(k));
    EXPECT_EQ(board.Figure(StripId::pn2, k).Top, 8);
    EXPECT_EQ(board.Figure(StripId::pn1, k).Top, 8);
  }
  EXPECT_EQ(PatternSlots(), (std::vector<int>{1, 0, 2, 5, 3, 4}));
  EXPECT_EQ(random.reseeds, 2);  // once at every Generate
  EXPECT_EQ(display.countText, "1");
  EXPECT_EQ(display.progressPosition, 1);
  EXPECT_EQ(game.MemoriseCount(), 1);
}

class MemoriseLevelTest : public GameTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(MemoriseLevelTest, PhaseEndsOnTheTickThatReachesTheLimit) {
  const std::int32_t limit = GetParam();
  game.SetLevel(limit);
  EXPECT_EQ(display.progressMax, limit);
  game.Generate();
  for (std::int32_t second = 1; second < limit - 1; ++second) {
    game.MemoriseTick();
    ASSERT_EQ(CurrentPhase(), Phase::Memorise);
  }
  game.MemoriseTick();  // limit - 1 seconds after Generate

  std::vector<std::string> expected;
  for (std::int32_t n = 1; n < limit; ++n) expected.push_back(std::to_string(n));
  expected.push_back(std::to_string(limit));  // replaced within the same tick
  expected.push_back("");
  EXPECT_EQ(display.countTexts, expected);
  EXPECT_EQ(display.countText, "");
  EXPECT_EQ(CurrentPhase(), Phase::Arrange);
  EXPECT_FALSE(board.Visible(StripId::pn1));
  EXPECT_TRUE(board.Visible(StripId::pn2));
  EXPECT_EQ(game.MemoriseCount(), 0);
  EXPECT_EQ(display.status[1], "1");
  EXPECT_EQ(game.ElapsedCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, MemoriseLevelTest, ::testing::Values(TGame::kEasy, TGame::kMedium, TGame::kHard));

// The longer showing doubles every level's seconds (16, 12, 8), counted and shown on the
// bar as usual; the game it was played with says so to the history, and turned off again
// the levels keep their own times.
TEST_P(MemoriseLevelTest, LongerShowingDoublesTheSecondsAndMarksTheGame) {
  const std::int32_t limit = GetParam();
  test::TMemoryHistory history;
  game.SetHistory(&history);
  game.SetLevel(limit);
  game.SetLongerShowing(true);
  const std::int32_t longer = 2 * (limit - 1) + 1;
  EXPECT_EQ(display.progressMax, longer);
  game.Generate();
  for (std::int32_t count = 1; count < longer - 1; ++count) {
    game.MemoriseTick();
    ASSERT_EQ(CurrentPhase(), Phase::Memorise) << count;
  }
  EXPECT_EQ(display.progressPosition, longer - 1);
  game.MemoriseTick();
  EXPECT_EQ(CurrentPhase(), Phase::Arrange);
  game.Check();
  game.SetLongerShowing(false);
  EXPECT_EQ(display.progressMax, limit);
  PlayMemorise();
  EXPECT_EQ(display.countTexts[display.countTexts.size() - 2], std::to_string(limit));
  game.Check();
  ASSERT_EQ(history.games.size(), 2u);
  EXPECT_EQ(history.games[0].level, limit - 1);
  EXPECT_TRUE(history.games[0].longerShowing);
  EXPECT_FALSE(history.games[1].longerShowing);
}

TEST_F(GameTest, ElapsedCountGoesOnUntilCheckAndIsTheStoredTime) {
  random.SetSlots({0, 1, 2, 3, 4, 5});  // the home arrangement: a perfect game untouched
  PlayMemorise();
  for (int i = 0; i < 41; ++i) game.ElapsedTick();
  EXPECT_EQ(display.status[1], "42");
  display.nameToEnter = "Ann";
  game.Check();
  EXPECT_FALSE(display.timer2);
  ASSERT_EQ(results.records.size(), 1u);
  EXPECT_EQ(results.records[0], std::make_pair(std::string("Ann"), 42));
  EXPECT_EQ(display.status[1], "");
  EXPECT_EQ(game.ElapsedCount(), 0);

  PlayMemorise();  // the next game's clock starts from 1 again
  EXPECT_EQ(display.status[1], "1");
}

struct ScoreCase {
  const char* what;
  std::array<std::int32_t, kPairs> offsets;
  int score;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.what; }

class ScoreTest : public GameTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, EachPairCountsWithin23PixelsOfItsPatternFigure) {
  PlayMemorise();
  PlacePieces(GetParam().offsets);
  board.SetTop(StripId::pn2, 0, 0);  // Top is never compared
  board.SetTop(StripId::pn2, 1, 16);
  game.Check();
  // The marks after a check tell the same: exactly the pairs within 23 pixels.
  const std::array<bool, kPairs> inPlace = game.InPlace();
  for (int k = 0; k < kPairs; ++k) {
    const std::int32_t offset = GetParam().offsets[static_cast<std::size_t>(k)];
    EXPECT_EQ(inPlace[static_cast<std::size_t>(k)], offset >= -23 && offset <= 23) << "pair " << k;
  }
  EXPECT_EQ(std::count(inPlace.begin(), inPlace.end(), true), GetParam().score);
  const std::string n = std::to_string(GetParam().score);
  EXPECT_EQ(display.messages, std::vector<std::string>{n + " правильных"});
  EXPECT_EQ(display.status[0], "Вы угадали " + n + " из 6");
  EXPECT_EQ(CurrentPhase(), Phase::Review);
  EXPECT_TRUE(board.Visible(StripId::pn1));
  EXPECT_TRUE(board.Visible(StripId::pn2));
  EXPECT_EQ(display.nameEntries, GetParam().score == 6 ? 1 : 0);
  EXPECT_EQ(results.records.size(), GetParam().score == 6 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, ScoreTest,
    ::testing::Values(ScoreCase{"exact", {0, 0, 0, 0, 0, 0}, 6},
                      ScoreCase{"edges", {23, -23, 23, -23, 0, 1}, 6},
                      ScoreCase{"one past", {24, -24, 0, 0, 0, 0}, 4},
                      ScoreCase{"midway between slots", {28, -28, 28, -28, 28, -28}, 0},
                      ScoreCase{"one right", {0, 56, 56, 56, 56, 56}, 1}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(GameTest, StackedPiecesAreEachScoredAgainstTheirOwnFigure) {
  random.SetSlots({0, 1, 2, 3, 4, 5});
  PlayMemorise();
  for (int k = 0; k < kPairs; ++k) board.SetPos(StripId::pn2, k, SlotLeft(2) + 5, 3);
  game.Check();
  EXPECT_EQ(display.messages.back(), "1 правильных");  // the same ending for every score
}

TEST_F(GameTest, FiguresTheShuffleLeavesHomeCountWithoutMoving) {
  random.SetSlots({0, 1, 3, 2, 5, 4});  // pairs 0 and 1 stay home
  PlayMemorise();
  game.Check();
  EXPECT_EQ(display.messages.back(), "2 правильных");
}

TEST_F(GameTest, PerfectGameAsksForTheNameAndStoresItWithTheTime) {
  PlayMemorise();
  PlacePieces({3, -3, 0, 0, 10, -10});
  game.ElapsedTick();
  display.nameToEnter = "";  // an empty name is stored as it is
  game.Check();
  EXPECT_EQ(display.nameEntries, 1);
  ASSERT_EQ(results.records.size(), 1u);
  EXPECT_EQ(results.records[0], std::make_pair(std::string(), 2));
}

TEST_F(GameTest, FailedRecordStillClearsTheClockAndReportsTheError) {
  random.SetSlots({0, 1, 2, 3, 4, 5});
  PlayMemorise();
  game.ElapsedTick();
  results.failWith = ENOSPC;
  try {
    game.Check();
    FAIL() << "the failure was swallowed";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Disk full");
  }
  EXPECT_EQ(display.status[1], "");
  EXPECT_EQ(game.ElapsedCount(), 0);
  EXPECT_EQ(CurrentPhase(), Phase::Review);

  results.failWith.reset();
  PlayMemorise();
  EXPECT_EQ(display.status[1], "1");
}

TEST_F(GameTest, LevelChangeDuringMemoriseTakesEffectAtOnce) {
  struct Case {
    std::int32_t ticksBefore;  // ticks after Generate's own before the change
    std::int32_t newLimit;
    std::int32_t ticksToEnd;   // further ticks until the board is shown
  };
  const Case cases[] = {
      {0, 5, 4},  // count 1 -> ends at 5
      {2, 7, 4},  // count 3 -> ends at 7
      {1, 9, 7},  // count 2 -> raised to 9
      {4, 5, 1},  // count 5 -> lowered to the count reached: ends on the next tick
      {5, 5, 1},  // count 6 -> lowered below it: ends on the next tick, not never
      {3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ticksBefore << " -> " << c.newLimit);
    game.SetLevel(TGame::kEasy);
    game.Generate();
    for (std::int32_t i = 0; i < c.ticksBefore; ++i) game.MemoriseTick();
    game.SetLevel(c.newLimit);
    EXPECT_EQ(display.progressMax, c.newLimit);
    for (std::int32_t i = 1; i < c.ticksToEnd; ++i) {
      game.MemoriseTick();
      ASSERT_EQ(CurrentPhase(), Phase::Memorise);
    }
    game.MemoriseTick();
    EXPECT_EQ(CurrentPhase(), Phase::Arrange);
    game.Check();
  }
}

TEST_F(GameTest, LevelChangeOutsideMemoriseOnlyAffectsTheNextPhase) {
  PlayMemorise();
  game.SetLevel(TGame::kHard);
  EXPECT_EQ(CurrentPhase(), Phase::Arrange);
  EXPECT_EQ(display.progressMax, 5);
  game.ElapsedTick();
  EXPECT_EQ(display.status[1], "2");
  game.Check();
  game.SetLevel(TGame::kMedium);
  EXPECT_EQ(CurrentPhase(), Phase::Review);
  game.Generate();
  for (int i = 0; i < 5; ++i) game.MemoriseTick();
  EXPECT_EQ(CurrentPhase(), Phase::Memorise);
  game.MemoriseTick();  // 6 seconds on Medium
  EXPECT_EQ(CurrentPhase(), Phase::Arrange);
}

TEST_F(GameTest, EveryCheckedGameGoesToTheHistoryAtTheLevelItsPatternWasShown) {
  test::TMemoryHistory history;
  game.SetHistory(&history);
  struct Case {
    std::int32_t limit;       // the level the pattern is shown at
    std::int32_t laterLimit;  // chosen in Arrange, for the next game
    int score;
    std::string name;
  };
  const Case cases[] = {
      {TGame::kEasy, TGame::kEasy, 6, "Vera"},
      {TGame::kMedium, TGame::kHard, 2, ""},
      {TGame::kHard, TGame::kEasy, 6, ""},
      {TGame::kEasy, TGame::kMedium, 0, ""},
  };
  std::vector<std::pair<std::string, std::int32_t>> expectedRecords;
  for (const Case& c : cases) {
    game.SetLevel(c.limit);
    PlayMemorise();
    game.SetLevel(c.laterLimit);
    game.ElapsedTick();
    std::array<std::int32_t, kPairs> offsets{};
    for (int k = c.score; k < kPairs; ++k) offsets[static_cast<std::size_t>(k)] = 100;
    PlacePieces(offsets);
    display.nameToEnter = c.name;
    game.Check();
    if (c.score == kPairs) expectedRecords.emplace_back(c.name, 2);
  }
  ASSERT_EQ(history.games.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const TPlayedGame& played = history.games[i];
    EXPECT_EQ(played.level, cases[i].limit - 1);
    EXPECT_EQ(played.score, cases[i].score);
    EXPECT_EQ(played.seconds, 2);
    // A name only for perfect games, even an empty one; none when nothing was asked.
    EXPECT_EQ(played.name, cases[i].score == kPairs ? std::optional<std::string>(cases[i].name) : std::nullopt);
  }
  EXPECT_EQ(results.records, expectedRecords);
}

// Record.txt is kept before the history is touched, so that nothing the history meets
// (a lock, a full disk, a file-size limit) can cost the record; a record that failed
// still leaves the game to the history, and its error still reaches the window.
TEST_F(GameTest, RecordTxtComesBeforeTheHistoryWhichGetsTheGameEvenWhenTheRecordFails) {
  std::vector<std::string> order;
  struct TOrderedResults : IResultsStore {
    std::vector<std::string>& order;
    bool fail = false;
    explicit TOrderedResults(std::vector<std::string>& o) : order(o) {}
    void AppendResult(std::string_view, std::int32_t) override {
      order.push_back("Record.txt");
      if (fail) throw EInOutError(ENOSPC);
    }
  } ordered(order);
  struct TOrderedHistory : IGameHistory {
    std::vector<std::string>& order;
    explicit TOrderedHistory(std::vector<std::string>& o) : order(o) {}
    void RecordGame(const TPlayedGame& played) noexcept override { order.push_back("history " + std::to_string(played.score)); }
  } history(order);
  TGame ordering{board, display, random, ordered};
  ordering.SetHistory(&history);
  ordering.Start();
  random.SetSlots({0, 1, 2, 3, 4, 5});
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "record fails" : "record kept");
    order.clear();
    ordered.fail = fail;
    ordering.Generate();
    while (display.timer1) ordering.MemoriseTick();
    try {
      ordering.Check();
      EXPECT_FALSE(fail) << "the failure was swallowed";
    } catch (const EInOutError& error) {
      EXPECT_TRUE(fail);
      EXPECT_STREQ(error.what(), "Disk full");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Record.txt", "history 6"}));
  }
}

// The process may end from inside a check's boxes (the display lost: Qt's exit() from the
// box's own event loop): the game is kept there and then, as the boxes would have kept it,
// the name being what the name entry's field holds, and never a second time.
TEST_F(GameTest, ACheckEndedFromInsideItsBoxesKeepsItsGameOnce) {
  test::TMemoryHistory history;
  game.SetHistory(&history);
  struct Case {
    const char* moment;
    bool perfect;
    bool inNameEntry;  // else during the score's message
    std::optional<int> recordFails;
    std::optional<std::string> kept;  // the name recorded; none for a game not perfect
  };
  const Case cases[] = {
      {"the score of a game not perfect", false, false, std::nullopt, std::nullopt},
      {"the score of a perfect game: the field as the last game left it", true, false, std::nullopt, "Vera"},
      {"the name entry, a name half typed", true, true, std::nullopt, "An"},
      {"the name entry, Record.txt missing", true, true, ENOENT, "An"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    history.games.clear();
    results.records.clear();
    results.failWith = c.recordFails;
    PlayMemorise();
    game.ElapsedTick();
    PlacePieces({0, 0, 0, 0, 0, c.perfect ? 0 : 100});
    display.nameTyped = c.inNameEntry ? "An" : "Vera";
    display.nameToEnter = "Typed after the end";
    const int entriesBefore = display.nameEntries;
    std::size_t keptThen = 0;
    std::string failure;
    const auto end = [&] {
      try {
        game.EndCheckNow();
      } catch (const EInOutError& error) {
        failure = error.what();
      }
      keptThen = history.games.size();
    };
    display.duringMessage = c.inNameEntry ? std::function<void()>() : end;
    display.duringNameEntry = c.inNameEntry ? end : std::function<void()>();
    game.Check();
    display.duringMessage = display.duringNameEntry = nullptr;
    game.EndCheckNow();  // no box open: nothing more

    EXPECT_EQ(keptThen, 1u) << "not kept before the process would have ended";
    ASSERT_EQ(history.games.size(), 1u);
    EXPECT_EQ(history.games[0].score, c.perfect ? kPairs : kPairs - 1);
    EXPECT_EQ(history.games[0].seconds, 2);
    EXPECT_EQ(history.games[0].name, c.kept);
    // Ended during the score, the name entry was never shown.
    EXPECT_EQ(display.nameEntries - entriesBefore, c.inNameEntry ? 1 : 0);
    using TRecords = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(results.records, (c.kept && !c.recordFails ? TRecords{{*c.kept, 2}} : TRecords{}));
    EXPECT_EQ(failure, c.recordFails ? "File not found" : "");
    EXPECT_EQ(CurrentPhase(), Phase::Review);
  }
}

TEST_F(GameTest, ShuffleReachesEveryPermutationWithDistinctSlots) {
  test::TSeededRandom seeded(20261215);
  TGame seededGame{board, display, seeded, results};
  seededGame.Start();
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 20000 && seen.size() < 720; ++i) {
    seededGame.Generate();
    std::vector<int> slots = PatternSlots();
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    seen.insert(slots);
    while (display.timer1) seededGame.MemoriseTick();
    seededGame.Check();
  }
  EXPECT_EQ(seen.size(), 720u);  // the home arrangement included
  EXPECT_TRUE(seen.count({0, 1, 2, 3, 4, 5}));
}

TEST(ClockRandom, DrawsSlotsInRange) {
  TClockRandom random;
  std::set<std::int32_t> drawn;
  random.Reseed();
  for (int i = 0; i < 1000; ++i) {
    const std::int32_t slot = random.NextSlot();
    ASSERT_GE(slot, 0);
    ASSERT_LE(slot, 5);
    drawn.insert(slot);
  }
  EXPECT_EQ(drawn.size(), 6u);
}

}  // namespace
}  // namespace velnor
