// One chart of the statistics window: a value per game number for each level, with its moving average.
#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "results/HistoryStatistics.h"

class QLineSeries;
class QValueAxis;

namespace velnor {

// x: game numbers (TChartPoint::Game), y: the score or the seconds. For each level two
// series: <name><seconds> (for example Score8), the points, and <name><seconds>Average,
// their moving average over THistoryStatistics::kAverageWidth points, the only one the
// legend names. Axes <name>X and <name>Y.
//
// Its chart, series and axes are put in the view only with the first points it shows,
// filled: a chart that the event loop has once laid out lays its axes out again at each
// change of range, about 15 ms a chart over a long history, while one filled before it is
// given its room is laid out once. Until then the chart, <name>Plot, is the view's child,
// so that a view destroyed before it shows figures takes its chart along.
//
// It draws in the colours of its palette (a dark palette gives a dark chart) and in its
// font, both followed when they change; each axis has as many ticks as its labels have
// room for at that font and size, so that no label is ever cut short. Hovering a point
// shows, as the view's tool tip, what tip says of it. For a screen reader its accessible
// name is its title and its description says each series in words (Told).
class TStatisticsChart : public QChartView {
  Q_OBJECT

 public:
  // The words shown of a point: its level's index in kLevels, and the point.
  using TTip = std::function<QString(std::size_t level, const TChartPoint& point)>;

  TStatisticsChart(const char* name, const QString& title, const QString& xTitle, const QString& yTitle,
                   const QStringList& levelNames, QWidget* parent);
  // A chart of other series than the levels': one for each key (series <name><key>), named
  // in the legend as levelNames say.
  TStatisticsChart(const char* name, const QString& title, const QString& xTitle, const QString& yTitle,
                   const QStringList& levelNames, const QStringList& keys, QWidget* parent);

  void SetTip(TTip tip) { tip_ = std::move(tip); }
  // Draws each series' points (as many as kLevels, or keys); seconds chooses the time, else the score.
  void Show(const std::vector<std::vector<TChartPoint>>& points, bool seconds);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Makes the chart with its axes and series; Show puts it in place of the empty one the
  // view begins with once it is filled.
  void Build();
  void ApplyLook();
  void FitTicks();
  void Hovered(std::size_t level, const QPointF& at, bool state);
  // One series in words: "Время расстановки, Легкий 8 с: игр: 60, скользящее среднее с 31
  // до 24 с, лучше".
  QString Told(int series, std::int64_t games, double firstMean, double lastMean) const;

  QString name_;
  QString title_;
  QString xTitle_;
  QString yTitle_;
  QStringList levelNames_;
  QStringList keys_;
  QChart* chart_ = nullptr;
  QValueAxis* xAxis_ = nullptr;
  QValueAxis* yAxis_ = nullptr;
  std::vector<QLineSeries*> points_;
  std::vector<QLineSeries*> averages_;
  std::vector<std::vector<TChartPoint>> shown_;
  bool seconds_ = false;
  bool fitting_ = false;
  TTip tip_;
};

}  // namespace velnor
