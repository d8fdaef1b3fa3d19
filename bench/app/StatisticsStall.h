// Times how long Игра → Статистика and the window's choices hold the game's event loop up.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace velnor::bench {

// Once the main window is up, chooses Игра → Статистика (its action, as the menu does),
// then in the statistics window one player, then everyone again, then a CSV export to
// VELNOR_PROBE_CSV; each step once the one before has shown its figures (the Records
// line) or written its file, and a second of quiet has passed. For each it prints to
// standard error the longest gap between two turns of the event loop, seen by a 10 ms
// timer, and how long the figures or the file took; then closes the game. A history
// that shows no figures ends the run after two minutes.
class StatisticsStall : public QObject {
 public:
  explicit StatisticsStall(QObject* parent);

 private:
  enum class TStep { WaitForGame, Open, OnePlayer, Everyone, Export, Done };
  void Tick();
  void Begin(TStep step);
  void Report(const char* what);
  QWidget* Statistics() const;
  QString Records() const;

  QTimer timer_;
  QElapsedTimer clock_;
  TStep step_ = TStep::WaitForGame;
  qint64 last_ = 0;
  qint64 longest_ = 0;
  qint64 stepStart_ = 0;
  qint64 shown_ = -1;
  QString recordsBefore_;
};

}  // namespace velnor::bench
