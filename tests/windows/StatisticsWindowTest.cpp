// The statistics window while it reads: off the window's thread, the window usable, the newest choice's figures shown, and closing at any time safe.
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "WindowTesting.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "tests/support/SmallDisk.h"
#include "windows/settings/Language.h"
#include "windows/statistics/OffThread.h"
#include "windows/statistics/StatisticsReading.h"
#include "windows/statistics/StatisticsWindow.h"

using namespace velnor;
using namespace velnor::test;

Q_DECLARE_METATYPE(velnor::TStatisticsFigures)

namespace {

const QString kReading = QStringLiteral("Чтение истории игр…");

// Readings the test holds until it lets each go (numbered from 1 in the order the window
// starts them), then read as the window would; the thread of each is noted. A reading
// that heeds its stop also ends when the window asks it to.
class THeldReadings {
 public:
  explicit THeldReadings(bool heedStop) : state_(std::make_shared<TState>()) { state_->heedStop = heedStop; }

  TStatisticsReader::TRead Read() const {
    return [state = state_](const TStatisticsQuery& query, std::stop_token stop) {
      std::unique_lock lock(state->mutex);
      const int number = ++state->started;
      state->threads[number] = std::this_thread::get_id();
      state->changed.notify_all();
      const auto released = [&] { return state->released.count(number) > 0; };
      if (state->heedStop) {
        state->wake.wait(lock, stop, released);
      } else {
        state->wake.wait(lock, released);
      }
      state->stopped[number] = stop.stop_requested();
      lock.unlock();
      // A reading let go after it was superseded still brings figures, had it not heeded
      // its stop: the window is not to show them.
      TStatisticsFigures figures = ReadStatisticsFigures(query, state->heedStop ? stop : std::stop_token());
      lock.lock();
      state->ended.insert(number);
      state->changed.notify_all();
      return figures;
    };
  }

  int Started() const {
    std::lock_guard lock(state_->mutex);
    return state_->started;
  }
  void Release(int number) {
    std::lock_guard lock(state_->mutex);
    state_->released.insert(number);
    state_->wake.notify_all();
  }
  // Waits until the reading has handed over its figures, however long that takes.
  void WaitUntilEnded(int number) {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->ended.count(number) > 0; });
  }
  bool Ended(int number) const {
    std::lock_guard lock(state_->mutex);
    return state_->ended.count(number) > 0;
  }
  bool Stopped(int number) const {
    std::lock_guard lock(state_->mutex);
    return state_->stopped.count(number) > 0 && state_->stopped.at(number);
  }
  std::thread::id Thread(int number) const {
    std::lock_guard lock(state_->mutex);
    return state_->threads.count(number) > 0 ? state_->threads.at(number) : std::thread::id();
  }

 private:
  struct TState {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable_any changed;
    bool heedStop = false;
    int started = 0;
    std::set<int> released;
    std::set<int> ended;
    std::map<int, bool> stopped;
    std::map<int, std::thread::id> threads;
  };
  std::shared_ptr<TState> state_;
};

QString Records(QWidget& window) { return Child<QLabel>(window, "Records")->text(); }
QString Note(QWidget& window) {
  auto* note = Child<QLabel>(window, "EmptyNote");
  return note->isVisible() ? note->text() : QString();
}

// The figures of every reading that has ended are delivered: none is left in the pool but
// the readings still held, nor waiting in the event queue.
void DeliverAll(int stillHeld = 0) {
  QTRY_COMPARE_WITH_TIMEOUT(OffThreadPool().activeThreadCount(), stillHeld, 30000);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The focus events a screen reader is sent, as it reads them at once: the object's id, name
// and description.
struct TToldFocus {
  QAccessible::Id id;
  QString name;
  QString description;
};
std::vector<TToldFocus> toldFocus;

void CollectFocus(QAccessibleEvent* event) {
  if (event->type() != QAccessible::Focus) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  if (iface) toldFocus.push_back({QAccessible::uniqueId(iface), iface->text(QAccessible::Name), iface->text(QAccessible::Description)});
}

}  // namespace

class StatisticsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void theReadingRunsOffTheWindowsThreadWhileTheWindowGoesOn();
  void onlyTheNewestChoicesFiguresAreShown();
  void closingTheWindowWhileItReadsAsksTheReadingToStop();
  void closingTheWindowWhileARealReadingRunsIsSafe();
  void theWindowTakesItsChartsAlongWhetherOrNotTheyWereShown_data();
  void aCsvFileOnAFullDiskSaysThereIsNoSpace();
  void theWindowTakesItsChartsAlongWhetherOrNotTheyWereShown();
  void closingWhileTheCsvFileIsWrittenWaitsForItAndExportedSaysHowItWent();
  void whatAReadingFoundIsSaidInOneNote_data();
  void whatAReadingFoundIsSaidInOneNote();
  void theFiguresAreShownWholeHoweverLateTheyCome_data();
  void theFiguresAreShownWholeHoweverLateTheyCome();
  void inEnglishTheTableSaysItsFiguresInEnglish();
  void byEarTheBoxesSayTheirValuesAndTheFiguresFollow();
  void byEarAChoiceIsSaidAnewWithWhatItShows_data();
  void byEarAChoiceIsSaidAnewWithWhatItShows();
  void byEarEachRowOfTheTableSaysItsLevelFirst();
  void theCsvExportSaysWhereItSavedAndKeepsTheFocus();

 private:
  QString File() const { return home_.filePath(QStringLiteral("data/velnor/history.sqlite")); }
  QTemporaryDir home_;
};

void StatisticsWindowTest::initTestCase() {
  QVERIFY(home_.isValid());
  qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  // Two held readings at once need two threads, whatever the machine.
  OffThreadPool().setMaxThreadCount(std::max(4, OffThreadPool().maxThreadCount()));
  // Anna 40 and 10 days ago and a minute ago, Boris 2 days ago.
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const auto utc = [](qint64 at) { return FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{at}}); };
  TFixedClock clock;
  THistoryStore(File().toStdString(), clock)
      .AddAll({{utc(now - 40 * 86400), 8, 6, 30, "Anna"},
               {utc(now - 10 * 86400), 8, 5, 25, "Anna"},
               {utc(now - 2 * 86400), 8, 6, 20, "Boris"},
               {utc(now - 60), 8, 4, 15, "Anna"}});
}

// While a reading is held, the window is shown, says it is reading, and its event loop
// runs; the reading runs on a thread other than the window's. Let go, its figures fill it.
void StatisticsWindowTest::theReadingRunsOffTheWindowsThreadWhileTheWindowGoesOn() {
  THeldReadings readings(false);
  TStatisticsWindow window(File(), true, nullptr, readings.Read());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_COMPARE(readings.Started(), 1);
  QVERIFY(readings.Thread(1) != std::this_thread::get_id());
  // Not on Qt's global pool, whose threads Qt's painting waits for.
  QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
  QCOMPARE(Note(window), kReading);
  QVERIFY(window.property("reading").toBool());
  QVERIFY(!Child<QWidget>(window, "Summary")->isVisible());
  QVERIFY(!Child<QPushButton>(window, "ExportCsv")->isEnabled());
  bool ticked = false;
  QTimer::singleShot(0, &window, [&] { ticked = true; });
  QTRY_VERIFY(ticked);
  QVERIFY(Child<QPushButton>(window, "Close")->isEnabled());
  QVERIFY(!readings.Ended(1));

  readings.Release(1);
  QTRY_VERIFY(!window.property("reading").toBool());
  QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 4.")), qPrintable(Records(window)));
  QCOMPARE(Note(window), QString());
  QVERIFY(Child<QWidget>(window, "Summary")->isVisible());
  QVERIFY(Child<QPushButton>(window, "ExportCsv")->isEnabled());
  QCOMPARE(Child<QComboBox>(window, "NameFilter")->count(), 3);  // everyone, Anna, Boris
}

