// TGame: the course of one game after another, driven by plain calls from the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/Board.h"
#include "game/GameDisplay.h"
#include "game/GameTexts.h"
#include "game/Levels.h"
#include "game/RandomSource.h"
#include "game/GameHistory.h"
#include "game/ResultsStore.h"
#include "game/Staircase.h"

namespace velnor {

// The course of a game as the window's commands see it. A paused game keeps the phase it
// was paused in (Memorise or Arrange); Paused() tells the pause.
enum class TPhase { Idle, Memorise, Arrange, Review };

// The game is a callee: the window forwards its clicks, menu choices and timer
// ticks, and the game answers by changing the board and the display elements. The
// phase is what the elements show; the game keeps it too, for the commands that a
// phase allows (Pause, Abandon, ShowAnswer) and for the window's menu.
class TGame {
 public:
  static constexpr std::int32_t kEasy = kLevels[0].limit;
  static constexpr std::int32_t kMedium = kLevels[1].limit;
  static constexpr std::int32_t kHard = kLevels[2].limit;

  TGame(TBoard& board, IGameDisplay& display, IRandomSource& random, IResultsStore& results);

  // Initial state, once all of the window's elements exist.
  void Start();
  // Pieces home, a new shuffled pattern, and the first second of the memorise phase.
  void Generate();
  // One second of the memorise phase; the phase ends when the count reaches the limit.
  // In a training game the count goes on to the seconds begun and the phase ends only
  // with ShowingEnds.
  void MemoriseTick();
  // A training game's showing time is over (the display's showing timer fired): the
  // pattern is hidden and the pieces shown. Does nothing at any other time.
  void ShowingEnds();
  // One second of the arrange phase.
  void ElapsedTick();
  // Stops the clock, scores the pieces, reveals the pattern and records a perfect game.
  // A training game asks no name and writes no record: it tells its time in tenths and
  // the next showing, and takes its staircase one step.
  // A perfect game goes to the results store first; then every checked game goes to
  // the history, when there is one, even when the results store failed. An EInOutError
  // from the results store goes on to the caller after that, and after the elapsed
  // count has been cleared for the next game.
  void Check();
  // The process ends from inside one of the check's boxes (its message or the name entry),
  // as when the display is lost and Qt ends it with exit(): the game is kept now as the
  // check would have kept it once they closed, a perfect game with the name entry's field as
  // it stands (IGameDisplay::NameTyped); the boxes are left as they are. Does nothing when
  // no check's box is open. Throws as Check does when Record.txt fails, the history served.
  void EndCheckNow();
  // Pause, in the memorise and arrange phases only (returns whether it paused): both strips
  // hidden, the count of the phase stopped, the check disabled. Nothing can be memorised
  // or arranged in a pause, and no second of it is counted.
  bool Pause();
  // Ends a pause. A paused showing starts again from its first second, the pattern shown
  // afresh for the whole showing time; a paused arranging goes on with the pieces where
  // they were and the elapsed count where it stopped.
  void Resume();
  bool Paused() const { return paused_; }
  // During a game (memorising, arranging, paused): back to the state before Generate, the
  // pattern at home and shown, the pieces at home and hidden, the counts cleared, Generate
  // enabled. Nothing is scored or recorded. Returns whether there was a game to abandon.
  bool Abandon();
  // After a check (Review): each piece put under its pattern figure, as the pattern's
  // order has it, so that both strips can be compared. Changes no score and records
  // nothing. Returns whether it did.
  bool ShowAnswer();
  TPhase Phase() const { return phase_; }

  // The memorise count's limit: kEasy, kMedium or kHard; takes effect at once.
  void SetLevel(std::int32_t limit);
  // For players who listen to the pattern: shown twice as long at every level (16, 12
  // or 8 seconds; the count and the progress bar go on to the longer limit). Off at
  // first, so that the levels keep their times; takes effect at once, as SetLevel does.
  // A game whose pattern was shown so is marked in the history.
  void SetLongerShowing(bool on);
  bool LongerShowing() const { return longerShowing_; }
  // The count that ends the memorise phase: the level's limit, or the longer one.
  std::int32_t ShowingLimit() const;
  // Training (Настройки → Уровень сложности → Тренировка) from the next Generate on, or
  // the level again: the pattern is shown for the staircase's time (doubled by the longer
  // showing) and ends to the millisecond, however the seconds fall. A game under way ends
  // as it began. Off at first.
  void SetTraining(bool on);
  bool Training() const { return training_; }
  // The current player's staircase, which the next training game's showing comes from
  // and which every training game's check moves on.
  void SetStaircase(TStaircase staircase) { staircase_ = std::move(staircase); }
  const TStaircase& Staircase() const { return staircase_; }
  // What the next training game's pattern is shown for, in milliseconds: the staircase's,
  // doubled by the longer showing.
  double TrainingShowingMs() const;
  // Who plays: every checked game is kept with it. A name typed into the name entry
  // becomes the player; nullopt until a name is known.
  void SetPlayer(std::optional<std::string> player) { player_ = std::move(player); }
  const std::optional<std::string>& Player() const { return player_; }
  // The sentences Check shows from now on; until then the Russian defaults.
  void SetTexts(TGameTexts texts) { texts_ = std::move(texts); }
  // Where checked games are kept besides the results store; nullptr for nowhere.
  void SetHistory(IGameHistory* history) { history_ = history; }

  // For each pair, whether its piece lies within 23 pixels of its pattern figure,
  // judged as Check judges it; the window marks the pieces with it after a check.
  std::array<bool, kPairs> InPlace() const;
  // For each pair, the place (1 to 6, left to right) of its pattern figure: where its
  // piece belongs.
  std::array<int, kPairs> RightPlaces() const;
  // The number of pairs in place.
  int Score() const;

  std::int32_t LevelLimit() const { return levelLimit_; }
  std::int32_t MemoriseCount() const { return memoriseCount_; }
  std::int32_t ElapsedCount() const { return elapsedCount_; }

 private:
  void Shuffle();
  void EndMemorise();
  static bool AsksName(const TPlayedGame& played);
  // The check's game to Record.txt (a name given) and the history; checking_ is done with.
  void KeepChecked(std::optional<std::string> name);
  // Whether the game under way is a training game whose pattern is shown now.
  bool ShowingTraining() const { return playingTraining_ && phase_ == TPhase::Memorise; }

  TBoard& board_;
  IGameDisplay& display_;
  IRandomSource& random_;
  IResultsStore& results_;
  TGameTexts texts_;
  IGameHistory* history_ = nullptr;
  std::int32_t levelLimit_ = kEasy;
  std::int32_t memoriseCount_ = 0;
  std::int32_t elapsedCount_ = 0;
  std::int32_t playedLimit_ = kEasy;  // the limit that ended the last memorise phase
  bool longerShowing_ = false;
  bool playedLonger_ = false;  // whether the last pattern was shown for longer
  bool training_ = false;
  bool playingTraining_ = false;  // the game under way, from its Generate on
  TStaircase staircase_;
  std::optional<std::string> player_;
  std::int64_t shownMs_ = 0;  // the game under way's showing
  std::int32_t trainingLimit_ = 0;  // its count's end, for the progress bar
  std::int64_t arrangeStartMs_ = 0;  // on the display's steady clock
  TPhase phase_ = TPhase::Idle;
  // A check whose boxes are open: its game, its name still to come.
  std::optional<TPlayedGame> checking_;
  bool paused_ = false;
  std::int64_t pausedAtMs_ = 0;  // on the display's steady clock, when the arranging paused
};

}  // namespace velnor
