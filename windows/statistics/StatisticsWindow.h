// The statistics window: the game history as a table by level, records, two charts and a CSV export.
#pragma once

#include <QDialog>
#include <QLocale>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "results/HistoryError.h"
#include "results/HistoryStatistics.h"
#include "results/HistoryStore.h"
#include "windows/statistics/StatisticsReader.h"
#include "windows/statistics/StatisticsReading.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QTableWidget;

namespace velnor {

class TStatisticsChart;

// Reads the history when it opens and again whenever the player or the period is
// changed, each time to the end (another game may be writing it); never writes it. The
// figures are THistoryStatistics'. The games are read and the figures worked out on a
// thread of a pool of its own (TStatisticsReader), so that a history of millions of games holds
// the window up for no longer than a few; meanwhile the note says it is reading, the
// figures shown so far stay, and the window may be used and closed. A new choice of
// player or period supersedes a reading still running: only the newest is shown. A
// reading that ends within kReadingShownAtOnce is shown at once instead, as if read on
// the window's thread. The names of the player list come with the first reading. Over
// 100 000 games the window opens with its figures within 100 ms.
//
// Children by objectName: NameFilter (everyone, then the names in the history, each
// elided to kNameWidth pixels with the whole name as its tooltip, so that no name widens
// the window) and
// Period (all time, the last 30 days, the last 7 days: today and the days before it);
// Summary, a table with a row per level ("Легкий 8 с"…, the menu's words) and the
// columns games, perfect games, their share, the best time with its date, and the mean
// time and score of the last 10 games with the change against the 10 before; Records
// (games shown, the longest run of perfect games, the days played in a row up to today);
// EmptyNote (the one note, said alone instead of the figures and charts when the history
// cannot be read, or is empty: why it cannot be read, that it is busy, not a Velnor
// history, or newer; that it is empty while games are being kept, or that they are not
// and how to keep them; above the figures, that a history the player may not write is
// read-only; while a reading runs, that it is reading, and while the CSV file is written,
// that it is being saved, and once saved, where); ScoreChart and TimeChart
// (TStatisticsChart: x the game number at its level); the buttons ExportCsv and Close.
//
// By ear: the player box has the focus first; each box's accessible name is its label and
// its value ("Игрок: Anna"), renewed with each choice, and after a choice a screen reader
// says the box again (TChoiceBoxAccessible), its value and, as its description, the new
// figures' Records line (with the training's), or the note said instead of them; the
// table's first cell of each row says its level with its figure; the arrows move inside
// the table and Tab leaves it; a saved CSV file's place is told after ExportCsv, which
// keeps the focus.
//
// Numbers and dates are written as the game's language writes them: in the system's
// locale when it is of that language, else in the language's own; years in four digits.
class TStatisticsWindow : public QDialog {
  Q_OBJECT
  // A reading runs, and its figures are not shown yet.
  Q_PROPERTY(bool reading READ Reading)

 public:
  static constexpr int kNameWidth = 300;
  // A reading that ends within this time is waited for, and its figures shown without the
  // note that it is reading; a longer one is not.
  static constexpr std::chrono::milliseconds kReadingShownAtOnce{100};

  // recording: whether checked games are being kept now. read: how the history is read
  // (tests hold it to look at the window meanwhile).
  TStatisticsWindow(const QString& historyFile, bool recording, QWidget* parent = nullptr,
                    TStatisticsReader::TRead read = ReadStatisticsFigures);
  ~TStatisticsWindow() override;

  bool Reading() const { return reader_->Reading(); }

  // Starts writing the games of the player and the period chosen as CSV, on a thread of
  // the same pool; Exported says when it is done. Ignored while another export runs.
  Q_INVOKABLE void ExportTo(const QString& file);

  // Closing waits for a CSV file being written, so that its failure is still said; a
  // reading is left to end into nothing.
  void done(int result) override;

 protected:
  // Sized to FittedSize and placed over its owner (PlaceOverOwner), as the game's dialogs are.
  void showEvent(QShowEvent* event) override;
  // The property notWritten set after an empty history's note was chosen chooses it again.
  bool event(QEvent* event) override;

 signals:
  // The export ExportTo started has ended: "" when written, else why it was not.
  void Exported(const QString& error);

 private:
  void CreateControls();
  // Starts reading as the filters say; the figures come to Show.
  void Read();
  // Shows a reading that ends within kReadingShownAtOnce at once; else says it reads.
  void AwaitFigures();
  // Has a screen reader say the box just chosen in, its value and what the window now
  // shows (the figures' line, else the note), as the box's description.
  void SayAfterChoice();
  void Show(TStatisticsFigures figures);
  // The size that shows the content whole, scroll bars aside.
  QSize ContentSize() const;
  // ContentSize within the room on the screen, wide enough for the content's scroll bar
  // when it is cut short in height.
  QSize FittedSize() const;
  // Grows a window already shown to FittedSize, over its owner again, when the first
  // figures come after it was shown: it was sized while the table was empty.
  void GrowToContent();
  // The note line: reading or saving while either runs, else the note of the figures shown.
  void ShowNote();
  // What an empty history says: why games are not kept (notWritten), that they will be,
  // or how to have them kept.
  QString EmptyNote() const;
  // The note for a history that cannot be read.
  QString Trouble(const EHistoryError& error) const;
  void FillSummary(const std::vector<TLevelStatistics>& levels);
  void FillRecords(const TStatisticsFigures& figures);
  // The training games' line: hidden while there are none and no threshold.
  void FillTraining(const TStatisticsFigures& figures);
  // Milliseconds as seconds in tenths, "6,3".
  QString Tenths(double ms) const;
  void ExportCsvClick();
  void ExportEnded(const QString& error);
  TNameFilter Filter() const;
  // The first second of the period chosen, in the player's time zone.
  std::int64_t PeriodStart() const;
  QString Date(std::int64_t at) const;
  QString Number(double value) const;
  QString Tip(std::size_t level, const TChartPoint& point, bool seconds) const;

  std::filesystem::path file_;
  bool recording_;
  TStatisticsReader* reader_ = nullptr;
  // What the last figures shown say in the note line, and whether they may be exported.
  QString note_;
  bool exportable_ = false;
  bool namesRead_ = false;
  bool exporting_ = false;
  bool figuresShown_ = false;  // some reading has filled the table and charts
  bool emptyNoted_ = false;    // note_ is EmptyNote()
  // The result of a close asked for while the CSV file was being written.
  std::optional<int> closeAfterExport_;
  QLocale locale_;
  QString dateFormat_;
  QWidget* content_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QComboBox* NameFilter_ = nullptr;
  QComboBox* Period_ = nullptr;
  // The box whose choice the figures shown answer: nullptr before any choice.
  QComboBox* chosenBy_ = nullptr;
  QTableWidget* Summary_ = nullptr;
  QLabel* Records_ = nullptr;
  QLabel* Training_ = nullptr;
  QLabel* EmptyNote_ = nullptr;
  TStatisticsChart* ScoreChart_ = nullptr;
  TStatisticsChart* TimeChart_ = nullptr;
  // The training games' showing times: shown while there are any.
  TStatisticsChart* ShowingChart_ = nullptr;
  QPushButton* ExportCsv_ = nullptr;
};

}  // namespace velnor
