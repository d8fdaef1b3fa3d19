// Plays one game in the running program and measures idling, timer wake-ups, timing and dragging.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "bench/app/ActivityMeter.h"
#include "bench/app/GameControls.h"

namespace velnor::bench {

// After the first paint: 20 s in Idle, Generate, the memorise phase in real time,
// at the arrange phase's start a drag of thousands of moves, then the elapsed
// count read 60 s after the phase began, Check (its boxes answered), 20 s in
// Review, and quit. Each figure goes to the benchmark table. All timers
// of the scenario are its children, so the meter leaves them out.
class GameScenario : public QObject {
 public:
  GameScenario(int idleSeconds, int dragMoves, int arrangeSeconds);
  void Begin();  // call once the window has been painted

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void After(int ms, std::function<void()> step);  // one precise single shot, owned here
  void MeasureIdle(const char* phase, std::function<void()> next);
  void StartGame();
  void EndMemorise();  // measured from 0.5 s after Generate to 7.5 s or the arrange phase
  void ArrangeStarted();
  void ReadElapsedCount();
  void CheckAndReview();
  void Finish();
  void Row(const std::string& figure, const std::string& measured, const std::string& target, bool met);

  int idleSeconds_, dragMoves_, arrangeSeconds_;
  GameControls controls_;
  ActivityMeter meter_;
  long long arrangeStartNs_ = 0;  // MonotonicNs when the arrange phase showed
  bool generated_ = false, inMemorise_ = false, arrangeSeen_ = false;
  QTimer answerBoxes_;
};

}  // namespace velnor::bench
