// The game's sentences: filling in the score, and texts handed over in another language.
#include "game/GameTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/MemoryResults.h"
#include "tests/support/ScriptedRandom.h"

namespace velnor {
namespace {

// Pins down how the game's sentences are built and where they end up. One FillIn form puts a
// single number at every %1; the other takes a list, where %n stands for the nth argument. Tenths
// turns milliseconds into seconds with one decimal, using the separator its caller passes. The
// later tests play a whole game to see given texts reach the message and the status line, then
// check the defaults.
TEST(FillInTest, EveryMarkerTakesTheNumberAndNothingElseChanges) {
  struct Case {
    const char* pattern;
    std::int32_t number;
    std::string text;
  };
  // In "%%1%" the first % is not followed by 1, so it stays, %1 becomes 4 and the last % stays.
  const std::vector<Case> cases = {
      {"%1 правильных", 3, "3 правильных"},
      {"Вы угадали %1 из 6", 0, "Вы угадали 0 из 6"},
      {"You got %1 of 6 right", 6, "You got 6 of 6 right"},
      {"%1", 12, "12"},
      {"no marker", 5, "no marker"},
      {"", 5, ""},
      {"%1 and %1", 2, "2 and 2"},
      {"%%1%", 4, "%4%"},  // a lone % stays
      {"%2 %", 1, "%2 %"},  // only %1 is a marker
      {"-%1-", -7, "--7-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FillIn(c.pattern, c.number), c.text);
  }
}

TEST(FillInTest, EachNumberedMarkerTakesItsArgument) {
  struct Case {
    const char* pattern;
    std::vector<std::string> arguments;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"%1 правильных за %2 с. Следующий показ: %3 с", {"6", "5,4", "5,0"}, "6 правильных за 5,4 с. Следующий показ: 5,0 с"},
      {"%3 before %1", {"a", "b", "c"}, "c before a"},
      {"%2 %", {"x"}, "%2 %"},  // a marker without its argument stays
      {"%1%1", {"%1"}, "%1%1"},  // an argument is not read again for markers
      {"100%", {"x"}, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FillIn(c.pattern, c.arguments), c.text);
  }
}

// Halves round up: 5449 ms is 54.49 tenths and gives 5,4, while 5450 gives 5.5. A negative time
// shows as 0,0, with no minus sign.
TEST(TenthsTest, SecondsWithTheirTenthsRoundedToTheNearest) {
  const struct {
    double ms;
    const char* separator;
    std::string text;
  } cases[] = {{8000, ",", "8,0"},   {6349.6, ",", "6,3"}, {5039.7, ",", "5,0"}, {5449, ",", "5,4"},
               {5450, ".", "5.5"},   {49, ",", "0,0"},     {50, ",", "0,1"},     {16000, ".", "16.0"},
               {123456, ",", "123,5"}, {-5, ",", "0,0"}};
  for (const auto& c : cases) EXPECT_EQ(Tenths(c.ms, c.separator), c.text) << c.ms;
}

TEST(GameTextsTest, CheckShowsTheTextsItWasGivenAndStoresTheSameRecord) {
  TBoard board;
  test::TFakeDisplay display;
  test::TScriptedRandom random{{0, 1, 2, 3, 4, 5}};  // the home arrangement: 6 without moving
  test::TMemoryResults results;
  TGame game{board, display, random, results};
  game.Start();
  game.SetTexts({"%1 correct", "You got %1 of 6 right"});
  // Set before Check, because a perfect score asks for the name during that call.
  display.nameToEnter = "Анна";
  // Generate starts timer1; the ticks are then driven by hand until the showing ends and arranging
  // begins.
  game.Generate();
  while (display.timer1) game.MemoriseTick();
  game.Check();
  EXPECT_EQ(display.messages, std::vector<std::string>{"6 correct"});
  EXPECT_EQ(display.status[0], "You got 6 of 6 right");
  // ASSERT rather than EXPECT: with no record, reading records[0] below would be out of bounds.
  ASSERT_EQ(results.records.size(), 1u);
  EXPECT_EQ(results.records[0].first, "Анна");
}

TEST(GameTextsTest, TheDefaultsAreTheGamesOwnRussianTexts) {
  const TGameTexts texts;
  EXPECT_EQ(FillIn(texts.scoreMessage, 1), "1 правильных");
  EXPECT_EQ(FillIn(texts.scoreStatus, 4), "Вы угадали 4 из 6");
}

}  // namespace
}  // namespace velnor
