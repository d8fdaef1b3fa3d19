// The statistics window: a table by level, records and streaks, charts by game number, filters and CSV.
#include "windows/statistics/StatisticsWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "game/Levels.h"
#include "results/HistoryError.h"
#include "windows/dialogs/WindowPlace.h"
#include "windows/look/LevelNames.h"
#include "windows/statistics/ChoiceBoxAccessible.h"
#include "windows/statistics/OffThread.h"
#include "windows/statistics/StatisticsChart.h"

namespace velnor {

namespace {

// A box's accessible name carries its label and its value, "Игрок: Anna", renewed with
// each choice (TChoiceBoxAccessible reads it). The label
// beside the box is not its buddy: a reader would read the label instead of the value.
void NameWithValue(QComboBox* box, const QString& label) {
  const auto name = [box, label] { return label + QLatin1Char(' ') + TChoiceBoxAccessible::Value(*box); };
  box->setAccessibleName(name());
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, name] { box->setAccessibleName(name()); });
  TChoiceBoxAccessible::Follow(box);
}

QString FromBytes(const std::string& bytes) { return QString::fromStdString(bytes); }

enum Column { kGames, kPerfect, kShare, kBest, kRecentTime, kRecentScore, kColumnCount };

}  // namespace

QString TStatisticsWindow::Trouble(const EHistoryError& error) const {
  const QString file = QDir::toNativeSeparators(QFile::decodeName(file_.c_str()));
  switch (error.Fault()) {
    case THistoryFault::Locked:
      return tr("История игр занята другой программой. Закройте окно и откройте его снова чуть позже.");
    case THistoryFault::NotOurs:
      //: %1 is the history file's full name.
      return tr("Файл %1 — не история игр Velnor; игра его не читает и не меняет.").arg(file);
    case THistoryFault::Newer:
      return tr("История игр записана более новой версией Velnor; эта версия её не читает.");
    case THistoryFault::Damaged:
    case THistoryFault::Failed:
      break;
  }
  //: %1 is SQLite's or the system's own text, in English.
  return tr("История игр не прочитана: %1").arg(QString::fromStdString(error.what()));
}

TStatisticsWindow::TStatisticsWindow(const QString& historyFile, bool recording, QWidget* parent,
                                     TStatisticsReader::TRead read)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      file_(QFile::encodeName(historyFile).toStdString()),
      recording_(recording) {
  setObjectName(QStringLiteral("Statistics"));
  setWindowTitle(tr("Статистика"));
  setModal(true);
  //: The locale whose numbers and dates this language uses, e.g. en_US; the system's own is used when it is of this language.
  const QLocale language(tr("ru_RU"));
  const QLocale system = QLocale::system();
  locale_ = system.language() == language.language() ? system : language;
  setLocale(locale_);  // the charts' words too
  TChoiceBoxAccessible::Install();
  dateFormat_ = locale_.dateFormat(QLocale::ShortFormat);
  if (!dateFormat_.contains(QStringLiteral("yyyy"))) dateFormat_.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  reader_ = new TStatisticsReader(std::move(read), [this](TStatisticsFigures figures) { Show(std::move(figures)); }, this);
  // Everyone's games of all time, read while the controls are made.
  reader_->Start({file_, std::nullopt, THistoryStatistics::kAllTime, QDateTime::currentSecsSinceEpoch(), true});
  CreateControls();
  // Nothing to show until the first figures come: the note says the history is being read.
  for (QWidget* figures : std::initializer_list<QWidget*>{Summary_, Records_, ScoreChart_, TimeChart_}) figures->hide();
  AwaitFigures();
  // As large as the content asks, with the figures when they came at once, until it is
  // shown and sized for its screen.
  resize(ContentSize());
}

QSize TStatisticsWindow::ContentSize() const {
  content_->adjustSize();
  const QMargins margins = layout()->contentsMargins();
  return {content_->sizeHint().width() + margins.left() + margins.right(),
          content_->sizeHint().height() + layout()->spacing() + buttons_->sizeHint().height() + margins.top() +
              margins.bottom()};
}

