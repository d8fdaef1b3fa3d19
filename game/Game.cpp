// The rules of a game: shuffle, the two counts, scoring and levels.
#include "game/Game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

namespace velnor {

namespace {
constexpr std::int32_t kTolerance = 23;  // less than half the slot pitch
}

TGame::TGame(TBoard& board, IGameDisplay& display, IRandomSource& random, IResultsStore& results)
    : board_(board), display_(display), random_(random), results_(results) {}

void TGame::Start() {
  levelLimit_ = kEasy;
  display_.SetCheckEnabled(false);
  display_.SetProgressVisible(false);
}

void TGame::Generate() {
  // First, so that the display's elements, as they change, find the game in its phase.
  phase_ = TPhase::Memorise;
  playingTraining_ = training_;
  display_.SetStatusText(0, playingTraining_ ? FillIn(texts_.trainingStatus,
                                                      {Tenths(TrainingShowingMs(), texts_.decimalSeparator)})
                                             : "");
  for (int k = 0; k < kPairs; ++k) board_.SetPos(StripId::pn2, k, SlotLeft(k), kSlotTop);
  board_.SetVisible(StripId::pn2, false);
  Shuffle();
  display_.SetGenerateEnabled(false);
  if (playingTraining_) {
    playedLonger_ = longerShowing_;
    shownMs_ = std::llround(TrainingShowingMs());
    // The count and the bar go on to the seconds begun, as a level's go on to its seconds.
    trainingLimit_ = static_cast<std::int32_t>((shownMs_ + 999) / 1000) + 1;
    display_.StartShowingTimer(shownMs_);
  }
  // The same maximum on a level, unless the game before was a training game.
  display_.SetProgressMax(ShowingLimit());
  MemoriseTick();
}

void TGame::Shuffle() {
  random_.Reseed();
  std::array<bool, kPairs> taken{};
  for (int k = 0; k < kPairs; ++k) {
    std::int32_t slot;
    do {
      slot = random_.NextSlot();
    } while (slot < 0 || slot >= kPairs || taken[static_cast<std::size_t>(slot)]);
    taken[static_cast<std::size_t>(slot)] = true;
    board_.SetLeft(StripId::pn1, k, SlotLeft(slot));
  }
}

void TGame::MemoriseTick() {
  if (paused_) return;  // a tick already on its way when the pause came
  display_.SetProgressVisible(true);
  display_.SetTimerEnabled(TimerId::Timer1, true);
  // A training game's showing ends on its own timer, which may come a moment after the
  // second that would reach its limit: the count stops short of the limit, as on a level.
  if (ShowingTraining() && memoriseCount_ + 1 >= trainingLimit_) return;
  ++memoriseCount_;
  display_.SetCountText(std::to_string(memoriseCount_));
  display_.SetProgressPosition(memoriseCount_);
  // At or past the limit, not only at it: a level lowered below the count already
  // reached must still end the phase, or the game would be stuck.
  if (!playingTraining_ && memoriseCount_ >= ShowingLimit()) {
    playedLimit_ = levelLimit_;
    playedLonger_ = longerShowing_;
    shownMs_ = std::int64_t{memoriseCount_ - 1} * 1000;
    EndMemorise();
  }
}

void TGame::ShowingEnds() {
  if (ShowingTraining() && !paused_) EndMemorise();
}

void TGame::EndMemorise() {
  phase_ = TPhase::Arrange;
  display_.StopShowingTimer();
  board_.SetVisible(StripId::pn1, false);
  board_.SetVisible(StripId::pn2, true);
  display_.SetTimerEnabled(TimerId::Timer1, false);
  display_.SetCountText("");
  memoriseCount_ = 0;
  display_.SetProgressVisible(false);
  display_.SetCheckEnabled(true);
  arrangeStartMs_ = display_.SteadyMs();
  ElapsedTick();
}

void TGame::ElapsedTick() {
  if (paused_) return;
  display_.SetTimerEnabled(TimerId::Timer2, true);
  ++elapsedCount_;
  display_.SetStatusText(1, std::to_string(elapsedCount_));
}

std::array<bool, kPairs> TGame::InPlace() const {
  std::array<bool, kPairs> inPlace{};
  for (int k = 0; k < kPairs; ++k) {
    const std::int32_t offset = board_.Figure(StripId::pn2, k).Left - board_.Figure(StripId::pn1, k).Left;
    inPlace[static_cast<std::size_t>(k)] = offset >= -kTolerance && offset <= kTolerance;
  }
  return inPlace;
}

std::array<int, kPairs> TGame::RightPlaces() const {
  const std::array<int, kPairs> order = board_.OnScreenOrder(StripId::pn1);
  std::array<int, kPairs> places{};
  for (int place = 0; place < kPairs; ++place) places[static_cast<std::size_t>(order[static_cast<std::size_t>(place)])] = place + 1;
  return places;
}

int TGame::Score() const {
  const std::array<bool, kPairs> inPlace = InPlace();
  return static_cast<int>(std::count(inPlace.begin(), inPlace.end(), true));
}

void TGame::Check() {
  display_.SetTimerEnabled(TimerId::Timer2, false);
  // Before any modal box: a pause asked for while it is open finds no game to pause.
  phase_ = TPhase::Review;
  const std::int64_t timeMs = display_.SteadyMs() - arrangeStartMs_;
  const int score = Score();
  // The level the pattern was shown at: a level chosen since then is for the next game.
  // Made before the first box opens, so that a game ended from inside one is still kept.
  checking_ = TPlayedGame{playingTraining_ ? 0 : SecondsOfLimit(playedLimit_), score, elapsedCount_, std::nullopt,
                          playedLonger_, player_, playingTraining_ ? TGameMode::Training : TGameMode::Level,
                          shownMs_, timeMs};
  // However the check ends, none of its boxes is open any more.
  struct Checked {
    std::optional<TPlayedGame>& checking;
    ~Checked() { checking.reset(); }
  } checked{checking_};
  board_.SetVisible(StripId::pn1, true);
  if (playingTraining_) {
    staircase_.Record(score == kPairs);
    display_.ShowMessage(FillIn(texts_.trainingScoreMessage,
                                {std::to_string(score), Tenths(static_cast<double>(timeMs), texts_.decimalSeparator),
                                 Tenths(TrainingShowingMs(), texts_.decimalSeparator)}));
  } else {
    display_.ShowMessage(FillIn(texts_.scoreMessage, score));
  }
  display_.SetStatusText(0, FillIn(texts_.scoreStatus, score));
  display_.SetCheckEnabled(false);
  display_.SetGenerateEnabled(true);

  // The clock is cleared for the next game whether or not the record could be stored.
  struct ClearElapsed {
    TGame& game;
    ~ClearElapsed() {
      game.display_.SetStatusText(1, "");
      game.elapsedCount_ = 0;
    }
  } clear{*this};

  if (!checking_) return;  // ended by EndCheckNow while its message was shown
  std::optional<std::string> name;
  if (AsksName(*checking_)) {
    name = display_.AskName();
    if (!checking_) return;
  }
  KeepChecked(std::move(name));
}

void TGame::EndCheckNow() {
  if (!checking_) return;
  std::optional<std::string> name;
  if (AsksName(*checking_)) name = display_.NameTyped();
  KeepChecked(std::move(name));
}

bool TGame::AsksName(const TPlayedGame& played) {
  // A training game is measured, not ranked: Record.txt keeps the levels' games.
  return played.score == kPairs && played.mode == TGameMode::Level;
}

void TGame::KeepChecked(std::optional<std::string> name) {
  TPlayedGame played = std::move(*checking_);
  checking_.reset();
  if (name && !name->empty()) player_ = *name;
  // Record.txt first: whatever the history meets (a lock, a full disk, a file-size
  // limit) comes after the record is kept. A record that failed still leaves the game
  // to the history before its error goes on.
  std::exception_ptr recordFailure;
  if (name) {
    try {
      results_.AppendResult(*name, played.seconds);
    } catch (...) {
      recordFailure = std::current_exception();
    }
  }
  if (history_) {
    played.name = std::move(name);
    played.player = player_;
    history_->RecordGame(played);
  }
  if (recordFailure) std::rethrow_exception(recordFailure);
}

bool TGame::Pause() {
  if (paused_ || (phase_ != TPhase::Memorise && phase_ != TPhase::Arrange)) return false;
  paused_ = true;
  if (phase_ == TPhase::Memorise) {
    display_.SetTimerEnabled(TimerId::Timer1, false);
    display_.StopShowingTimer();
    board_.SetVisible(StripId::pn1, false);
  } else {
    display_.SetTimerEnabled(TimerId::Timer2, false);
    display_.SetCheckEnabled(false);
    board_.SetVisible(StripId::pn2, false);
    pausedAtMs_ = display_.SteadyMs();
  }
  return true;
}

void TGame::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (phase_ == TPhase::Memorise) {
    // What was seen before the pause may have been studied in it: the showing begins anew.
    memoriseCount_ = 0;
    board_.SetVisible(StripId::pn1, true);
    if (playingTraining_) display_.StartShowingTimer(shownMs_);
    MemoriseTick();
  } else {
    // Paused time is no one's arranging time.
    arrangeStartMs_ += display_.SteadyMs() - pausedAtMs_;
    board_.SetVisible(StripId::pn2, true);
    display_.SetCheckEnabled(true);
    // The count goes on from where it stopped, its next second a whole second away.
    display_.SetTimerEnabled(TimerId::Timer2, true);
  }
}

