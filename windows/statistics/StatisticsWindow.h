// The statistics window: the game history as a table by level, records, two charts and a CSV export.
#pragma once

#include <QDialog>
#include <QLocale>
#include <QString>
#include <cstdint>

#include "results/HistoryStatistics.h"
#include "results/HistoryStore.h"
#include "windows/SystemClock.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace velnor {

class TStatisticsChart;

// Reads the history when it opens and again whenever the player or the period is
// changed, each time to the end (another game may be writing it); never writes it. The
// figures are THistoryStatistics': over 100 000 games it still opens within 100 ms.
//
// Children by objectName: NameFilter (everyone, then the names in the history) and
// Period (all time, the last 30 days, the last 7 days: today and the days before it);
// Summary, a table with a row per level ("Легкий 8 с"…, the menu's words) and the
// columns games, perfect games, their share, the best time with its date, and the mean
// time and score of the last 10 games with the change against the 10 before; Records
// (games shown, the longest run of perfect games, the days played in a row up to today);
// EmptyNote (shown instead of the charts while the history is empty); ScoreChart and
// TimeChart (TStatisticsChart: x the game number at its level); the buttons ExportCsv
// and Close. A history that cannot be read is said in Records.
//
// Numbers and dates are written as the game's language writes them: in the system's
// locale when it is of that language, else in the language's own; years in four digits.
class TStatisticsWindow : public QDialog {
  Q_OBJECT

 public:
  TStatisticsWindow(const QString& historyFile, QWidget* parent = nullptr);
  ~TStatisticsWindow() override;

  // Writes the games shown (the player and the period chosen) as CSV; "" on success, or why it failed.
  Q_INVOKABLE QString ExportTo(const QString& file);

 private:
  void CreateControls();
  void Fill();
  void FillSummary(const THistoryStatistics& statistics);
  void FillRecords(const THistoryStatistics& statistics, std::int64_t daysInARow);
  void ExportCsvClick();
  TNameFilter Filter() const;
  // The first second of the period chosen, in the player's time zone.
  std::int64_t PeriodStart() const;
  QString Date(std::int64_t at) const;
  QString Number(double value) const;
  QString Tip(std::size_t level, const TChartPoint& point, bool seconds) const;

  TSystemClock clock_;
  THistoryStore store_;
  QLocale locale_;
  QString dateFormat_;
  QComboBox* NameFilter_ = nullptr;
  QComboBox* Period_ = nullptr;
  QTableWidget* Summary_ = nullptr;
  QLabel* Records_ = nullptr;
  QLabel* EmptyNote_ = nullptr;
  TStatisticsChart* ScoreChart_ = nullptr;
  TStatisticsChart* TimeChart_ = nullptr;
  QPushButton* ExportCsv_ = nullptr;
};

}  // namespace velnor