QSize TStatisticsWindow::FittedSize() const {
  QSize wanted = ContentSize();
  const QSize room = RoomOnScreen(*this);
  // Cut short in height, the content scrolls, and its scroll bar takes its width from the content's.
  if (wanted.height() > room.height()) wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  return wanted.boundedTo(room);
}

void TStatisticsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Sized here rather than when made: its owner may have set its font since.
  resize(FittedSize());
  PlaceOverOwner(*this);
}

void TStatisticsWindow::GrowToContent() {
  const QSize wanted = FittedSize().expandedTo(size());
  if (wanted == size()) return;
  resize(wanted);
  PlaceOverOwner(*this);
}

TStatisticsWindow::~TStatisticsWindow() = default;

void TStatisticsWindow::CreateControls() {
  // Everything but the buttons scrolls, so that the window fits a low screen or a large
  // font with its buttons in view.
  auto* content = content_ = new QWidget;
  content->setObjectName(QStringLiteral("StatisticsContent"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* filterRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(tr("Игрок:"), this);
  NameFilter_ = new QComboBox(this);
  NameFilter_->setObjectName(QStringLiteral("NameFilter"));
  NameFilter_->addItem(tr("Все игроки"));
  // The list and its popup are as wide as their widest item: a long name is elided there,
  // whole in its tooltip.
  NameFilter_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  NameFilter_->setMinimumContentsLength(12);
  auto* periodLabel = new QLabel(tr("Период:"), this);
  Period_ = new QComboBox(this);
  Period_->setObjectName(QStringLiteral("Period"));
  Period_->addItems({tr("Всё время"), tr("Последние 30 дней"), tr("Последние 7 дней")});
  NameWithValue(NameFilter_, nameLabel->text());
  NameWithValue(Period_, periodLabel->text());
  filterRow->addWidget(nameLabel);
  filterRow->addWidget(NameFilter_, 1);
  filterRow->addSpacing(fontMetrics().averageCharWidth() * 2);
  filterRow->addWidget(periodLabel);
  filterRow->addWidget(Period_);
  layout->addLayout(filterRow);

  QStringList levelNames;
  for (std::size_t level = 0; level < kLevelCount; ++level) levelNames << TLevelNames::WithSeconds(level);
  Summary_ = new QTableWidget(static_cast<int>(kLevelCount), kColumnCount, this);
  Summary_->setObjectName(QStringLiteral("Summary"));
  Summary_->setVerticalHeaderLabels(levelNames);
  //: Columns of the table by level: games, games with all six in place, their share, the best time of such a game
  //: with its date, and the mean time and score of the last ten games with the change against the ten before.
  Summary_->setHorizontalHeaderLabels({tr("Игр"), tr("6 из 6"), tr("Доля 6 из 6"), tr("Лучшее время"),
                                       tr("Время, последние 10"), tr("Угадано, последние 10")});
  Summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The arrows go from cell to cell; Tab leaves the table, as from any other control.
  Summary_->setTabKeyNavigation(false);
  Summary_->setSelectionMode(QAbstractItemView::NoSelection);
  Summary_->setWordWrap(false);
  Summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Summary_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Summary_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Summary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Summary_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  Summary_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(Summary_);

  Records_ = new QLabel(this);
  Records_->setObjectName(QStringLiteral("Records"));
  Records_->setTextFormat(Qt::PlainText);
  Records_->setWordWrap(true);
  layout->addWidget(Records_);

  Training_ = new QLabel(this);
  Training_->setObjectName(QStringLiteral("Training"));
  Training_->setTextFormat(Qt::PlainText);
  Training_->setWordWrap(true);
  Training_->hide();
  layout->addWidget(Training_);

  EmptyNote_ = new QLabel(this);
  EmptyNote_->setObjectName(QStringLiteral("EmptyNote"));
  EmptyNote_->setTextFormat(Qt::PlainText);
  EmptyNote_->setWordWrap(true);
  layout->addWidget(EmptyNote_);

  //: The x axis of both charts: games counted at each level, 1, 2, 3…
  const QString games = tr("Номер игры на уровне");
  //: Chart title: how many of the six figures were in place, per game.
  ScoreChart_ = new TStatisticsChart("Score", tr("Угадано из 6"), games, tr("фигур"), levelNames, this);
  //: Chart title: the seconds taken to arrange the pieces, the help's own words.
  TimeChart_ = new TStatisticsChart("Time", tr("Время расстановки"), games, tr("секунд"), levelNames, this);
  ScoreChart_->SetTip([this](std::size_t level, const TChartPoint& point) { return Tip(level, point, false); });
  TimeChart_->SetTip([this](std::size_t level, const TChartPoint& point) { return Tip(level, point, true); });
  //: Chart of the training games: how long the pattern was shown at each of them.
  ShowingChart_ = new TStatisticsChart("Showing", tr("Время показа в тренировке"), tr("Номер тренировочной игры"),
                                       tr("секунд"), {TLevelNames::Training()}, {QStringLiteral("Training")}, this);
  ShowingChart_->SetTip([this](std::size_t, const TChartPoint& point) {
    //: A training chart point's tip: the game's number and date, then the showing time; or for a run of games,
    //: the first and last game's numbers and the first one's date, then their mean showing.
    if (point.firstGame == point.lastGame) {
      return tr("Тренировка, игра %1, %2").arg(point.firstGame).arg(Date(point.at)) + QLatin1Char('\n') +
             tr("показ %1 с").arg(Tenths(point.seconds * 1000));
    }
    return tr("Тренировка, игры %1–%2, с %3").arg(point.firstGame).arg(point.lastGame).arg(Date(point.at)) +
           QLatin1Char('\n') + tr("показ в среднем %1 с").arg(Tenths(point.seconds * 1000));
  });
  ShowingChart_->hide();
  for (TStatisticsChart* chart : {ScoreChart_, TimeChart_, ShowingChart_}) {
    chart->setMinimumSize(560, std::max(220, fontMetrics().height() * 9));
    layout->addWidget(chart, 1);
  }

  auto* scroll = scroll_ = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("StatisticsScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The focus goes from control to control inside, the player box first, never to the
  // scrolled area itself, which a screen reader would find silent.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(scroll, 1);

  auto* buttons = buttons_ = new QDialogButtonBox(this);
  ExportCsv_ = buttons->addButton(tr("Сохранить в CSV..."), QDialogButtonBox::ActionRole);
  ExportCsv_->setObjectName(QStringLiteral("ExportCsv"));
  QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("Close"));
  outer->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ExportCsv_, &QPushButton::clicked, this, &TStatisticsWindow::ExportCsvClick);
  for (QComboBox* box : {NameFilter_, Period_}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
      chosenBy_ = box;
      Read();
    });
  }
}

