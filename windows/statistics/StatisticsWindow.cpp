// The statistics window: charts of score and time per game, per level, over time.
#include "windows/statistics/StatisticsWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QValueAxis>
#include <QVBoxLayout>
#include <sstream>

#include "results/HistoryCsv.h"
#include "results/HistoryError.h"

namespace velnor {

namespace {

QString FromBytes(const std::string& bytes) { return QString::fromStdString(bytes); }

qint64 Msecs(const std::string& playedAt) {
  return QDateTime::fromString(FromBytes(playedAt), Qt::ISODate).toMSecsSinceEpoch();
}

}  // namespace

TStatisticsWindow::TStatisticsWindow(const QString& historyFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      store_(historyFile.toStdString(), clock_) {
  setObjectName(QStringLiteral("Statistics"));
  setWindowTitle(tr("Статистика"));
  setModal(true);
  CreateControls();
  Fill();
}

TStatisticsWindow::~TStatisticsWindow() = default;

QChartView* TStatisticsWindow::CreateChart(const char* name, const QString& title, const QString& unit,
                                           double maxValue, QLineSeries* (&series)[kLevelCount]) {
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* xAxis = new QDateTimeAxis(chart);
  xAxis->setFormat(QStringLiteral("dd.MM.yy"));
  xAxis->setObjectName(QStringLiteral("%1X").arg(QLatin1String(name)));
  auto* yAxis = new QValueAxis(chart);
  yAxis->setObjectName(QStringLiteral("%1Y").arg(QLatin1String(name)));
  yAxis->setTitleText(unit);
  yAxis->setLabelFormat(QStringLiteral("%d"));
  yAxis->setRange(0, maxValue);
  yAxis->setTickCount(7);  // whole numbers on the score's 0..6
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  for (std::size_t i = 0; i < std::size(kLevels); ++i) {
    series[i] = new QLineSeries(chart);
    series[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(kLevels[i].seconds));
    series[i]->setName(tr("%1 с").arg(kLevels[i].seconds));
    chart->addSeries(series[i]);
    series[i]->attachAxis(xAxis);
    series[i]->attachAxis(yAxis);
  }
  auto* view = new QChartView(chart, this);
  view->setObjectName(QStringLiteral("%1Chart").arg(QLatin1String(name)));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(520, 220);
  return view;
}

void TStatisticsWindow::CreateControls() {
  auto* layout = new QVBoxLayout(this);

  auto* filterRow = new QHBoxLayout;
  auto* filterLabel = new QLabel(tr("Игрок:"), this);
  NameFilter_ = new QComboBox(this);
  NameFilter_->setObjectName(QStringLiteral("NameFilter"));
  filterLabel->setBuddy(NameFilter_);
  NameFilter_->addItem(tr("Все игроки"));
  try {
    for (const std::string& name : store_.Names()) NameFilter_->addItem(FromBytes(name), QByteArray::fromStdString(name));
  } catch (const EHistoryError&) {
    // Fill says so in the summary.
  }
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(NameFilter_, 1);
  layout->addLayout(filterRow);

  Summary_ = new QLabel(this);
  Summary_->setObjectName(QStringLiteral("Summary"));
  Summary_->setTextFormat(Qt::PlainText);
  Summary_->setWordWrap(true);
  layout->addWidget(Summary_);

  //: Shown instead of the charts while there is no game in the history; the menu item's name as the menu has it.
  EmptyNote_ = new QLabel(tr("История игр пуста. Каждая проверенная игра появится здесь, пока отмечено "
                             "«Настройки → Вести историю игр»."),
                          this);
  EmptyNote_->setObjectName(QStringLiteral("EmptyNote"));
  EmptyNote_->setTextFormat(Qt::PlainText);
  EmptyNote_->setWordWrap(true);
  layout->addWidget(EmptyNote_);

  ScoreChart_ = CreateChart("Score", tr("Угадано из 6"), tr("фигур"), 6, scoreSeries_);
  TimeChart_ = CreateChart("Time", tr("Время раскладки"), tr("секунд"), 10, timeSeries_);
  layout->addWidget(ScoreChart_, 1);
  layout->addWidget(TimeChart_, 1);

  auto* buttons = new QDialogButtonBox(this);
  ExportCsv_ = buttons->addButton(tr("Сохранить в CSV..."), QDialogButtonBox::ActionRole);
  ExportCsv_->setObjectName(QStringLiteral("ExportCsv"));
  QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("Close"));
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ExportCsv_, &QPushButton::clicked, this, &TStatisticsWindow::ExportCsvClick);
  connect(NameFilter_, &QComboBox::currentIndexChanged, this, &TStatisticsWindow::Fill);
}

