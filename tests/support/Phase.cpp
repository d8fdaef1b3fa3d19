// Which phase of a game the display elements show.
#include "tests/support/Phase.h"

namespace velnor::test {

std::optional<Phase> PhaseOf(const TFakeDisplay& d, const TBoard& board) {
  const bool pn1 = board.Visible(StripId::pn1);
  const bool pn2 = board.Visible(StripId::pn2);
  bool home = true;
  // One pattern figure away from its own slot is enough to clear home.
  for (int k = 0; k < kPairs; ++k) home = home && board.Figure(StripId::pn1, k).Left == SlotLeft(k);
  struct Row {
    Phase phase;
    bool pn1, pn2, generate, check, timer1, timer2, progress;
  };
  // Columns follow Row's members. No two rows are alike, so at most one can match. A new
  // TFakeDisplay has generate and check both enabled, which no row has, so it gives nothing.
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
      // A shuffled pattern with Idle's flags is therefore no phase at all, and found stays empty.
      if (r.phase == Phase::Idle && !home) continue;
      found = r.phase;
    }
  }
  return found;
}

}  // namespace velnor::test