TNameFilter TStatisticsWindow::Filter() const {
  if (NameFilter_->currentIndex() <= 0) return std::nullopt;
  return NameFilter_->currentData().toByteArray().toStdString();
}

std::int64_t TStatisticsWindow::PeriodStart() const {
  const int days = Period_->currentIndex() == 1 ? 30 : Period_->currentIndex() == 2 ? 7 : 0;
  if (days == 0) return THistoryStatistics::kAllTime;
  return QDate::currentDate().addDays(1 - days).startOfDay().toSecsSinceEpoch();
}

QString TStatisticsWindow::Date(std::int64_t at) const {
  return locale_.toString(QDateTime::fromSecsSinceEpoch(at).date(), dateFormat_);
}

QString TStatisticsWindow::Number(double value) const {
  return locale_.toString(value, 'f', std::abs(value - std::round(value)) < 0.05 ? 0 : 1);
}

QString TStatisticsWindow::Tip(std::size_t level, const TChartPoint& point, bool seconds) const {
  const QString levelName = Summary_->verticalHeaderItem(static_cast<int>(level))->text();
  if (point.firstGame == point.lastGame) {
    //: A chart point's tip: the level, the game's number, its date; then its score or time.
    return tr("%1, игра %2, %3").arg(levelName).arg(point.firstGame).arg(Date(point.at)) + QLatin1Char('\n') +
           (seconds ? tr("%1 с").arg(Number(point.seconds)) : tr("%1 из 6").arg(Number(point.score)));
  }
  //: A chart point of many games: the level, the first and last game's numbers, the first one's date; then their mean.
  return tr("%1, игры %2–%3, с %4").arg(levelName).arg(point.firstGame).arg(point.lastGame).arg(Date(point.at)) +
         QLatin1Char('\n') +
         (seconds ? tr("в среднем %1 с").arg(Number(point.seconds)) : tr("в среднем %1 из 6").arg(Number(point.score)));
}