// A choice made while a reading runs supersedes it: whichever ends first, only the
// newest choice's figures are shown, and the window says it reads until they are.
void StatisticsWindowTest::onlyTheNewestChoicesFiguresAreShown() {
  THeldReadings readings(false);
  TStatisticsWindow window(File(), true, nullptr, readings.Read());
  window.show();
  auto* period = Child<QComboBox>(window, "Period");
  QTRY_COMPARE(readings.Started(), 1);  // all time
  period->setCurrentIndex(1);           // the last 30 days
  QTRY_COMPARE(readings.Started(), 2);

  // The newer ends first; the older, ending after it, changes nothing.
  readings.Release(2);
  QTRY_VERIFY(!window.property("reading").toBool());
  QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 3.")), qPrintable(Records(window)));
  readings.Release(1);
  readings.WaitUntilEnded(1);
  DeliverAll();
  QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 3.")), qPrintable(Records(window)));
  QCOMPARE(Child<QComboBox>(window, "NameFilter")->count(), 3);  // the names added once

  // The older ends first: still reading, the figures of before stay until the newest come.
  period->setCurrentIndex(2);                                // the last 7 days
  Child<QComboBox>(window, "NameFilter")->setCurrentIndex(1);  // Anna
  QTRY_COMPARE(readings.Started(), 4);
  readings.Release(3);
  readings.WaitUntilEnded(3);
  DeliverAll(1);
  QVERIFY(window.property("reading").toBool());
  QCOMPARE(Note(window), kReading);
  QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 3.")), qPrintable(Records(window)));
  readings.Release(4);
  QTRY_VERIFY(!window.property("reading").toBool());
  QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 1.")), qPrintable(Records(window)));
  QCOMPARE(Note(window), QString());
}

// Closed and destroyed while its reading is held: the reading is asked to stop, ends
// into nothing, and nothing of the window is touched after it is gone.
void StatisticsWindowTest::closingTheWindowWhileItReadsAsksTheReadingToStop() {
  THeldReadings readings(true);
  {
    TStatisticsWindow window(File(), true, nullptr, readings.Read());
    window.show();
    QTRY_COMPARE(readings.Started(), 1);
    QTest::mouseClick(Child<QPushButton>(window, "Close"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
  }
  QTRY_VERIFY(readings.Ended(1));
  QVERIFY(readings.Stopped(1));
  DeliverAll();
}

// Each chart is made with the window and goes with it, figures shown or not: closing a
// window whose reading never came once left both charts behind, 0.74 MB a time.
void StatisticsWindowTest::theWindowTakesItsChartsAlongWhetherOrNotTheyWereShown_data() {
  QTest::addColumn<bool>("shown");
  QTest::newRow("closed while reading") << false;
  QTest::newRow("closed with its figures") << true;
}

void StatisticsWindowTest::theWindowTakesItsChartsAlongWhetherOrNotTheyWereShown() {
  QFETCH(bool, shown);
  THeldReadings readings(true);
  std::vector<QPointer<QChart>> charts;
  {
    TStatisticsWindow window(File(), true, nullptr, readings.Read());
    window.show();
    QTRY_COMPARE(readings.Started(), 1);
    if (shown) {
      readings.Release(1);
      QTRY_VERIFY(!window.property("reading").toBool());
    }
    for (const QString& name : {QStringLiteral("ScorePlot"), QStringLiteral("TimePlot")}) {
      auto* chart = window.findChild<QChart*>(name);
      QVERIFY2(chart, qPrintable(name));
      charts.emplace_back(chart);
    }
  }
  for (const QPointer<QChart>& chart : charts) QVERIFY(chart.isNull());
  QTRY_VERIFY(readings.Ended(1));
  DeliverAll();
}

// An export to a full disk said "Unknown error" (in Russian, Qt's own "Неизвестная ошибка").
void StatisticsWindowTest::aCsvFileOnAFullDiskSaysThereIsNoSpace() {
  QTemporaryDir folder;
  const std::filesystem::path history = folder.filePath(QStringLiteral("history.sqlite")).toStdString();
  std::vector<THistoryGame> games;
  for (int i = 0; i < 2000; ++i) games.push_back({FormatUtc(TFixedClock::kStart + std::chrono::minutes(i)), 8, i % 7, 20, "Anna"});
  TFixedClock clock;
  THistoryStore(history, clock).AddAll(games);
  const std::filesystem::path disk = folder.filePath(QStringLiteral("disk")).toStdString();
  std::filesystem::create_directory(disk);
  const QString expected = QString::fromLocal8Bit(std::strerror(ENOSPC));
  const int status = RunOnSmallDisk(disk, "16k", [&] {
    const QString error = WriteStatisticsCsv(history, std::nullopt, std::numeric_limits<std::int64_t>::min(),
                                             QString::fromStdString((disk / "games.csv").string()));
    if (error == expected && std::filesystem::is_empty(disk)) return 0;
    std::fprintf(stderr, "export said: %s\n", qPrintable(error));
    return 1;
  });
  if (status == kCannotMountSmallDisk) QSKIP("no small disk can be mounted here (no privilege or no namespaces)");
  QCOMPARE(status, 0);
}

// The same with the real reading of a longer history, closed at once.
void StatisticsWindowTest::closingTheWindowWhileARealReadingRunsIsSafe() {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("velnor/history.sqlite"));
  std::vector<THistoryGame> games;
  for (int i = 0; i < 20000; ++i) games.push_back({FormatUtc(TFixedClock::kStart + std::chrono::minutes(i)), 8, i % 7, 20, "Anna"});
  TFixedClock clock;
  THistoryStore(file.toStdString(), clock).AddAll(games);
  for (int run = 0; run < 3; ++run) {
    auto window = std::make_unique<TStatisticsWindow>(file, true);
    window->show();
    if (run > 0) Child<QComboBox>(*window, "Period")->setCurrentIndex(run);
    window->reject();
    window.reset();
    DeliverAll();
  }
}

// Closing while the CSV file is written waits until it is, so that a failure can still be
// said; the window then closes. Exported says how each export went.
void StatisticsWindowTest::closingWhileTheCsvFileIsWrittenWaitsForItAndExportedSaysHowItWent() {
  TStatisticsWindow window(File(), true);
  window.show();
  QTRY_VERIFY(!window.property("reading").toBool());
  QSignalSpy exported(&window, &TStatisticsWindow::Exported);
  const QString csv = home_.filePath(QStringLiteral("all.csv"));
  window.ExportTo(csv);
  QCOMPARE(Note(window), QStringLiteral("Сохранение в CSV…"));
  QVERIFY(!Child<QPushButton>(window, "ExportCsv")->isEnabled());
  window.reject();
  QVERIFY(window.isVisible());
  QTRY_COMPARE(exported.count(), 1);
  QCOMPARE(exported.at(0).at(0).toString(), QString());
  QTRY_VERIFY(!window.isVisible());
  QFile written(csv);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll().count("\r\n"), 4 + 1);

  // Into a folder that is not there: the failure comes as Exported's text.
  window.show();
  QTRY_VERIFY(!window.property("reading").toBool());
  window.ExportTo(home_.filePath(QStringLiteral("missing/all.csv")));
  QTRY_COMPARE(exported.count(), 2);
  QVERIFY(!exported.at(1).at(0).toString().isEmpty());
  QVERIFY(window.isVisible());
  QCOMPARE(Note(window), QString());
  QVERIFY(Child<QPushButton>(window, "ExportCsv")->isEnabled());
}

