// A display for the game that keeps each element's state, as the main window would show it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameDisplay.h"
#include "game/Levels.h"

namespace velnor::test {

// The display elements' states, as the main window lays them out before Start.
class TFakeDisplay : public IGameDisplay {
 public:
  bool timer1 = false;
  bool timer2 = false;
  bool progressVisible = true;
  std::int32_t progressPosition = 0;
  std::int32_t progressMax = kLevels[0].limit;
  std::string countText;
  bool checkEnabled = true;
  bool generateEnabled = true;
  std::string status[2];

  std::vector<std::string> messages;  // every ShowMessage, in order
  std::string nameToEnter;            // what the player types into the name entry
  std::string nameTyped;              // what its field holds while it is open
  // Run while the message, or the name entry, is open: what happens meanwhile.
  std::function<void()> duringMessage;
  std::function<void()> duringNameEntry;
  int nameEntries = 0;
  std::vector<std::string> countTexts;  // every text lbmain showed, in order
  std::int64_t showingTimerMs = -1;     // the pending showing timer's delay; -1 for none
  std::int64_t steadyMs = 0;            // the steady clock, moved on by the test

  void SetTimerEnabled(TimerId timer, bool enabled) override;
  void StartShowingTimer(std::int64_t ms) override { showingTimerMs = ms; }
  void StopShowingTimer() override { showingTimerMs = -1; }
  std::int64_t SteadyMs() override { return steadyMs; }
  void SetProgressVisible(bool visible) override { progressVisible = visible; }
  void SetProgressPosition(std::int32_t position) override { progressPosition = position; }
  void SetProgressMax(std::int32_t max) override { progressMax = max; }
  void SetCountText(const std::string& text) override;
  void SetCheckEnabled(bool enabled) override { checkEnabled = enabled; }
  void SetGenerateEnabled(bool enabled) override { generateEnabled = enabled; }
  void SetStatusText(int panel, const std::string& text) override;
  void ShowMessage(const std::string& text) override;
  std::string AskName() override;
  std::string NameTyped() override { return nameTyped; }
};

}  // namespace velnor::test
