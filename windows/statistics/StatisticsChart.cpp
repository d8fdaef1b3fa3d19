// One statistics chart: its series, its look taken from the palette and font, ticks that fit, tips.
#include "windows/statistics/StatisticsChart.h"

#include <QChart>
#include <QEvent>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "game/Levels.h"

namespace velnor {

namespace {

// The smallest of the steps, times a power of ten, that is at least minimum.
double NiceStep(double minimum, std::initializer_list<double> steps) {
  for (double scale = 1;; scale *= 10) {
    for (const double step : steps) {
      if (step * scale >= minimum) return step * scale;
    }
  }
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// A colour for each level that stands out on light and on dark ground alike.
QColor LevelColour(std::size_t level, bool dark) {
  static const QColor light[] = {QColor(0x2e, 0x7d, 0x32), QColor(0x15, 0x65, 0xc0), QColor(0xc6, 0x28, 0x28)};
  static const QColor onDark[] = {QColor(0x81, 0xc7, 0x84), QColor(0x64, 0xb5, 0xf6), QColor(0xef, 0x9a, 0x9a)};
  return (dark ? onDark : light)[level % std::size(light)];
}

}  // namespace

namespace {

QStringList LevelKeys() {
  QStringList keys;
  for (const TLevel& level : kLevels) keys << QString::number(level.seconds);
  return keys;
}

}  // namespace

TStatisticsChart::TStatisticsChart(const char* name, const QString& title, const QString& xTitle, const QString& yTitle,
                                   const QStringList& levelNames, QWidget* parent)
    : TStatisticsChart(name, title, xTitle, yTitle, levelNames, LevelKeys(), parent) {}

TStatisticsChart::TStatisticsChart(const char* name, const QString& title, const QString& xTitle, const QString& yTitle,
                                   const QStringList& levelNames, const QStringList& keys, QWidget* parent)
    : QChartView(parent),
      name_(QLatin1String(name)),
      title_(title),
      xTitle_(xTitle),
      yTitle_(yTitle),
      levelNames_(levelNames),
      keys_(keys),
      shown_(static_cast<std::size_t>(keys.size())) {
  setObjectName(name_ + QStringLiteral("Chart"));
  setAccessibleName(title_);
  setRenderHint(QPainter::Antialiasing);
  Build();
}

void TStatisticsChart::Build() {
  const QString& base = name_;
  auto* chart = new QChart;
  // The view's from the start: a window closed before it shows figures frees it too. Show
  // moves it into the view's scene, which then frees it; both ways it goes with the view.
  chart->setParent(this);
  chart->setObjectName(base + QStringLiteral("Plot"));
  chart->setTitle(title_);
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignRight);
  xAxis_ = new QValueAxis(chart);
  xAxis_->setObjectName(base + QStringLiteral("X"));
  xAxis_->setTitleText(xTitle_);
  yAxis_ = new QValueAxis(chart);
  yAxis_->setObjectName(base + QStringLiteral("Y"));
  yAxis_->setTitleText(yTitle_);
  for (QValueAxis* axis : {xAxis_, yAxis_}) {
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(1);
  }
  chart->addAxis(xAxis_, Qt::AlignBottom);
  chart->addAxis(yAxis_, Qt::AlignLeft);
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const QString level = keys_.value(static_cast<qsizetype>(i));
    auto* points = new QLineSeries(chart);
    points->setObjectName(base + level);
    auto* average = new QLineSeries(chart);
    average->setObjectName(base + level + QStringLiteral("Average"));
    average->setName(levelNames_.value(static_cast<qsizetype>(i)));
    for (QLineSeries* series : {points, average}) {
      chart->addSeries(series);
      series->attachAxis(xAxis_);
      series->attachAxis(yAxis_);
    }
    // The legend names a level once, by its line.
    for (QLegendMarker* marker : chart->legend()->markers(points)) marker->setVisible(false);
    connect(points, &QLineSeries::hovered, this, [this, i](const QPointF& at, bool state) { Hovered(i, at, state); });
    points_.push_back(points);
    averages_.push_back(average);
  }
  connect(chart, &QChart::plotAreaChanged, this, &TStatisticsChart::FitTicks);
  chart_ = chart;
  ApplyLook();
}

