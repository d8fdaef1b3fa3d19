// The main window's display elements as the game drives them.
#pragma once

#include <cstdint>
#include <string>

namespace velnor {

enum class TimerId { Timer1, Timer2 };  // Timer1: memorise, Timer2: elapsed

// Each call changes one element at once. The strips and figures are not here: they
// are the board's records (TBoard), which the window observes.
class IGameDisplay {
 public:
  virtual ~IGameDisplay() = default;

  // Enabling a running timer must not restart its period; both tick once a second.
  virtual void SetTimerEnabled(TimerId timer, bool enabled) = 0;
  // Training's showing ends at a time of its own, not on a second: one shot, ms from now,
  // after which the window calls TGame::ShowingEnds. A new start replaces one pending.
  virtual void StartShowingTimer(std::int64_t ms) = 0;
  virtual void StopShowingTimer() = 0;
  // Milliseconds of a steady clock, from any start: the exact times a game is kept with.
  virtual std::int64_t SteadyMs() = 0;

  virtual void SetProgressVisible(bool visible) = 0;       // pbr
  virtual void SetProgressPosition(std::int32_t position) = 0;
  virtual void SetProgressMax(std::int32_t max) = 0;
  virtual void SetCountText(const std::string& text) = 0;  // lbmain
  virtual void SetCheckEnabled(bool enabled) = 0;          // Button1
  virtual void SetGenerateEnabled(bool enabled) = 0;       // Button2
  virtual void SetStatusText(int panel, const std::string& text) = 0;  // SB panels 0, 1

  // Shows text in a modal box with one OK button; returns when it is dismissed.
  virtual void ShowMessage(const std::string& text) = 0;
  // Shows the name entry modally and returns the text of its field afterwards.
  virtual std::string AskName() = 0;
  // The name entry's field as it stands, without showing it (empty before it was first
  // shown): the name of a game ended from inside its check's boxes (TGame::EndCheckNow).
  virtual std::string NameTyped() = 0;
};

}  // namespace velnor
