// CPU time, context switches and timer events over a stretch of time.
#include "bench/app/ActivityMeter.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QStringList>
#include <ctime>

#include "bench/MonotonicClock.h"

namespace velnor::bench {

namespace {
// Processor time, which only this process's own work moves on.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// RUSAGE_SELF adds up the switches of the whole process, so sleeps of threads other than the GUI
// thread count too.
long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}
}  // namespace

// The map hands out its entries sorted by receiver name, so the list is ordered by name and not by
// count.
QString Activity::TimerList() const {
  QStringList parts;
  for (const auto& [name, count] : timersByReceiver) parts << QString("%1 x%2").arg(name).arg(count);
  return parts.isEmpty() ? QString("none") : parts.join(", ");
}

ActivityMeter::ActivityMeter(QObject* owner) : owner_(owner) {
  QCoreApplication::instance()->installEventFilter(this);
}

// Drops the counts of an earlier stretch. The baselines are read after the reset, so its cost
// stays out of the figures.
void ActivityMeter::Start() {
  activity_ = Activity{};
  running_ = true;
  startWall_ = static_cast<double>(MonotonicNs()) * 1e-9;
  startCpu_ = CpuSeconds();
  startSwitches_ = VoluntarySwitches();
}

// Needs a Start before it, since the figures are differences from the baselines taken there.
Activity ActivityMeter::Stop() {
  running_ = false;
  activity_.seconds = static_cast<double>(MonotonicNs()) * 1e-9 - startWall_;
  activity_.cpuMs = (CpuSeconds() - startCpu_) * 1000.0;
  activity_.wakeUps = VoluntarySwitches() - startSwitches_;
  return activity_;
}

bool ActivityMeter::eventFilter(QObject* watched, QEvent* event) {
  // VELNOR_PROBE_LOG_PAINTS=1 lists every paint while measuring, to find what wakes the program.
  static const bool logPaints = qEnvironmentVariableIsSet("VELNOR_PROBE_LOG_PAINTS");
  if (running_ && logPaints && event->type() == QEvent::Paint) {
    const QRect r = static_cast<QPaintEvent*>(event)->rect();
    qInfo("paint %s %s %dx%d+%d+%d", watched->metaObject()->className(), qPrintable(watched->objectName()),
          r.width(), r.height(), r.x(), r.y());
  }
  // A QTimer receives its own timer event, so a timer whose parent is the owner is left out by the
  // parent test. That test looks one level up: an object deeper below the owner is counted.
  if (running_ && event->type() == QEvent::Timer && watched != owner_ &&
      watched->parent() != owner_ && watched != this) {
    ++activity_.timerEvents;
    QString name = watched->objectName();
    // Unnamed receivers of one class share one entry.
    if (name.isEmpty()) name = watched->metaObject()->className();
    ++activity_.timersByReceiver[name];
  }
  // False lets the event go on to its receiver; the filter just observes.
  return false;
}

}  // namespace velnor::bench