bool TGame::Abandon() {
  if (phase_ != TPhase::Memorise && phase_ != TPhase::Arrange) return false;
  paused_ = false;
  phase_ = TPhase::Idle;
  display_.SetTimerEnabled(TimerId::Timer1, false);
  display_.SetTimerEnabled(TimerId::Timer2, false);
  display_.StopShowingTimer();
  memoriseCount_ = 0;
  elapsedCount_ = 0;
  display_.SetCountText("");
  display_.SetProgressVisible(false);
  display_.SetStatusText(1, "");
  board_.SetVisible(StripId::pn2, false);
  for (int k = 0; k < kPairs; ++k) {
    board_.SetPos(StripId::pn2, k, SlotLeft(k), kSlotTop);
    board_.SetLeft(StripId::pn1, k, SlotLeft(k));
  }
  board_.SetVisible(StripId::pn1, true);
  display_.SetCheckEnabled(false);
  display_.SetGenerateEnabled(true);
  return true;
}

bool TGame::ShowAnswer() {
  if (phase_ != TPhase::Review) return false;
  for (int k = 0; k < kPairs; ++k) board_.SetPos(StripId::pn2, k, board_.Figure(StripId::pn1, k).Left, kSlotTop);
  return true;
}

void TGame::SetLevel(std::int32_t limit) {
  levelLimit_ = limit;
  display_.SetProgressMax(ShowingLimit());
}

std::int32_t TGame::ShowingLimit() const {
  if (ShowingTraining()) return trainingLimit_;
  // The count starts at 1, so a limit shows the pattern for limit - 1 seconds.
  return longerShowing_ ? 2 * SecondsOfLimit(levelLimit_) + 1 : levelLimit_;
}

void TGame::SetTraining(bool on) { training_ = on; }

double TGame::TrainingShowingMs() const { return staircase_.ShowingMs() * (longerShowing_ ? 2 : 1); }

void TGame::SetLongerShowing(bool on) {
  longerShowing_ = on;
  display_.SetProgressMax(ShowingLimit());
}

}  // namespace velnor
