// Test doubles for the game's collaborators.
#include "fakes/FakeDisplay.h"

#include "results/InOutError.h"

namespace velnor::testing {

// Test doubles that record what a game does to its display and results, so a test reads plain
// fields instead of a window. Setters overwrite the latest state, while count texts are also
// appended to a list that keeps their order. PhaseOf compares the recorded flags and the board's
// strips with a fixed table to name the phase.
void FakeDisplay::SetTimerEnabled(TimerId timer, bool enabled) {
  (timer == TimerId::Timer1 ? timer1 : timer2) = enabled;
}

void FakeDisplay::SetCountText(const std::string& text) {
  countText = text;
  countTexts.push_back(text);
}

void FakeDisplay::SetStatusText(int panel, const std::string& text) { status[panel] = text; }

std::string FakeDisplay::AskName() {
  ++nameEntries;
  return nameToEnter;
}

std::optional<Phase> PhaseOf(const FakeDisplay& d, const TBoard& board) {
  const bool pn1 = board.Visible(StripId::pn1);
  const bool pn2 = board.Visible(StripId::pn2);
  bool home = true;
  // Compares Left alone, so a pattern figure moved vertically still counts as home.
  for (int k = 0; k < kPairs; ++k) home = home && board.Figure(StripId::pn1, k).Left == SlotLeft(k);
  struct Row {
    Phase phase;
    bool pn1, pn2, generate, check, timer1, timer2, progress;
  };
  static constexpr Row kTable[] = {
      {Phase::Idle, true, false, true, false, false, false, false},
      {Phase::Memorise, true, false, false, false, true, false, true},
      {Phase::Arrange, false, true, false, true, false, true, false},
      {Phase::Review, true, true, true, false, false, false, false},
  };
  std::optional<Phase> found;
  for (const Row& r : kTable) {
    if (r.pn1 == pn1 && r.pn2 == pn2 && r.generate == d.generateEnabled && r.check == d.checkEnabled &&
        r.timer1 == d.timer1 && r.timer2 == d.timer2 && r.progress == d.progressVisible) {
      // No two rows hold the same flags, so skipping Idle here leaves the result empty.
      if (r.phase == Phase::Idle && !home) continue;
      found = r.phase;
    }
  }
  return found;
}

std::int32_t ScriptedRandom::NextSlot() {
  // The list must not be empty, because the index wraps modulo its size: with six slots, 5 is
  // followed by 0.
  const std::int32_t slot = slots_[next_];
  next_ = (next_ + 1) % slots_.size();
  return slot;
}

void MemoryResults::AppendResult(std::string_view name, std::int32_t seconds) {
  // Thrown before the append, so a failed call leaves the records as they were; failWith stays set
  // and fails later calls until reset.
  if (failWith) throw EInOutError(*failWith);
  records.emplace_back(std::string(name), seconds);
}

}  // namespace velnor::testing
