// The statistics window's holds on the game's event loop, over whatever history the game finds.
#include "bench/app/StatisticsStall.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace velnor::bench {

namespace {

// Drives the window from a repeating timer whose ticks both measure and steer. Each tick takes its
// distance from the previous one as a possible hold of the event loop, then looks at the current
// step. Begin resets the measurements and posts the next choice; later ticks notice its result,
// wait for quiet, report and begin the following step.
constexpr int kTickMs = 10;
constexpr qint64 kQuietMs = 1000;
constexpr qint64 kGiveUpMs = 120000;

}  // namespace

StatisticsStall::StatisticsStall(QObject* parent) : QObject(parent) {
  clock_.start();
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start(kTickMs);
}

QWidget* StatisticsStall::Statistics() const {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("Statistics") && window->isVisible()) return window;
  }
  return nullptr;
}

QString StatisticsStall::Records() const {
  QWidget* window = Statistics();
  auto* records = window ? window->findChild<QLabel*>(QStringLiteral("Records")) : nullptr;
  return records && records->isVisible() ? records->text() : QString();
}

void StatisticsStall::Begin(TStep step) {
  step_ = step;
  longest_ = 0;
  shown_ = -1;
  stepStart_ = last_ = clock_.elapsed();
  // Tick compares with this text, so figures left from the step before don't count as shown.
  recordsBefore_ = Records();
  QWidget* window = Statistics();
  // Each choice is made by the event loop, as a click is.
  if (step == TStep::OnePlayer || step == TStep::Everyone) {
    auto* names = window->findChild<QComboBox*>(QStringLiteral("NameFilter"));
    QTimer::singleShot(0, names, [names, step] { names->setCurrentIndex(step == TStep::OnePlayer ? 1 : 0); });
  } else if (step == TStep::Export) {
    const QString csv = qEnvironmentVariable("VELNOR_PROBE_CSV");
    // Tick takes the file's existence as the sign of the export, so one left from an earlier run
    // must go first.
    QFile::remove(csv);
    QTimer::singleShot(0, window, [window, csv] { QMetaObject::invokeMethod(window, "ExportTo", Q_ARG(QString, csv)); });
  }
}

void StatisticsStall::Report(const char* what) {
  std::fprintf(stderr, "statistics %s: longest hold of the event loop %lld ms, shown after %lld ms\n", what,
               static_cast<long long>(longest_), static_cast<long long>(shown_));
}

void StatisticsStall::Tick() {
  const qint64 now = clock_.elapsed();
  // Ticks at 1000, 1010 and 1260 ms give a longest gap of 250; an idle loop still shows about the
  // timer's own 10.
  longest_ = std::max(longest_, now - last_);
  last_ = now;
  if (step_ == TStep::WaitForGame) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* item = window->isVisible() ? window->findChild<QAction*>(QStringLiteral("StatisticsItem")) : nullptr;
      if (!item || now < kQuietMs) continue;
      // The measurement starts before the action is posted, so the opening itself is counted.
      Begin(TStep::Open);
      QTimer::singleShot(0, item, &QAction::trigger);
      return;
    }
    return;
  }
  if (step_ == TStep::Done) return;
  if (shown_ < 0) {
    const bool shown = step_ == TStep::Export ? QFile::exists(qEnvironmentVariable("VELNOR_PROBE_CSV"))
                                              : !Records().isEmpty() && Records() != recordsBefore_;
    if (shown) shown_ = now - stepStart_;
  }
  if (shown_ < 0 && now - stepStart_ > kGiveUpMs) {
    Report("gave up");
    step_ = TStep::Done;
    QCoreApplication::exit(2);
    return;
  }
  // The quiet second lets work that follows the figures still raise longest_. A step begun at 5000
  // and shown at 5300 has shown_ 300 and ends from 6300 on.
  if (shown_ < 0 || now - stepStart_ - shown_ < kQuietMs) return;
  switch (step_) {
    case TStep::Open:
      Report("open");
      Begin(TStep::OnePlayer);
      break;
    case TStep::OnePlayer:
      Report("one player");
      Begin(TStep::Everyone);
      break;
    case TStep::Everyone:
      Report("everyone again");
      Begin(TStep::Export);
      break;
    // Only Export comes here, as WaitForGame and Done have returned above.
    default:
      Report("export to CSV");
      step_ = TStep::Done;
      Statistics()->close();
      QTimer::singleShot(200, qApp, &QCoreApplication::quit);
      break;
  }
}

}  // namespace velnor::bench