void TStatisticsWindow::FillSummary(const std::vector<TLevelStatistics>& levels) {
  const auto cell = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    Summary_->setItem(row, column, item);
  };
  // The change of a mean, better or worse as its sign and the way it counts say.
  const auto change = [this](double now, double before, bool lowerIsBetter, bool seconds) {
    const double difference = now - before;
    if (std::abs(difference) < 0.05) return tr("без перемен");
    const QString figure = Number(std::abs(difference));
    if ((difference < 0) == lowerIsBetter) return seconds ? tr("лучше на %1 с").arg(figure) : tr("лучше на %1").arg(figure);
    return seconds ? tr("хуже на %1 с").arg(figure) : tr("хуже на %1").arg(figure);
  };
  const QString none = QStringLiteral("—");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const TLevelStatistics& level = levels[i];
    const int row = static_cast<int>(i);
    cell(row, kGames, QString::number(level.games));
    // A screen reader reads a row cell by cell, its header unsaid: the first cell says the level.
    //: What a screen reader says for the first cell of a row of the table by level: the level, then the games.
    Summary_->item(row, kGames)
        ->setData(Qt::AccessibleTextRole,
                  tr("%1, %2").arg(Summary_->verticalHeaderItem(row)->text(), QString::number(level.games)));
    cell(row, kPerfect, QString::number(level.perfect));
    //: A share in per cent.
    cell(row, kShare, level.games > 0 ? tr("%1 %").arg(locale_.toString(level.PerfectShare() * 100, 'f', 0)) : none);
    //: The best time and the date it was first made.
    // To the tenth where the game kept its time so; an older game's whole seconds as they were.
    cell(row, kBest,
         level.bestMs ? tr("%1 с, %2").arg(Number(static_cast<double>(*level.bestMs) / 1000.0)).arg(Date(level.bestAt)) : none);
    QString time = none;
    QString score = none;
    if (level.recent) {
      time = tr("%1 с").arg(Number(level.recent->seconds));
      score = tr("%1 из 6").arg(Number(level.recent->score));
      if (level.before) {
        time += QStringLiteral(" (%1)").arg(change(level.recent->seconds, level.before->seconds, true, true));
        score += QStringLiteral(" (%1)").arg(change(level.recent->score, level.before->score, false, false));
      }
    }
    cell(row, kRecentTime, time);
    cell(row, kRecentScore, score);
  }
  // As large as its cells, so that it never scrolls and no text in it is cut short.
  Summary_->resizeColumnsToContents();
  Summary_->resizeRowsToContents();
  int height = Summary_->horizontalHeader()->sizeHint().height() + 2 * Summary_->frameWidth();
  for (int row = 0; row < Summary_->rowCount(); ++row) height += Summary_->rowHeight(row);
  int width = Summary_->verticalHeader()->sizeHint().width() + 2 * Summary_->frameWidth();
  for (int column = 0; column < Summary_->columnCount(); ++column) width += Summary_->columnWidth(column);
  Summary_->setFixedHeight(height);
  Summary_->setMinimumWidth(width);
}

void TStatisticsWindow::FillRecords(const TStatisticsFigures& figures) {
  //: Games shown (the player and period chosen), the longest run of games with all six in place, and the days in a
  //: row with a game up to today.
  Records_->setText(tr("Игр: %1. Самая длинная серия 6 из 6 подряд: %2. Дней подряд с игрой по сегодня: %3.")
                        .arg(figures.games)
                        .arg(figures.longestPerfectRun)
                        .arg(figures.daysInARow));
}

