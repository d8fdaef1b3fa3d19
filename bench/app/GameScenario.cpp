// One game in real time, measured as it goes.
#include "bench/app/GameScenario.h"

#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "bench/BenchTable.h"
#include "bench/MonotonicClock.h"
#include "bench/app/DragBench.h"
#include "game/Board.h"

namespace velnor::bench {

namespace {
constexpr long kStripArea = long{kStripWidth} * kStripHeight;

std::string Text(const QString& text) { return text.toStdString(); }

// The running game timer fires once a second and the process wakes about once a
// second for it. The wake-up that ends the measurement is the meter's own and is
// left out; a rare timer of Qt's own would fit in the 10 %.
long OwnWakeUps(const Activity& a) { return std::max(0L, a.wakeUps - 1); }

// Judges the named timer and the total of wake-ups. Over 7.0 s the timer may fire 6 to 8 times,
// and the wake-ups may reach 1.1 * 7.0 = 7.7, so 7 pass and 8 do not. Other timers count against
// the result just through the wake-ups they cause.
bool OncePerSecond(const Activity& a, const QString& timer) {
  const auto fired = a.timersByReceiver.find(timer);
  const long ticks = fired == a.timersByReceiver.end() ? 0 : fired->second;
  return std::labs(ticks - std::lround(a.seconds)) <= 1 &&
         static_cast<double>(OwnWakeUps(a)) <= 1.1 * a.seconds;
}

std::string Describe(const Activity& a) {
  return "timers: " + Text(a.TimerList()) + "; " + std::to_string(OwnWakeUps(a)) + " wake-ups in " +
         Fixed(a.seconds, 1) + " s = " + Fixed(static_cast<double>(OwnWakeUps(a)) / a.seconds, 2) + "/s; " +
         Fixed(a.cpuMs, 1) + " ms CPU";
}
}  // namespace

// The meter gets the scenario as its owner, which is what keeps the scenario's child timers out of
// the counts.
GameScenario::GameScenario(int idleSeconds, int dragMoves, int arrangeSeconds)
    : idleSeconds_(idleSeconds),
      dragMoves_(dragMoves),
      arrangeSeconds_(arrangeSeconds),
      meter_(this) {
  // A member does not become a child by itself, and the meter goes by the parent. The member is
  // destroyed before the QObject base deletes its children, so it is not deleted twice.
  answerBoxes_.setParent(this);
  answerBoxes_.setInterval(100);
  // Answers whatever box is open: the score message, and the name entry after a perfect game.
  connect(&answerBoxes_, &QTimer::timeout, this, [] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    for (QLineEdit* edit : box->findChildren<QLineEdit*>())
      if (edit->text().isEmpty()) edit->setText("bench");
    // One click per tick, then return: the click may close the box and destroy the other buttons
    // in the list. A further box is answered on a later tick.
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
      if (button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
  });
}

void GameScenario::Row(const std::string& figure, const std::string& measured,
                       const std::string& target, bool met) {
  // AddFigure takes the target before the measured value, the reverse of Row's own order.
  AddFigure(figure, target, measured, Met(met));
}

// The scenario is a chain of these steps, each run from the event loop, so the game keeps running
// in between. A delay below zero counts as zero.
void GameScenario::After(int ms, std::function<void()> step) {
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  connect(timer, &QTimer::timeout, this, [timer, step = std::move(step)] {
    // The timer is still emitting its signal here, so it is deleted later and not on the spot.
    timer->deleteLater();
    step();
  });
  timer->start(std::max(ms, 0));
}

void GameScenario::Begin() {
  // The controls are looked up once, after a second to settle, and later steps use the same
  // pointers.
  After(1000, [this] {
    controls_ = GameControls::Find();
    if (!controls_.Complete()) {
      const std::string why = "not measured: no " + Text(controls_.Missing()) + " in this program";
      for (const char* figure : {"Idle and Review: CPU and timers", "Memorise and Arrange: wake-ups",
                                 "Dragging: one pointer move", "Timing: elapsed count"})
        AddFigure(figure, "", why, "-");
      QCoreApplication::quit();
      return;
    }
    MeasureIdle("Idle", [this] { StartGame(); });
  });
}

// Returns at once; next runs after the row is written. The wake-up of the timer that ends the
// stretch is the one OwnWakeUps takes off.
void GameScenario::MeasureIdle(const char* phase, std::function<void()> next) {
  meter_.Start();
  After(idleSeconds_ * 1000, [this, phase, next = std::move(next)] {
    const Activity a = meter_.Stop();
    Row(std::string("Idle in ") + phase + ": CPU and timers over " + std::to_string(idleSeconds_) + " s",
        Fixed(a.cpuMs, 2) + " ms CPU, timers: " + Text(a.TimerList()) + ", " +
            std::to_string(OwnWakeUps(a)) + " wake-ups",
        "< 10 ms CPU, no timer", a.cpuMs < 10.0 && a.timerEvents == 0);
    next();
  });
}

void GameScenario::StartGame() {
  // The filters and flags are in place before the click, so an arrange phase that shows during the
  // click is not missed.
  controls_.check->installEventFilter(this);
  controls_.board->installEventFilter(this);
  inMemorise_ = true;
  generated_ = true;
  controls_.generate->click();
  After(500, [this] {
    // Skipped if the arrange phase came first, so the meter does not start for a phase that is
    // over.
    if (inMemorise_) meter_.Start();
  });
  // With the start at 500 ms this gives a stretch of about 7 s, unless the arrange phase ends it
  // sooner.
  After(7500, [this] { EndMemorise(); });
  // The game shows its arrange phase through Check and the board; give up if it never comes.
  After(30000, [this] {
    if (arrangeSeen_) return;
    AddFigure("Arrange phase", "", "never began within 30 s of Generate", "no");
    QCoreApplication::quit();
  });
}

bool GameScenario::eventFilter(QObject* watched, QEvent* event) {
  // Either sign will do, Check becoming enabled or the board being shown. The first one after
  // Generate sets arrangeSeen_, and later ones are ignored.
  const bool arrangeShown =
      (watched == controls_.check && event->type() == QEvent::EnabledChange && controls_.check->isEnabled()) ||
      (watched == controls_.board && event->type() == QEvent::Show);
  if (arrangeShown && !arrangeSeen_ && generated_) {
    arrangeSeen_ = true;
    // Run outside the game's own handler, which is still on the stack.
    QMetaObject::invokeMethod(this, [this] { ArrangeStarted(); }, Qt::QueuedConnection);
    // Taken here and not in the queued step, so that a wait in the event queue does not shorten
    // the measured time.
    arrangeStartNs_ = MonotonicNs();
  }
  return false;
}

void GameScenario::EndMemorise() {
  // Called both by the 7.5 s timer and by ArrangeStarted; whichever comes first writes the row,
  // and the other does nothing.
  if (!inMemorise_) return;
  inMemorise_ = false;
  const Activity a = meter_.Stop();
  Row("Memorise: timer wake-ups", Describe(a), "Timer1 once a second, <= 1.1 wake-ups/s", OncePerSecond(a, "Timer1"));
}

void GameScenario::ArrangeStarted() {
  EndMemorise();
  After(300, [this] {
    DragBench drag(controls_);
    const DragResult d = drag.Run(dragMoves_);
    if (!d.ran) {
      AddFigure("Dragging: one pointer move", "", "not measured: " + Text(d.problem), "-");
    } else {
      Row("Dragging: one pointer move (offscreen), mean of " + std::to_string(d.moves),
          Fixed(d.meanUs, 1) + " µs (median " + Fixed(d.medianUs, 1) + ", p99 " + Fixed(d.p99Us, 1) + ")",
          "<= 100 µs", d.meanUs <= 100.0);
      // Without the last condition a drag that painted nothing and moved nothing would pass, as
      // both counts would be zero.
      const bool onlyBoxes = d.paintsOutside == 0 && d.movesUnpainted == 0 &&
                             d.paintsOnBoard > 0;
      const double perPaint = d.paintsOnBoard ? static_cast<double>(d.paintedPixels) / d.paintsOnBoard : 0;
      Row("Dragging: area repainted per move",
          std::to_string(d.paintsOnBoard) + " strip paints for " + std::to_string(d.movesThatMoved) +
              " moves, mean " + Fixed(perPaint, 0) + " px of " + std::to_string(kStripArea) + "; " +
              std::to_string(d.paintsOutside) + " beyond old+new box, " + std::to_string(d.movesUnpainted) +
              " unpainted; " + std::to_string(d.paintsOfOthers) + " paints of widgets beneath",
          "old+new box only", onlyBoxes);
    }
    // Started after the drag, so the events and wake-ups of the pointer moves stay out of the
    // arrange figures.
    meter_.Start();
    // Time left until arrangeSeconds_ after the phase began, in milliseconds. If 2300 ms of 60 s
    // are gone, left is 57700: the meter stops after 57200 and the count is read after 57700, so
    // the meter's row is done first.
    const long long left = arrangeSeconds_ * 1000LL - (MonotonicNs() - arrangeStartNs_) / 1000000;
    After(static_cast<int>(left) - 500, [this] {
      const Activity a = meter_.Stop();
      Row("Arrange: timer wake-ups", Describe(a), "Timer2 once a second, <= 1.1 wake-ups/s", OncePerSecond(a, "Timer2"));
    });
    After(static_cast<int>(left), [this] { ReadElapsedCount(); });
  });
}

// Compares the text itself, so the panel must show the bare number. For 60 s both "60" and "61"
// pass, which allows for a reading that falls just after the next tick.
void GameScenario::ReadElapsedCount() {
  const QString shown = controls_.StatusText(1);
  const double seconds = static_cast<double>(MonotonicNs() - arrangeStartNs_) * 1e-9;
  const QString low = QString::number(arrangeSeconds_), high = QString::number(arrangeSeconds_ + 1);
  Row("Timing: elapsed count after " + Fixed(seconds, 3) + " s of Arrange",
      shown.isEmpty() ? std::string("(no text)") : Text(shown), Text(low + " or " + high),
      shown == low || shown == high);
  CheckAndReview();
}

void GameScenario::CheckAndReview() {
  // Must run before the click: the click does not return while a box is open, and it is the box's
  // own event loop that lets this timer fire.
  answerBoxes_.start();
  controls_.check->click();  // returns once its boxes are answered
  answerBoxes_.stop();
  After(1000, [this] { MeasureIdle("Review", [this] { Finish(); }); });
}

// On Linux ru_maxrss is in KiB, so 51200 is shown as 50.0 MiB. It is the peak of the whole
// process, the benchmark's own memory included.
void GameScenario::Finish() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  AddFigure("Peak RSS over the whole game played (offscreen)", "reported",
            Fixed(static_cast<double>(usage.ru_maxrss) / 1024.0, 1) + " MiB", "-");
  QCoreApplication::quit();
}

}  // namespace velnor::bench
