// Measures what a process does over a stretch of time: CPU, wake-ups and timer firings.
#pragma once

#include <QObject>
#include <QString>
#include <map>

namespace velnor::bench {

struct Activity {
  double seconds = 0;       // wall-clock length of the stretch
  double cpuMs = 0;         // CPU time of all the process's threads
  long wakeUps = 0;         // voluntary context switches: each is one sleep and one wake-up
  long timerEvents = 0;     // timer events delivered to the program's objects
  std::map<QString, long> timersByReceiver;  // per receiver: its object name, else its class
  QString TimerList() const;                 // "Timer2 x20, QWidget x1" or "none"
};

// Counts the timer events of every object except those of the measuring code
// itself (the owner and its children), between Start and Stop.
class ActivityMeter : public QObject {
 public:
  explicit ActivityMeter(QObject* owner);
  void Start();
  Activity Stop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* owner_;
  bool running_ = false;
  Activity activity_;
  double startWall_ = 0, startCpu_ = 0;
  long startSwitches_ = 0;
};

}  // namespace velnor::bench
