// The statistics window: the game history as two charts, the best times and a CSV export.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "game/Levels.h"
#include "results/HistoryError.h"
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
// Children by objectName: NameFilter (everyone, then the names in the history, each
// elided to kNameWidth pixels with the whole name as its tooltip, so that no name widens
// the window), Summary (games and best times), EmptyNote (the one note, said alone
// instead of the figures and charts when the history cannot be read, or is empty: why it
// cannot be read, that it is busy, not a Velnor history, or newer; that it is empty
// while games are being kept, or that it is not kept and how to switch it on; above the
// figures, that a history the player may not write is read-only), ScoreChart and
// TimeChart with their series Score8, Score6, Score4, Time8, Time6, Time4 (x: time in ms
// since the epoch), and the buttons ExportCsv and Close.
class TStatisticsWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxPoints = 1000;
  static constexpr int kNameWidth = 300;

  // recording: whether checked games are being kept now.
  TStatisticsWindow(const QString& historyFile, bool recording, QWidget* parent = nullptr);
  ~TStatisticsWindow() override;

  // Writes the history of the chosen name(s) as CSV; "" on success, or why it failed.
  Q_INVOKABLE QString ExportTo(const QString& file);

 private:
  void CreateControls();
  // The chart's view, its three series (8, 6, 4 s) going into series.
  QChartView* CreateChart(const char* name, const QString& title, const QString& unit, double maxValue,
                          QLineSeries* (&series)[kLevelCount]);
  void Fill();
  // The note for a history that cannot be read.
  QString Trouble(const EHistoryError& error) const;
  void ExportCsvClick();
  TNameFilter Filter() const;

  TSystemClock clock_;
  THistoryStore store_;
  bool recording_;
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