void StatisticsWindowTest::whatAReadingFoundIsSaidInOneNote_data() {
  QTest::addColumn<TStatisticsFigures>("figures");
  QTest::addColumn<bool>("recording");
  QTest::addColumn<QString>("note");  // its start; empty for none
  QTest::addColumn<bool>("shown");    // the figures are shown
  const auto trouble = [](THistoryFault fault) {
    TStatisticsFigures figures;
    figures.trouble = EHistoryError("disk I/O error", fault);
    return figures;
  };
  TStatisticsFigures empty;
  empty.empty = true;
  TStatisticsFigures games;
  games.games = 3;
  TStatisticsFigures readOnly = games;
  readOnly.readOnly = true;
  QTest::newRow("unreadable") << trouble(THistoryFault::Failed) << true
                              << QStringLiteral("История игр не прочитана: disk I/O error") << false;
  QTest::newRow("damaged") << trouble(THistoryFault::Damaged) << true << QStringLiteral("История игр не прочитана: ")
                           << false;
  QTest::newRow("busy") << trouble(THistoryFault::Locked) << true
                        << QStringLiteral("История игр занята другой программой") << false;
  QTest::newRow("not a Velnor history") << trouble(THistoryFault::NotOurs) << false << QStringLiteral("Файл ") << false;
  QTest::newRow("newer") << trouble(THistoryFault::Newer) << true
                         << QStringLiteral("История игр записана более новой версией Velnor") << false;
  QTest::newRow("empty while recording") << empty << true << QStringLiteral("История игр пока пуста") << false;
  QTest::newRow("not recording") << empty << false << QStringLiteral("История игр не ведётся") << false;
  QTest::newRow("read-only") << readOnly << true << QStringLiteral("Файл истории игр открыт только для чтения") << true;
  QTest::newRow("games") << games << false << QString() << true;
}