TNameFilter TStatisticsWindow::Filter() const {
  if (NameFilter_->currentIndex() <= 0) return std::nullopt;
  return NameFilter_->currentData().toByteArray().toStdString();
}

void TStatisticsWindow::Fill() {
  const TNameFilter name = Filter();
  std::int64_t games = 0;
  try {
    games = store_.Count(name);
    QStringList best;
    for (const TLevelSummary& summary : store_.Summaries(name)) {
      best << (summary.bestSeconds ? tr("%1 с: %2 с").arg(summary.level).arg(*summary.bestSeconds)
                                   : tr("%1 с: —").arg(summary.level));
    }
    Summary_->setText(tr("Игр: %1. Лучшее время при 6 из 6 на уровнях %2.").arg(games).arg(best.join(QStringLiteral("; "))));

    qint64 first = 0;
    qint64 last = 0;
    double longest = 0;
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
      QList<QPointF> scores;
      QList<QPointF> times;
      for (const THistoryPoint& point : store_.Series(kLevels[i].seconds, name, kMaxPoints)) {
        const qint64 at = Msecs(point.playedAt);
        if (first == 0 || at < first) first = at;
        last = std::max(last, at);
        longest = std::max(longest, point.seconds);
        scores.append(QPointF(static_cast<double>(at), point.score));
        times.append(QPointF(static_cast<double>(at), point.seconds));
      }
      // Marks show single games while there are few; a long line is clearer without.
      for (auto [series, points] : {std::pair{scoreSeries_[i], &scores}, std::pair{timeSeries_[i], &times}}) {
        series->setPointsVisible(points->size() <= 50);
        series->replace(*points);
      }
    }
    // A single game still gets a day's width, so that its point is not on the axis's edge.
    const qint64 margin = std::max<qint64>((last - first) / 50, 12 * 3600 * 1000);
    for (QChartView* view : {ScoreChart_, TimeChart_}) {
      auto* xAxis = qobject_cast<QDateTimeAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
      if (games > 0 && xAxis) {
        xAxis->setRange(QDateTime::fromMSecsSinceEpoch(first - margin), QDateTime::fromMSecsSinceEpoch(last + margin));
      }
    }
    if (auto* yAxis = qobject_cast<QValueAxis*>(TimeChart_->chart()->axes(Qt::Vertical).value(0))) {
      yAxis->setRange(0, std::max(10.0, longest * 1.1));
      yAxis->applyNiceNumbers();
    }
  } catch (const EHistoryError& error) {
    Summary_->setText(tr("История игр не прочитана: %1").arg(QString::fromStdString(error.what())));
  }
  const bool empty = games == 0 && !name;
  EmptyNote_->setVisible(empty);
  ScoreChart_->setVisible(!empty);
  TimeChart_->setVisible(!empty);
  ExportCsv_->setEnabled(games > 0);
}

QString TStatisticsWindow::ExportTo(const QString& file) {
  std::ostringstream csv;
  try {
    WriteHistoryCsv(store_, Filter(), csv);
  } catch (const EHistoryError& error) {
    return QString::fromStdString(error.what());
  }
  // Written whole or not at all: a failed export leaves an older file as it was.
  QSaveFile out(file);
  const std::string bytes = csv.str();
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !out.commit()) {
    return out.errorString();
  }
  return QString();
}

void TStatisticsWindow::ExportCsvClick() {
  const QString file = QFileDialog::getSaveFileName(this, tr("Сохранить историю игр"), QStringLiteral("velnor-history.csv"),
                                                    tr("Таблица CSV (*.csv)"));
  if (file.isEmpty()) return;
  const QString error = ExportTo(file);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), tr("История игр не сохранена: %1").arg(error));
}

}  // namespace velnor
