// The statistics window: the game history as two charts, the best times and a CSV export.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "game/Levels.h"
#include "results/HistoryStore.h"
#include "windows/SystemClock.h"

class QComboBox;
class QLabel;
class QLineSeries;
class QPushButton;
class QChartView;

namespace velnor {

// Reads the history when it opens and again whenever another name is chosen; never
// writes it. The history keeps per-level and per-hour figures with every game, and a
// long line is drawn from them as the means of stretches of hours, so that a long history
// draws at most kMaxPoints points per line and opens as fast as a short one.
//
// Children by objectName: NameFilter (everyone, then the names in the history),
// Summary (games and best times), EmptyNote (shown instead of the charts while the
// history is empty, saying how to switch it on), ScoreChart and TimeChart with their
// series Score8, Score6, Score4, Time8, Time6, Time4 (x: time in ms since the epoch),
// and the buttons ExportCsv and Close. A history that cannot be read is said in Summary.
class TStatisticsWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxPoints = 1000;

  TStatisticsWindow(const QString& historyFile, QWidget* parent = nullptr);
  ~TStatisticsWindow() override;

  // Writes the history of the chosen name(s) as CSV; "" on success, or why it failed.
  Q_INVOKABLE QString ExportTo(const QString& file);

 private:
  void CreateControls();
  // The chart's view, its three series (8, 6, 4 s) going into series.
  QChartView* CreateChart(const char* name, const QString& title, const QString& unit, double maxValue,
                          QLineSeries* (&series)[kLevelCount]);
  void Fill();
  void ExportCsvClick();
  TNameFilter Filter() const;

  TSystemClock clock_;
  THistoryStore store_;
  QComboBox* NameFilter_ = nullptr;
  QLabel* Summary_ = nullptr;
  QLabel* EmptyNote_ = nullptr;
  QChartView* ScoreChart_ = nullptr;
  QChartView* TimeChart_ = nullptr;
  QPushButton* ExportCsv_ = nullptr;
  QLineSeries* scoreSeries_[kLevelCount] = {};
  QLineSeries* timeSeries_[kLevelCount] = {};
};

}  // namespace velnor