// Whatever the reading found, the note says that one thing, after the reading note has gone.
void StatisticsWindowTest::whatAReadingFoundIsSaidInOneNote() {
  QFETCH(TStatisticsFigures, figures);
  QFETCH(bool, recording);
  QFETCH(QString, note);
  QFETCH(bool, shown);
  figures.levels.resize(3);
  figures.points.resize(3);
  THeldReadings held(false);
  const TStatisticsReader::TRead read = held.Read();
  TStatisticsWindow window(File(), recording, nullptr, [read, figures](const TStatisticsQuery& query, std::stop_token stop) {
    read(query, stop);  // held until let go
    return figures;
  });
  window.show();
  QTRY_COMPARE(held.Started(), 1);
  QCOMPARE(Note(window), kReading);
  held.Release(1);
  QTRY_VERIFY(!window.property("reading").toBool());
  QVERIFY2(note.isEmpty() ? Note(window).isEmpty() : Note(window).startsWith(note), qPrintable(Note(window)));
  QCOMPARE(Child<QWidget>(window, "Summary")->isVisible(), shown);
  QCOMPARE(Child<QWidget>(window, "ScoreChart")->isVisible(), shown);
  QCOMPARE(Child<QPushButton>(window, "ExportCsv")->isEnabled(), figures.games > 0);
}

void StatisticsWindowTest::theFiguresAreShownWholeHoweverLateTheyCome_data() {
  QTest::addColumn<bool>("late");
  QTest::newRow("read within the opening") << false;
  QTest::newRow("read after the window is shown") << true;
}

// The window is as wide as its table of figures, whether they came before it was first
// laid out or only once it was on the screen, and lies on the screen: nothing is cut short
// behind a scroll bar, the vertical one when the screen is lower than the figures.
void StatisticsWindowTest::theFiguresAreShownWholeHoweverLateTheyCome() {
  QFETCH(bool, late);
  THeldReadings held(false);
  if (!late) held.Release(1);
  TStatisticsWindow window(File(), true, nullptr, held.Read());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (late) {
    QTRY_COMPARE(held.Started(), 1);
    QVERIFY(window.property("reading").toBool());
    held.Release(1);
  }
  QTRY_VERIFY(!window.property("reading").toBool());
  auto* summary = Child<QWidget>(window, "Summary");
  QVERIFY(summary->isVisible());
  auto* scroll = Child<QScrollArea>(window, "StatisticsScroll");
  QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
  QVERIFY2(summary->width() >= summary->minimumWidth(),
           qPrintable(QStringLiteral("%1 < %2").arg(summary->width()).arg(summary->minimumWidth())));
  QVERIFY(window.frameGeometry().right() <= window.screen()->availableGeometry().right());
  // Wholly on the screen, in height too: taller content scrolls, its scroll bar beside the table.
  QVERIFY2(window.screen()->availableGeometry().contains(window.frameGeometry()),
           qPrintable(QStringLiteral("%1 %2 %3x%4").arg(window.frameGeometry().x()).arg(window.frameGeometry().y())
                          .arg(window.frameGeometry().width()).arg(window.frameGeometry().height())));
}

// The English table: times in seconds and scores of six as the Russian one has them, each
// with its change; the level's name only in the row's header.
void StatisticsWindowTest::inEnglishTheTableSaysItsFiguresInEnglish() {
  QVERIFY(InstallTranslation(TLanguage::English));
  const auto russianAgain = qScopeGuard([] { InstallTranslation(TLanguage::Russian); });
  TStatisticsWindow window(File(), true);
  window.show();
  QTRY_VERIFY(!window.property("reading").toBool());
  auto* table = Child<QTableWidget>(window, "Summary");
  QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("Easy 8 s"));
  // Anna's and Boris's four games at the easy level: 30, 25, 20 and 15 s; 6, 5, 6 and 4 in place.
  QCOMPARE(table->item(0, 3)->text().section(QLatin1Char(','), 0, 0), QStringLiteral("20 s"));
  QCOMPARE(table->item(0, 4)->text(), QStringLiteral("22.5 s"));
  QCOMPARE(table->item(0, 5)->text(), QStringLiteral("5.3 of 6"));
}

