// The game history in the window: the switch in Настройки, games reaching the statistics
// window's charts, its empty and long histories, its CSV export, and a failure shown once.
#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "WindowTesting.h"
#include "tests/support/FixedClock.h"
#include "results/HistoryStore.h"

using namespace velnor;
using namespace velnor::test;

class HistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void switchedOffWritesNothingButRecordTxt();
  void onFromTheFirstGameAndOffAtOnce();
  void aPlayedGameAppearsInTheCharts();
  void anEmptyHistorySaysHowToSwitchItOn();
  void aLongHistoryIsDrawnInFewPointsAndFiltersAndExports();
  void aHistoryThatCannotBeWrittenIsSaidOnceAfterTheGame();
  void aRelativeDataHomeIsIgnored();

 private:
  // Where the game keeps its history: $XDG_DATA_HOME/velnor.
  QString DataFolder() const { return home_.path() + "/data/velnor"; }
  QTemporaryDir home_;
};

namespace {

// Plays one game to its Check: all six in place (a name is typed when asked) or none.
// The steps answer the score box, the name entry and whatever follows.
void PlayAndCheck(TWindows& w, bool perfect, const QString& name, std::vector<TModalScript::Step> more,
                  int expectedModals) {
  w.frmMain.Button2Click();
  w.FinishMemorising();
  w.frmMain.Timer2Timer();
  for (int k = 0; k < kPairs; ++k) {
    const int left = w.frmMain.Board().Figure(StripId::pn1, k).Left + (perfect ? 0 : 28);
    w.frmMain.Board().SetLeft(StripId::pn2, k, left);
  }
  std::vector<TModalScript::Step> steps{TModalScript::PressOk(nullptr)};
  if (perfect) {
    steps.push_back([&](QWidget*) {
      auto* edName = Child<QLineEdit>(w.InNM, "edName");
      edName->setText(name);
      QTest::mouseClick(Child<QPushButton>(w.InNM, "Button1"), Qt::LeftButton);
    });
  }
  for (auto& step : more) steps.push_back(step);
  TModalScript script(std::move(steps));
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  // A history message comes after the handler, once the event loop runs again.
  QTest::qWait(50);
  QTRY_COMPARE(script.Answered(), expectedModals);
  QCOMPARE(script.Unexpected(), 0);
}

// Opens Игра → Статистика and hands its window to check while it is open.
void WithStatistics(TWindows& w, const std::function<void(QDialog*)>& check) {
  bool seen = false;
  TModalScript script({[&](QWidget* modal) {
    auto* window = qobject_cast<QDialog*>(modal);
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("Statistics"));
    QVERIFY(OpensOverMainWindow(window));
    seen = true;
    check(window);
    window->reject();
  }});
  Child<QAction>(w.frmMain, "StatisticsItem")->trigger();
  QVERIFY(seen);
  QCOMPARE(script.Unexpected(), 0);
}

QLineSeries* Series(QDialog* window, const char* chart, int level) {
  auto* view = window->findChild<QChartView*>(QStringLiteral("%1Chart").arg(QLatin1String(chart)));
  if (!view) return nullptr;
  const QString name = QStringLiteral("%1%2").arg(QLatin1String(chart)).arg(level);
  for (QAbstractSeries* series : view->chart()->series()) {
    if (series->objectName() == name) return qobject_cast<QLineSeries*>(series);
  }
  qWarning("no series %s", qPrintable(name));
  return nullptr;
}

}  // namespace