QString TStatisticsWindow::Tenths(double ms) const { return locale_.toString(ms / 1000.0, 'f', 1); }

void TStatisticsWindow::FillTraining(const TStatisticsFigures& figures) {
  const TTrainingStatistics& training = figures.training;
  QString text;
  if (training.games > 0) {
    //: The training games shown: how many, how many with all six in place, and the best time of such a game
    //: (seconds in tenths) with its date, or "—".
    text = tr("Тренировка: игр %1, 6 из 6: %2, лучшее время: %3.")
               .arg(training.games)
               .arg(training.perfect)
               .arg(training.bestMs ? tr("%1 с, %2").arg(Tenths(static_cast<double>(*training.bestMs))).arg(Date(training.bestAt))
                                    : QStringLiteral("—"));
  }
  if (figures.threshold) {
    //: The player's training threshold: the showing time (seconds in tenths) at which about 71 % of their games
    //: are perfect, with the shortest and longest showing it was worked out from.
    const QString threshold = tr("Порог: %1 с (%2–%3)")
                                  .arg(Tenths(figures.threshold->ms))
                                  .arg(Tenths(figures.threshold->lowMs))
                                  .arg(Tenths(figures.threshold->highMs));
    text = text.isEmpty() ? threshold : text + QLatin1Char(' ') + threshold;
  }
  Training_->setText(text);
}

void TStatisticsWindow::Read() {
  reader_->Start({file_, Filter(), PeriodStart(), QDateTime::currentSecsSinceEpoch(), !namesRead_});
  AwaitFigures();
  // A long reading: the new value now, with the note that it is reading; the figures follow.
  if (reader_->Reading()) SayAfterChoice();
}

void TStatisticsWindow::SayAfterChoice() {
  if (!chosenBy_) return;
  // While it reads, the figures still shown are the last choice's: the note says it reads.
  QString said = EmptyNote_->isVisibleTo(this) ? EmptyNote_->text() : QString();
  if (Records_->isVisibleTo(this) && !reader_->Reading()) {
    said = Records_->text();
    if (Training_->isVisibleTo(this)) said += QLatin1Char(' ') + Training_->text();
  }
  // Only the box that chose says the figures: the other would repeat them when Tab comes to it.
  for (QComboBox* box : {NameFilter_, Period_}) box->setAccessibleDescription(box == chosenBy_ ? said : QString());
  TChoiceBoxAccessible::Tell(chosenBy_);
}

void TStatisticsWindow::AwaitFigures() {
  // A short reading is shown at once, within the opening or the choice, as if read here: no
  // note flashes by, and the charts of a window not yet shown are filled before their first
  // layout (one layout instead of one per change, about 50 ms at 100 000 games).
  if (!reader_->WaitFor(kReadingShownAtOnce)) ShowNote();
}

void TStatisticsWindow::Show(TStatisticsFigures figures) {
  if (figures.names) {
    // Added behind the chosen item, which stays chosen: no new reading.
    const QFontMetrics metrics(NameFilter_->font());
    for (const std::string& name : *figures.names) {
      const QString whole = FromBytes(name);
      NameFilter_->addItem(metrics.elidedText(whole, Qt::ElideRight, kNameWidth), QByteArray::fromStdString(name));
      NameFilter_->setItemData(NameFilter_->count() - 1, whole, Qt::ToolTipRole);
    }
    namesRead_ = true;
  }
  const bool empty = figures.empty && !figures.trouble;
  if (!figures.trouble && !empty) {
    FillSummary(figures.levels);
    FillRecords(figures);
    FillTraining(figures);
    ScoreChart_->Show(figures.points, false);
    TimeChart_->Show(figures.points, true);
    ShowingChart_->Show({figures.showing}, true);
  }
  // One note, and only what is true: why the history cannot be read; else that it is
  // empty, and whether games are being kept; else that it is read-only.
  note_ = figures.trouble ? Trouble(*figures.trouble) : QString();
  emptyNoted_ = note_.isEmpty() && empty;
  if (emptyNoted_) {
    note_ = EmptyNote();
  } else if (note_.isEmpty() && figures.readOnly) {
    note_ = tr("Файл истории игр открыт только для чтения: новые игры в него не запишутся.");
  }
  const bool shown = !figures.trouble && !empty;
  Summary_->setVisible(shown);
  Records_->setVisible(shown);
  Training_->setVisible(shown && !Training_->text().isEmpty());
  ScoreChart_->setVisible(shown);
  TimeChart_->setVisible(shown);
  ShowingChart_->setVisible(shown && !figures.showing.empty());
  if (shown && !std::exchange(figuresShown_, true) && isVisible()) GrowToContent();
  exportable_ = figures.games > 0;
  ShowNote();
  // A new choice's figures, or its note, said with the box that chose them.
  SayAfterChoice();
}