// A screen reader reads a box's name: it says the value, and changes with each choice; the
// new figures follow the box that chose them, and Tab leaves the table.
void StatisticsWindowTest::byEarTheBoxesSayTheirValuesAndTheFiguresFollow() {
  TStatisticsWindow window(File(), true);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTRY_VERIFY(!window.property("reading").toBool());
  auto* name = Child<QComboBox>(window, "NameFilter");
  auto* period = Child<QComboBox>(window, "Period");
  QCOMPARE(name->accessibleName(), QStringLiteral("Игрок: Все игроки"));
  QCOMPARE(period->accessibleName(), QStringLiteral("Период: Всё время"));
  QCOMPARE(name->accessibleDescription(), QString());  // nothing chosen yet
  // The player box has the focus first, and a screen reader reads it by its label and value.
  QCOMPARE(window.focusWidget(), static_cast<QWidget*>(name));
  QCOMPARE(QAccessible::queryAccessibleInterface(name)->text(QAccessible::Name), QStringLiteral("Игрок: Все игроки"));
  QCOMPARE(QAccessible::queryAccessibleInterface(period)->text(QAccessible::Name), QStringLiteral("Период: Всё время"));
  name->setFocus();
  name->setCurrentIndex(1);
  QCOMPARE(name->accessibleName(), QStringLiteral("Игрок: Anna"));
  QTRY_VERIFY(!window.property("reading").toBool());
  QVERIFY2(name->accessibleDescription().startsWith(QStringLiteral("Игр: 3.")), qPrintable(name->accessibleDescription()));
  QCOMPARE(name->accessibleDescription(), Records(window));
  period->setCurrentIndex(2);
  QCOMPARE(period->accessibleName(), QStringLiteral("Период: Последние 7 дней"));
  QTRY_VERIFY(!window.property("reading").toBool());
  QCOMPARE(period->accessibleDescription(), Records(window));

  // Each chart is named by its title and described in words, by level: games, the moving
  // average's first and last value, and which way it went. Anna, the last 7 days: one game.
  auto* timeChart = Child<QWidget>(window, "TimeChart");
  QCOMPARE(timeChart->accessibleName(), QStringLiteral("Время расстановки"));
  QCOMPARE(timeChart->accessibleDescription(),
           QStringLiteral("Время расстановки, Легкий 8 с: игр: 1, скользящее среднее с 15 до 15 с, без перемен"));
  period->setCurrentIndex(0);  // all time: 30, 25 and 15 seconds
  QTRY_VERIFY(!window.property("reading").toBool());
  QCOMPARE(timeChart->accessibleDescription(),
           QStringLiteral("Время расстановки, Легкий 8 с: игр: 3, скользящее среднее с 30 до 23 с, лучше"));
  QCOMPARE(Child<QWidget>(window, "ScoreChart")->accessibleDescription(),
           QStringLiteral("Угадано из 6, Легкий 8 с: игр: 3, скользящее среднее с 6,0 до 5,0, хуже"));

  auto* table = Child<QTableWidget>(window, "Summary");
  QVERIFY(!table->tabKeyNavigation());
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Tab);
  QVERIFY(!table->hasFocus());
}

// Orca 43 says nothing of a change on the object it is on: after a choice the box is told
// as a new object taking the focus, named with its label and new value and described by
// what the window now shows; the keyboard focus stays on it, and the other box is not
// described. A reading that ends late is told twice: the value with the note that it
// reads, then the figures.
void StatisticsWindowTest::byEarAChoiceIsSaidAnewWithWhatItShows_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("choice");
  QTest::addColumn<bool>("late");
  QTest::addColumn<QString>("named");
  QTest::newRow("a player, read at once") << "NameFilter" << 2 << false << "Игрок: Boris";
  QTest::newRow("a player, read late") << "NameFilter" << 1 << true << "Игрок: Anna";
  QTest::newRow("a period, read at once") << "Period" << 1 << false << "Период: Последние 30 дней";
  QTest::newRow("a period, read late") << "Period" << 2 << true << "Период: Последние 7 дней";
}