void HistoryTest::initTestCase() {
  // Settings and data in a scratch home: test mode puts them under ~/.qttest.
  QVERIFY(home_.isValid());
  qputenv("HOME", home_.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QCoreApplication::setApplicationName(QStringLiteral("velnor"));
  QVERIFY(DataFolder().startsWith(home_.path()));
}

void HistoryTest::init() {
  QSettings().clear();
  QSettings().sync();
  QDir(DataFolder()).removeRecursively();
}

void HistoryTest::switchedOffWritesNothingButRecordTxt() {
  {
    TWindows w;
    QVERIFY(Child<QAction>(w.frmMain, "HistoryItem")->isChecked());
    Child<QAction>(w.frmMain, "HistoryItem")->trigger();
    QVERIFY(!Child<QAction>(w.frmMain, "HistoryItem")->isChecked());
  }
  QVERIFY(!QSettings().value(QStringLiteral("history/enabled")).toBool());
  TWindows w;  // the next run remembers the switch
  w.WriteRecord("Old 12\r\n");
  QVERIFY(!Child<QAction>(w.frmMain, "HistoryItem")->isChecked());
  PlayAndCheck(w, true, QStringLiteral("Вера"), {}, 2);
  PlayAndCheck(w, false, QString(), {}, 1);
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n") + QStringLiteral("Вера 2\r\n").toUtf8());
  QVERIFY(!QFileInfo::exists(DataFolder()));
  QVERIFY(!QFileInfo::exists(QFileInfo(DataFolder()).path()));
}

void HistoryTest::onFromTheFirstGameAndOffAtOnce() {
  TWindows w;
  QVERIFY(Child<QAction>(w.frmMain, "HistoryItem")->isChecked());
  QVERIFY(!QFileInfo::exists(DataFolder()));  // nothing is made before the first game is checked
  w.WriteRecord("Old 12\r\n");
  Child<QAction>(w.frmMain, "N6")->trigger();  // Medium: the pattern for 6 s
  PlayAndCheck(w, true, QStringLiteral("Вера"), {}, 2);
  PlayAndCheck(w, false, QString(), {}, 1);
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n") + QStringLiteral("Вера 2\r\n").toUtf8());
  QVERIFY(QFileInfo::exists(DataFolder() + "/history.sqlite"));
  TFixedClock clock;
  THistoryStore store((DataFolder() + "/history.sqlite").toStdString(), clock);
  QCOMPARE(store.Entries(std::nullopt).size(), std::size_t(2));

  // Turned off, the very next game is not kept; turned on again, the one after is.
  Child<QAction>(w.frmMain, "HistoryItem")->trigger();
  PlayAndCheck(w, false, QString(), {}, 1);
  QCOMPARE(store.Entries(std::nullopt).size(), std::size_t(2));
  Child<QAction>(w.frmMain, "HistoryItem")->trigger();
  PlayAndCheck(w, false, QString(), {}, 1);
  QCOMPARE(store.Entries(std::nullopt).size(), std::size_t(3));
}

void HistoryTest::aPlayedGameAppearsInTheCharts() {
  TWindows w;
  Child<QAction>(w.frmMain, "N6")->trigger();  // Medium: the pattern for 6 s
  PlayAndCheck(w, true, QStringLiteral("Вера"), {}, 2);
  PlayAndCheck(w, false, QString(), {}, 1);

  WithStatistics(w, [](QDialog* window) {
    QVERIFY(!Child<QLabel>(*window, "EmptyNote")->isVisible());
    QVERIFY(Child<QChartView>(*window, "ScoreChart")->isVisible());
    QLineSeries* score6 = Series(window, "Score", 6);
    QLineSeries* time6 = Series(window, "Time", 6);
    QVERIFY(score6 && time6);
    QCOMPARE(score6->count(), 2);
    QCOMPARE(score6->at(0).y(), 6.0);
    QCOMPARE(score6->at(1).y(), 0.0);
    QCOMPARE(time6->at(0).y(), 2.0);
    QCOMPARE(Series(window, "Score", 8)->count(), 0);
    QCOMPARE(Series(window, "Score", 4)->count(), 0);
    const QString summary = Child<QLabel>(*window, "Summary")->text();
    QVERIFY2(summary.contains(QStringLiteral("Игр: 2")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("6 с: 2 с")), qPrintable(summary));
    auto* names = Child<QComboBox>(*window, "NameFilter");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(1), QStringLiteral("Вера"));
  });
}

void HistoryTest::anEmptyHistorySaysHowToSwitchItOn() {
  TWindows w;
  WithStatistics(w, [](QDialog* window) {
    auto* note = Child<QLabel>(*window, "EmptyNote");
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(QStringLiteral("Вести историю игр")));
    QVERIFY(!Child<QChartView>(*window, "ScoreChart")->isVisible());
    QVERIFY(!Child<QPushButton>(*window, "ExportCsv")->isEnabled());
    QCOMPARE(Child<QComboBox>(*window, "NameFilter")->count(), 1);
  });
  QVERIFY(!QFileInfo::exists(DataFolder()));
}