QString TStatisticsWindow::EmptyNote() const {
  const QString notWritten = property("notWritten").toString();
  if (recording_ && !notWritten.isEmpty()) {
    //: %1 is why, as the system or SQLite says it.
    return tr("Историю игр не удаётся записать: %1. Проверенные игры в неё не попадают.").arg(notWritten);
  }
  if (recording_) return tr("История игр пока пуста: каждая проверенная игра появится здесь.");
  //: The menu item's name as the menu has it.
  return tr("История игр не ведётся. Чтобы каждая проверенная игра появлялась здесь, отметьте "
            "«Настройки → Вести историю игр».");
}

bool TStatisticsWindow::event(QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange && emptyNoted_ &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "notWritten") {
    note_ = EmptyNote();
    ShowNote();
  }
  return QDialog::event(event);
}

void TStatisticsWindow::ShowNote() {
  QString note = note_;
  if (exporting_) {
    //: Said while the CSV file is being written.
    note = tr("Сохранение в CSV…");
  } else if (reader_->Reading()) {
    //: Said while the games are being read, until the figures are shown.
    note = tr("Чтение истории игр…");
  }
  EmptyNote_->setText(note);
  EmptyNote_->setVisible(!note.isEmpty());
  ExportCsv_->setEnabled(exportable_ && !reader_->Reading() && !exporting_);
}

void TStatisticsWindow::ExportTo(const QString& file) {
  if (exporting_) return;
  exporting_ = true;
  ShowNote();
  RunOffThread<QString>(
      this, [history = file_, name = Filter(), since = PeriodStart(), file] { return WriteStatisticsCsv(history, name, since, file); },
      [this](QString error) { ExportEnded(error); });
}

void TStatisticsWindow::ExportEnded(const QString& error) {
  exporting_ = false;
  ShowNote();
  emit Exported(error);
  if (closeAfterExport_) QDialog::done(*std::exchange(closeAfterExport_, std::nullopt));
}

void TStatisticsWindow::done(int result) {
  if (exporting_) {
    closeAfterExport_ = result;
    return;
  }
  QDialog::done(result);
}

void TStatisticsWindow::ExportCsvClick() {
  const QString file = QFileDialog::getSaveFileName(this, tr("Сохранить историю игр"), QStringLiteral("velnor-history.csv"),
                                                    tr("Таблица CSV (*.csv)"));
  if (file.isEmpty() || exporting_) return;
  connect(
      this, &TStatisticsWindow::Exported, this,
      [this, file](const QString& error) {
        if (!error.isEmpty()) {
          QMessageBox::warning(this, windowTitle(), tr("История игр не сохранена: %1").arg(error));
          return;
        }
        // Where it went, in the note and after the button, which has the focus again: it
        // lost it while it could not be pressed.
        note_ = tr("История игр сохранена в %1").arg(QDir::toNativeSeparators(file));
        ShowNote();
        ExportCsv_->setFocus(Qt::OtherFocusReason);
        ExportCsv_->setAccessibleDescription(note_);
      },
      Qt::SingleShotConnection);
  ExportTo(file);
}

}  // namespace velnor