void TStatisticsChart::Show(const std::vector<std::vector<TChartPoint>>& points, bool seconds) {
  seconds_ = seconds;
  shown_ = points;
  shown_.resize(static_cast<std::size_t>(keys_.size()));
  double first = 0;
  double last = 0;
  double highest = 0;
  bool any = false;
  QStringList told;
  std::vector<QList<QPointF>> allDots;
  std::vector<QList<QPointF>> allLines;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    QList<QPointF> dots;
    std::vector<double> values;
    dots.reserve(static_cast<qsizetype>(shown_[i].size()));
    values.reserve(shown_[i].size());
    for (const TChartPoint& point : shown_[i]) {
      const double value = seconds ? point.seconds : point.score;
      dots.append(QPointF(point.Game(), value));
      values.push_back(value);
      first = any ? std::min(first, point.Game()) : point.Game();
      last = any ? std::max(last, point.Game()) : point.Game();
      highest = std::max(highest, value);
      any = true;
    }
    const std::vector<double> means = THistoryStatistics::MovingAverage(values);
    if (!shown_[i].empty()) {
      std::int64_t games = 0;  // a point may stand for a run of games
      for (const TChartPoint& point : shown_[i]) games += point.lastGame - point.firstGame + 1;
      told << Told(static_cast<int>(i), games, means.front(), means.back());
    }
    QList<QPointF> line;
    line.reserve(dots.size());
    for (qsizetype k = 0; k < dots.size(); ++k) line.append(QPointF(dots[k].x(), means[static_cast<std::size_t>(k)]));
    allDots.push_back(std::move(dots));
    allLines.push_back(std::move(line));
  }
  // A chart on show works out each series' geometry again at every change of its points or
  // of an axis' range: the old points go first, the ranges are set, and the new points
  // are laid out once, at the new ranges.
  if (chart() == chart_) {
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      points_[i]->clear();
      averages_[i]->clear();
    }
  }
  // The chart in words, for a screen reader: what it shows of each level and which way it goes.
  setAccessibleDescription(told.join(QStringLiteral("; ")));
  if (!any) first = last = 1;
  // Half a game's room at each end, or a fiftieth of a long line, so that no point sits on the frame.
  const double pad = std::max(0.5, (last - first) / 50);
  const double top = seconds ? std::max(10.0, std::ceil(highest * 1.1)) : 6.25;
  const double bottom = seconds ? 0 : -0.25;
  // A tick for every game of a long line would be tens of thousands of items, made at the
  // next layout before the ticks are fitted to it: about eight until then.
  for (QValueAxis* axis : {xAxis_, yAxis_}) axis->setTickInterval(std::numeric_limits<double>::max());
  xAxis_->setRange(first - pad, last + pad);
  yAxis_->setRange(bottom, top);
  xAxis_->setTickInterval(NiceStep(std::max(1.0, (last - first) / 8), {1, 2, 5}));
  yAxis_->setTickInterval(seconds ? NiceStep(std::max(1.0, top / 8), {1, 2, 5}) : 1);
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    points_[i]->replace(allDots[i]);
    averages_[i]->replace(allLines[i]);
  }
  FitTicks();
  if (chart() != chart_) {
    // Given its room only now, filled: laid out once.
    QChart* empty = chart();
    setChart(chart_);
    delete empty;
  }
}

void TStatisticsChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) ApplyLook();
}