void HistoryTest::aLongHistoryIsDrawnInFewPointsAndFiltersAndExports() {
  constexpr int kGames = 100000;
  {
    TFixedClock clock;
    THistoryStore store((DataFolder() + "/history.sqlite").toStdString(), clock);
    std::vector<THistoryGame> games;
    const char* names[] = {"Anna", "Boris", "Вера"};
    for (int i = 0; i < kGames; ++i) {
      const auto at = TFixedClock::kStart + std::chrono::minutes(i);
      games.push_back({FormatUtc(at), 8 - 2 * (i % 3), i % 7, 10 + i % 50, std::string(names[i % 3])});
    }
    store.AddAll(games);
  }
  TWindows w;
  const QString csv = home_.filePath(QStringLiteral("export.csv"));
  WithStatistics(w, [&](QDialog* window) {
    QVERIFY(Child<QLabel>(*window, "Summary")->text().contains(QStringLiteral("Игр: 100000")));
    for (const char* chart : {"Score", "Time"}) {
      for (const int level : {8, 6, 4}) {
        QLineSeries* series = Series(window, chart, level);
        QVERIFY(series);
        QVERIFY2(series->count() > 100 && series->count() <= 1000, qPrintable(QString::number(series->count())));
      }
    }
    // Вера plays only level 4 (every third game from the third).
    auto* names = Child<QComboBox>(*window, "NameFilter");
    QCOMPARE(names->itemText(3), QStringLiteral("Вера"));
    names->setCurrentIndex(3);
    QVERIFY(Child<QLabel>(*window, "Summary")->text().contains(QStringLiteral("Игр: 33333")));
    QCOMPARE(Series(window, "Score", 8)->count(), 0);
    QVERIFY(Series(window, "Score", 4)->count() > 0);

    QString error;
    QVERIFY(QMetaObject::invokeMethod(window, "ExportTo", Q_RETURN_ARG(QString, error), Q_ARG(QString, csv)));
    QCOMPARE(error, QString());
  });
  QFile file(csv);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(bytes.count("\r\n"), 33333 + 1);
  QVERIFY(bytes.startsWith("played_at,level,score,seconds,name\r\n2026-12-15T08:02:00Z,4,2,12,"));
}

void HistoryTest::aHistoryThatCannotBeWrittenIsSaidOnceAfterTheGame() {
  // The data folder taken by a file: no history can be made there.
  QDir().mkpath(QFileInfo(DataFolder()).path());
  {
    QFile blocker(DataFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  TWindows w;
  w.WriteRecord("Old 12\r\n");
  TModalScript::Box message;
  PlayAndCheck(w, true, QStringLiteral("Вера"), {TModalScript::PressOk(&message)}, 3);
  QVERIFY2(message.text.startsWith(QStringLiteral("Историю игр не удалось записать: ")), qPrintable(message.text));
  QCOMPARE(message.icon, int(QMessageBox::NoIcon));
  PlayAndCheck(w, true, QStringLiteral("Вера"), {}, 2);  // said once only
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n") + QStringLiteral("Вера 2\r\nВера 2\r\n").toUtf8());
  QFile::remove(DataFolder());
}

// XDG_DATA_HOME=relative-data is no folder by the base directory rules: the history goes
// to the home folder's, never into the folder the game was started from, and the
// statistics window reads it there.
void HistoryTest::aRelativeDataHomeIsIgnored() {
  QSettings().setValue(QStringLiteral("history/enabled"), true);
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "relative-data");
  {
    TWindows w;  // in a working folder of its own
    PlayAndCheck(w, false, QString(), {}, 1);
    WithStatistics(w, [](QDialog* window) {
      QVERIFY2(Child<QLabel>(*window, "Summary")->text().contains(QStringLiteral("Игр: 1")),
               qPrintable(Child<QLabel>(*window, "Summary")->text()));
    });
    QVERIFY(!QFileInfo::exists(QStringLiteral("relative-data")));
  }
  qputenv("XDG_DATA_HOME", dataHome);
  QVERIFY(QFileInfo::exists(home_.filePath(QStringLiteral(".local/share/velnor/history.sqlite"))));
}

namespace {

// The charts' large fills run on Qt's image thread pool. The application joins the pool's
// threads as it goes, but each thread frees its own thread data a moment after it is joined,
// and a process that ended within that moment showed the data to LeakSanitizer as lost. This
// object goes after the application and before the leak check: it waits, for a bounded time,
// until the test is the process's only thread again.
struct TQtThreadsGone {
  ~TQtThreadsGone() {
    namespace fs = std::filesystem;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code error;
    while (std::distance(fs::directory_iterator("/proc/self/task", error), fs::directory_iterator()) > 1 && !error &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
} qtThreadsGone;

}  // namespace

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
