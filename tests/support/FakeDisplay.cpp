// A display for the game that keeps each element's state.
#include "tests/support/FakeDisplay.h"

namespace velnor::test {

void TFakeDisplay::SetTimerEnabled(TimerId timer, bool enabled) {
  (timer == TimerId::Timer1 ? timer1 : timer2) = enabled;
}

void TFakeDisplay::SetCountText(const std::string& text) {
  countText = text;
  countTexts.push_back(text);
}

// panel must be 0 or 1, as status has two elements.
void TFakeDisplay::SetStatusText(int panel, const std::string& text) { status[panel] = text; }

void TFakeDisplay::ShowMessage(const std::string& text) {
  // Kept before the callback runs, so duringMessage already finds this text last in messages.
  messages.push_back(text);
  if (duringMessage) duringMessage();
}

std::string TFakeDisplay::AskName() {
  ++nameEntries;
  if (duringNameEntry) duringNameEntry();
  // Read after the callback, so duringNameEntry can still change the answer.
  return nameToEnter;
}

}  // namespace velnor::test