void StatisticsWindowTest::byEarAChoiceIsSaidAnewWithWhatItShows() {
  QFETCH(QString, box);
  QFETCH(int, choice);
  QFETCH(bool, late);
  QFETCH(QString, named);
  // Qt tells a reader of anything only while one listens: under the accessibility bus.
  if (qEnvironmentVariableIsSet("VELNOR_ACCESSIBILITY_BUS")) QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
  if (!QAccessible::isActive()) QSKIP("accessibility is off: this part runs under the accessibility bus");
  THeldReadings held(false);
  // Never left held when a check fails, which would keep the pool from ending.
  auto releaseAll = qScopeGuard([&held] {
    held.Release(1);
    held.Release(2);
  });
  TStatisticsWindow window(File(), true, nullptr, late ? held.Read() : TStatisticsReader::TRead(ReadStatisticsFigures));
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  if (late) {
    QTRY_COMPARE(held.Started(), 1);
    held.Release(1);
  }
  QTRY_VERIFY(!window.property("reading").toBool());
  auto* chosen = Child<QComboBox>(window, box.toLatin1().constData());
  auto* other = Child<QComboBox>(window, box == QLatin1String("NameFilter") ? "Period" : "NameFilter");
  chosen->setFocus();
  QTRY_COMPARE(window.focusWidget(), static_cast<QWidget*>(chosen));

  toldFocus.clear();
  QAccessible::installUpdateHandler(&CollectFocus);
  auto restore = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
  const QAccessible::Id before = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(chosen));
  chosen->setCurrentIndex(choice);
  if (late) {
    QTRY_COMPARE(held.Started(), 2);
    QCOMPARE(toldFocus.size(), std::size_t{1});
    QCOMPARE(toldFocus[0].name, named);
    QCOMPARE(toldFocus[0].description, kReading);
    held.Release(2);
  }
  QTRY_VERIFY(!window.property("reading").toBool());
  QCOMPARE(toldFocus.size(), late ? std::size_t{2} : std::size_t{1});
  const TToldFocus& told = toldFocus.back();
  QCOMPARE(told.name, named);
  QVERIFY2(told.description.startsWith(QStringLiteral("Игр: ")), qPrintable(told.description));
  QCOMPARE(told.description, Records(window));
  QVERIFY(told.id != before);
  if (late) QVERIFY(told.id != toldFocus.front().id);
  QCOMPARE(window.focusWidget(), static_cast<QWidget*>(chosen));
  QCOMPARE(other->accessibleDescription(), QString());
}

// Read row by row, the table's first cell says the level before its games, so that the
// level is heard at the start of each row; what the cell shows is unchanged.
void StatisticsWindowTest::byEarEachRowOfTheTableSaysItsLevelFirst() {
  TStatisticsWindow window(File(), true);
  window.show();
  QTRY_VERIFY(!window.property("reading").toBool());
  auto* table = Child<QTableWidget>(window, "Summary");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
  QVERIFY(iface && iface->tableInterface());
  const QStringList levels{QStringLiteral("Легкий 8 с"), QStringLiteral("Средний 6 с"), QStringLiteral("Сложный 4 с")};
  const QStringList games{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("0")};
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(table->item(row, 0)->text(), games[row]);
    QAccessibleInterface* first = iface->tableInterface()->cellAt(row, 0);
    QVERIFY(first);
    QCOMPARE(first->text(QAccessible::Name), levels[row] + QStringLiteral(", ") + games[row]);
    QCOMPARE(iface->tableInterface()->cellAt(row, 1)->text(QAccessible::Name), table->item(row, 1)->text());
  }
}

// Saved, the CSV file's place is said in the note and after the button, which has the focus
// again (it had lost it while it could not be pressed).
void StatisticsWindowTest::theCsvExportSaysWhereItSavedAndKeepsTheFocus() {
  TStatisticsWindow window(File(), true);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTRY_VERIFY(!window.property("reading").toBool());
  auto* button = Child<QPushButton>(window, "ExportCsv");
  button->setFocus();
  const QString csv = home_.filePath(QStringLiteral("velnor-history.csv"));  // the name the dialog offers
  QSignalSpy exported(&window, &TStatisticsWindow::Exported);
  TModalScript script({[&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    dialog->selectFile(csv);
    QMetaObject::invokeMethod(dialog, "accept");
  }});
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(script.Answered(), 1);
  QTRY_COMPARE(exported.count(), 1);
  QCOMPARE(exported.at(0).at(0).toString(), QString());
  QVERIFY2(QFile::exists(csv), qPrintable(Note(window)));
  const QString told = QStringLiteral("История игр сохранена в %1").arg(QDir::toNativeSeparators(csv));
  QCOMPARE(Note(window), told);
  QCOMPARE(button->accessibleDescription(), told);
  QTRY_COMPARE(window.focusWidget(), static_cast<QWidget*>(button));
}

QTEST_MAIN(StatisticsWindowTest)
#include "StatisticsWindowTest.moc"