void TStatisticsChart::ApplyLook() {
  const QPalette colours = palette();
  const QColor ground = colours.color(QPalette::Base);
  const QColor text = colours.color(QPalette::Text);
  const bool dark = ground.lightness() < text.lightness();
  QChart* chart = chart_;
  setBackgroundBrush(ground);
  if (!chart) return;
  chart->setBackgroundBrush(ground);
  chart->setBackgroundPen(QPen(Mix(ground, text, 0.25), 1));
  chart->setTitleBrush(text);
  QFont titleFont = font();
  titleFont.setBold(true);
  chart->setTitleFont(titleFont);
  chart->legend()->setLabelColor(text);
  chart->legend()->setFont(font());
  for (QValueAxis* axis : {xAxis_, yAxis_}) {
    axis->setLabelsColor(text);
    axis->setLabelsFont(font());
    axis->setTitleBrush(text);
    axis->setTitleFont(font());
    axis->setGridLineColor(Mix(ground, text, 0.15));
    axis->setLinePenColor(Mix(ground, text, 0.5));
    axis->setShadesVisible(false);
  }
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const QColor colour = LevelColour(i, dark);
    // Dots without a line between them: the series draws its points with its pen's
    // colour, one and a half pen widths across, while a pen of no style draws no line.
    QColor dot = colour;
    dot.setAlphaF(0.5F);
    QPen dots(dot, 2);
    dots.setStyle(Qt::NoPen);
    points_[i]->setPen(dots);
    points_[i]->setPointsVisible(true);
    averages_[i]->setPen(QPen(colour, 2.5));
  }
  FitTicks();
}

void TStatisticsChart::FitTicks() {
  if (!chart_) return;
  const QRectF plot = chart_->plotArea();
  if (fitting_ || plot.width() < 1 || plot.height() < 1) return;
  fitting_ = true;
  const QFontMetricsF metrics(xAxis_->labelsFont());
  // The widest number on the axis and two digits' room between neighbours.
  const double widest = std::max(std::abs(xAxis_->min()), std::abs(xAxis_->max()));
  const double labelWidth = metrics.horizontalAdvance(QString::number(std::ceil(widest), 'f', 0) + QStringLiteral("00"));
  const double xStep = NiceStep(std::max(1.0, (xAxis_->max() - xAxis_->min()) * labelWidth / plot.width()), {1, 2, 5});
  // A line and a half of height per label.
  const double yRoom = (yAxis_->max() - yAxis_->min()) * metrics.height() * 1.5 / plot.height();
  const double yStep = seconds_ ? NiceStep(std::max(1.0, yRoom), {1, 2, 5}) : (yRoom <= 1 ? 1 : yRoom <= 2 ? 2 : yRoom <= 3 ? 3 : 6);
  if (xAxis_->tickInterval() != xStep) xAxis_->setTickInterval(xStep);
  if (yAxis_->tickInterval() != yStep) yAxis_->setTickInterval(yStep);
  fitting_ = false;
}

void TStatisticsChart::Hovered(std::size_t level, const QPointF& at, bool state) {
  if (!state || !tip_ || level >= shown_.size() || shown_[level].empty()) {
    setToolTip(QString());
    QToolTip::hideText();
    return;
  }
  const std::vector<TChartPoint>& points = shown_[level];
  auto next = std::lower_bound(points.begin(), points.end(), at.x(),
                               [](const TChartPoint& point, double x) { return point.Game() < x; });
  if (next == points.end() || (next != points.begin() && at.x() - std::prev(next)->Game() < next->Game() - at.x())) {
    next = std::prev(next);
  }
  const QString text = tip_(level, *next);
  setToolTip(text);
  QToolTip::showText(QCursor::pos(), text, this);
}

QString TStatisticsChart::Told(int series, std::int64_t games, double firstMean, double lastMean) const {
  // Fewer seconds are better; more figures in place are.
  const int digits = seconds_ ? 0 : 1;
  const QLocale locale = this->locale();  // the window's
  const QString from = locale.toString(firstMean, 'f', digits);
  const QString to = locale.toString(lastMean, 'f', digits);
  const double change = seconds_ ? firstMean - lastMean : lastMean - firstMean;
  //: How a chart's line went, for a screen reader: better, worse or the same.
  const QString trend = from == to ? tr("без перемен") : change > 0 ? tr("лучше") : tr("хуже");
  //: A chart for a screen reader: %1 its title, %2 the level, %3 the number of games, %4 and %5 the moving
  //: average at the first and the last game, %6 the unit (seconds or nothing), %7 better, worse or the same.
  return tr("%1, %2: игр: %3, скользящее среднее с %4 до %5%6, %7")
      .arg(title_, levelNames_.value(series))
      .arg(games)
      .arg(from, to, seconds_ ? tr(" с") : QString(), trend);
}

}  // namespace velnor
