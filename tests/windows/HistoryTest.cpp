// The game history in the window: on from the first game, the switch in Настройки, the statistics
// window's table, charts, filters and look, its empty and long histories, its CSV export, and a failure shown once.
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>

#include <algorithm>
#include <sstream>

#include <QRegularExpression>

#include "WindowTesting.h"
#include "tests/support/FixedClock.h"
#include "game/Staircase.h"
#include "results/HistoryCsv.h"
#include "results/HistoryStore.h"
#include "windows/history/HistorySwitch.h"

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
  void aHistoryThatCannotBeReadIsSaidInOneTrueNote_data();
  void aHistoryThatCannotBeReadIsSaidInOneTrueNote();
  void aLockedHistoryIsSaidToBeBusy();
  void aLongNameDoesNotWidenTheWindow();
  void aPastedNameIsOneNameInEveryStore_data();
  void aPastedNameIsOneNameInEveryStore();
  void aLongHistoryIsDrawnInFewPointsAndFiltersAndExports();
  void aHistoryThatCannotBeWrittenIsSaidOnceAfterTheGame();
  void aHistoryThatCannotBeWrittenIsNotCalledEmpty();
  void theTableByLevelAndTheChartsSayWhatTheGamesWere();
  void thePeriodFollowsTheDaysAndTheExportFollowsBothFilters();
  void aPlayersTrainingShowsItsThresholdAndBestTimesInTenths();
  void aDarkPaletteGivesDarkCharts();
  void noAxisLabelIsCutShort_data();
  void noAxisLabelIsCutShort();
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
  // A history message comes after the handler, once the event loop runs again: what the
  // recorder reports of the game is posted before it counts the game as written (or given up).
  QVERIFY(THistorySwitch::LastGamesWritten(std::chrono::seconds(30)));
  QCoreApplication::sendPostedEvents();
  QTRY_COMPARE(script.Answered(), expectedModals);
  QCOMPARE(script.Unexpected(), 0);
}

// The games in a history file, none while it is not there (or not yet readable): the
// recorder writes on a thread of its own, which a busy machine can hold up for longer
// than the statistics window waits for it.
std::size_t KeptGames(const QString& file) {
  if (!QFileInfo::exists(file)) return 0;
  try {
    TFixedClock clock;
    return THistoryStore(file.toStdString(), clock).Entries(std::nullopt).size();
  } catch (const std::exception&) {
    return 0;
  }
}

// The statistics window reads the history off its thread: waits until what it read is shown.
void WaitForFigures(QDialog* window) { QTRY_VERIFY_WITH_TIMEOUT(!window->property("reading").toBool(), 30000); }

// Chooses an item of the window's filter (NameFilter or Period) and waits for its figures.
void Choose(QDialog* window, const char* filter, int index) {
  Child<QComboBox>(*window, filter)->setCurrentIndex(index);
  WaitForFigures(window);
}

// Writes the games the window's filters choose as CSV to file, waiting for the export to
// end; error gets "" or why it failed.
void Export(QDialog* window, const QString& file, QString& error) {
  QSignalSpy exported(window, SIGNAL(Exported(QString)));
  QVERIFY(QMetaObject::invokeMethod(window, "ExportTo", Q_ARG(QString, file)));
  QTRY_COMPARE_WITH_TIMEOUT(exported.count(), 1, 30000);
  error = exported.at(0).at(0).toString();
}

// Opens Игра → Статистика and hands its window to check once its figures are shown.
void WithStatistics(TWindows& w, const std::function<void(QDialog*)>& check) {
  bool seen = false;
  TModalScript script({[&](QWidget* modal) {
    auto* window = qobject_cast<QDialog*>(modal);
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("Statistics"));
    QVERIFY(OpensOverMainWindow(window));
    seen = true;
    WaitForFigures(window);
    check(window);
    window->reject();
  }});
  Child<QAction>(w.frmMain, "StatisticsItem")->trigger();
  QVERIFY(seen);
  QCOMPARE(script.Unexpected(), 0);
}

QString Records(QDialog* window) { return Child<QLabel>(*window, "Records")->text(); }

// The texts of a row of the table by level.
QStringList Cells(QTableWidget* table, int row) {
  QStringList cells;
  for (int column = 0; column < table->columnCount(); ++column) cells << table->item(row, column)->text();
  return cells;
}

// Keeps the games in the test's history file, as the game would have.
void WriteHistory(const QString& file, const std::vector<THistoryGame>& games) {
  TFixedClock clock;
  THistoryStore(file.toStdString(), clock).AddAll(games);
}

// Seconds since 1970 as the history writes them.
std::string Utc(qint64 at) { return FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{at}}); }

// Opens the statistics window, lets it lay its charts out, and hands each to check.
void WithCharts(TWindows& w, const std::function<void(QChartView*)>& check) {
  WithStatistics(w, [&](QDialog* window) {
    // The charts' layouts are posted requests: laid out now, not after a while.
    QCoreApplication::sendPostedEvents();
    for (const char* name : {"ScoreChart", "TimeChart"}) check(Child<QChartView>(*window, name));
  });
}

// A chart's series: the points of a level, or with "Average" their moving average.
QLineSeries* Series(QDialog* window, const char* chart, int level, const char* suffix = "") {
  auto* view = window->findChild<QChartView*>(QStringLiteral("%1Chart").arg(QLatin1String(chart)));
  if (!view) return nullptr;
  const QString name = QStringLiteral("%1%2%3").arg(QLatin1String(chart)).arg(level).arg(QLatin1String(suffix));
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
  QTRY_COMPARE_WITH_TIMEOUT(KeptGames(DataFolder() + "/history.sqlite"), std::size_t(2), 30000);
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
  QTRY_COMPARE_WITH_TIMEOUT(KeptGames(DataFolder() + "/history.sqlite"), std::size_t(3), 30000);
  QCOMPARE(store.Entries(std::nullopt).size(), std::size_t(3));
}

void HistoryTest::aPlayedGameAppearsInTheCharts() {
  TWindows w;
  Child<QAction>(w.frmMain, "N6")->trigger();  // Medium: the pattern for 6 s
  PlayAndCheck(w, true, QStringLiteral("Вера"), {}, 2);
  PlayAndCheck(w, false, QString(), {}, 1);
  QTRY_COMPARE_WITH_TIMEOUT(KeptGames(DataFolder() + "/history.sqlite"), std::size_t(2), 30000);

  WithStatistics(w, [](QDialog* window) {
    QVERIFY(!Child<QLabel>(*window, "EmptyNote")->isVisible());
    QVERIFY(Child<QChartView>(*window, "ScoreChart")->isVisible());
    QLineSeries* score6 = Series(window, "Score", 6);
    QLineSeries* time6 = Series(window, "Time", 6);
    QVERIFY(score6 && time6);
    QCOMPARE(score6->count(), 2);
    QCOMPARE(score6->at(0), QPointF(1, 6));  // game 1 at its level, all six in place
    QCOMPARE(score6->at(1), QPointF(2, 0));
    QCOMPARE(time6->at(0).y(), 2.0);
    QCOMPARE(Series(window, "Score", 8)->count(), 0);
    QCOMPARE(Series(window, "Score", 4)->count(), 0);
    auto* summary = Child<QTableWidget>(*window, "Summary");
    QCOMPARE(summary->verticalHeaderItem(1)->text(), QStringLiteral("Средний 6 с"));
    QCOMPARE(Cells(summary, 1).mid(0, 3), (QStringList{"2", "1", "50 %"}));
    // The best time is the perfect game's arranging time as measured, in tenths of a
    // second; the test's ticks come faster than the seconds they count.
    static const QRegularExpression best(QStringLiteral("^\\d+(,\\d)? с, "));
    QVERIFY2(best.match(Cells(summary, 1)[3]).hasMatch(), qPrintable(Cells(summary, 1)[3]));
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 2.")), qPrintable(Records(window)));
    auto* names = Child<QComboBox>(*window, "NameFilter");
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(1), QStringLiteral("Вера"));
  });
}

void HistoryTest::anEmptyHistorySaysHowToSwitchItOn() {
  // Kept or not kept: the empty window says which, and only that.
  for (const bool recording : {true, false}) {
    QSettings().setValue(QStringLiteral("history/enabled"), recording);
    TWindows w;
    WithStatistics(w, [&](QDialog* window) {
      auto* note = Child<QLabel>(*window, "EmptyNote");
      QVERIFY(note->isVisible());
      QCOMPARE(note->text().contains(QStringLiteral("Вести историю игр")), !recording);
      QCOMPARE(note->text().contains(QStringLiteral("пока пуста")), recording);
      QVERIFY(!Child<QWidget>(*window, "Summary")->isVisible());
      QVERIFY(!Child<QChartView>(*window, "ScoreChart")->isVisible());
      QVERIFY(!Child<QPushButton>(*window, "ExportCsv")->isEnabled());
      QCOMPARE(Child<QComboBox>(*window, "NameFilter")->count(), 1);
    });
  }
  QVERIFY(!QFileInfo::exists(DataFolder()));
}

void HistoryTest::aHistoryThatCannotBeReadIsSaidInOneTrueNote_data() {
  // Spoils the history file; nothing is made when the history is missing.
  using TSpoil = std::function<void(const QString& file)>;
  QTest::addColumn<TSpoil>("spoil");
  QTest::addColumn<QString>("note");  // the start of the one note shown
  const auto database = [](const std::string& sql) {
    return TSpoil([sql](const QString& file) {
      sqlite3* db = nullptr;
      QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
      QCOMPARE(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    });
  };
  QTest::newRow("not a database") << TSpoil([](const QString& file) {
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(5000, 'z'));
  }) << QStringLiteral("История игр не прочитана: ");
  QTest::newRow("another program's database")
      << database("CREATE TABLE notes (t); INSERT INTO notes VALUES ('keep');") << QStringLiteral("Файл ");
  QTest::newRow("another program's database at version 7")
      << database("CREATE TABLE games (x); PRAGMA user_version = 7;") << QStringLiteral("Файл ");
  QTest::newRow("a newer version's history")
      << database("CREATE TABLE games (x); PRAGMA user_version = 9; PRAGMA application_id = " +
                  std::to_string(THistoryStore::kApplicationId))
      << QStringLiteral("История игр записана более новой версией Velnor");
}

// A history that cannot be read: one note says why, and nothing says it is empty or
// shows figures beside it. Whether games are kept changes nothing of that.
void HistoryTest::aHistoryThatCannotBeReadIsSaidInOneTrueNote() {
  using TSpoil = std::function<void(const QString& file)>;
  QFETCH(TSpoil, spoil);
  QFETCH(QString, note);
  QVERIFY(QDir().mkpath(DataFolder()));
  spoil(DataFolder() + "/history.sqlite");
  TWindows w;
  WithStatistics(w, [&](QDialog* window) {
    auto* shown = Child<QLabel>(*window, "EmptyNote");
    QVERIFY(shown->isVisible());
    QVERIFY2(shown->text().startsWith(note), qPrintable(shown->text()));
    QVERIFY2(!shown->text().contains(QStringLiteral("пуст")), qPrintable(shown->text()));
    QVERIFY(!Child<QWidget>(*window, "Summary")->isVisible());
    QVERIFY(!Child<QChartView>(*window, "ScoreChart")->isVisible());
  });
  if (note == QStringLiteral("Файл ")) QVERIFY(!QFileInfo::exists(DataFolder() + "/history.sqlite-wal"));
}

// Another program holds the file's lock for as long as the window looks: it says so.
void HistoryTest::aLockedHistoryIsSaidToBeBusy() {
  {
    TFixedClock clock;
    THistoryStore((DataFolder() + "/history.sqlite").toStdString(), clock).Add({8, 6, 20, std::string("Vera")});
  }
  sqlite3* rival = nullptr;
  QCOMPARE(sqlite3_open(QFile::encodeName(DataFolder() + "/history.sqlite").constData(), &rival), SQLITE_OK);
  QCOMPARE(sqlite3_exec(rival, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    TWindows w;
    WithStatistics(w, [&](QDialog* window) {
      const QString note = Child<QLabel>(*window, "EmptyNote")->text();
      QVERIFY2(note.startsWith(QStringLiteral("История игр занята другой программой")), qPrintable(note));
      QVERIFY(!Child<QWidget>(*window, "Summary")->isVisible());
    });
  }
  sqlite3_exec(rival, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(rival);
}

// A name of 255 characters, Cyrillic ones the widest, is elided in the player list, whole
// in its tooltip, and makes the window no wider than a short name does.
void HistoryTest::aLongNameDoesNotWidenTheWindow() {
  const auto widthWith = [&](const std::string& name) {
    QDir(DataFolder()).removeRecursively();
    {
      TFixedClock clock;
      THistoryStore((DataFolder() + "/history.sqlite").toStdString(), clock).Add({8, 6, 20, name});
    }
    TWindows w;
    int width = 0;
    WithStatistics(w, [&](QDialog* window) {
      auto* names = Child<QComboBox>(*window, "NameFilter");
      QCOMPARE(names->count(), 2);
      QCOMPARE(names->itemData(1, Qt::ToolTipRole).toString(), QString::fromStdString(name));
      QVERIFY(names->itemText(1).size() <= 60);
      width = window->width();
    });
    return width;
  };
  const int shortName = widthWith("Вера");
  QString longName;
  for (int i = 0; i < 255; ++i) longName += QChar(u'Ж');
  const int longCyrillic = widthWith(longName.toStdString());
  const int longLatin = widthWith(std::string(255, 'W'));
  QVERIFY(shortName > 0);
  QCOMPARE(longCyrillic, shortName);
  QCOMPARE(longLatin, shortName);
}

void HistoryTest::aPastedNameIsOneNameInEveryStore_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  QString grinning;
  for (int i = 0; i < 255; ++i) grinning += QString::fromUcs4(U"\U0001F600", 1);
  QTest::newRow("CR, LF and NUL") << QStringLiteral("Анна\r\nПетровна") + QChar(0) + QStringLiteral("x\ry")
                                  << QStringLiteral("Анна  Петровна x y");
  QTest::newRow("255 characters beyond the first plane") << grinning << grinning;
  QTest::newRow("300 of them") << grinning + grinning.left(90) << grinning;
}

// Record.txt turned CR and LF into spaces while the history kept them (one player under
// two names); a NUL went raw into all three; the field's 255 UTF-16 units left half an
// emoji, written as a replacement character. One rule now, where the name enters.
void HistoryTest::aPastedNameIsOneNameInEveryStore() {
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  QByteArray record;
  {
    TWindows w;
    w.WriteRecord("");
    PlayAndCheck(w, true, typed, {}, 2);
    record = w.ReadRecord();
  }
  const QByteArray name = kept.toUtf8();
  QVERIFY2(record.startsWith(name + ' ') && record.endsWith("\r\n") && record.count('\n') == 1, record.constData());
  QVERIFY(!record.contains("\xEF\xBF\xBD"));  // no half of a character made a replacement one
  TFixedClock clock;
  THistoryStore store((DataFolder() + "/history.sqlite").toStdString(), clock);
  std::vector<std::optional<std::string>> names;
  store.ForEach(std::nullopt, [&](const THistoryGame& game) { names.push_back(game.name); });
  QCOMPARE(names, std::vector<std::optional<std::string>>{name.toStdString()});
  std::ostringstream csv;
  WriteHistoryCsv(store, std::nullopt, csv);
  const std::string lines = csv.str();
  // The game's line: its name field (and the player it counts for) the same name.
  QVERIFY2(lines.find("," + name.toStdString() + "," + name.toStdString() + ",") != std::string::npos, lines.c_str());
  QCOMPARE(std::count(lines.begin(), lines.end(), '\n'), 2);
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
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 100000.")), qPrintable(Records(window)));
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
    Choose(window, "NameFilter", 3);
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 33333.")), qPrintable(Records(window)));
    QCOMPARE(Series(window, "Score", 8)->count(), 0);
    QVERIFY(Series(window, "Score", 4)->count() > 0);

    QString error = QStringLiteral("not ended");
    Export(window, csv, error);
    QCOMPARE(error, QString());
  });
  QFile file(csv);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QCOMPARE(bytes.count("\r\n"), 33333 + 1);
  QVERIFY(bytes.startsWith("played_at,level,score,seconds,name,player,mode,shown_ms,time_ms,longer_showing\r\n"
                           "2026-12-15T08:02:00Z,4,2,12,"));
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

// Level 8: three games on 1 and 2 December 2026. Level 6: games 1 to 22, two a day from
// 4 December, game i taking 40 - i seconds, perfect when i is a multiple of 3 and from 15
// to 21 in a row. The figures below are worked out by hand, as in the core's own test.
// Статистика said "пока пуста: каждая проверенная игра появится здесь" of a history that
// could not be written at all (a full disk, a file-size limit): it says that it cannot be, and why.
void HistoryTest::aHistoryThatCannotBeWrittenIsNotCalledEmpty() {
  rlimit before {};
  QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
  TWindows w;
  TModalScript::Box message;
  {
    // No byte may be written: the history's file is made, empty, and nothing goes into it.
    rlimit none = before;
    none.rlim_cur = 0;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
    const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &before); });
    PlayAndCheck(w, false, QString(), {TModalScript::PressOk(&message)}, 2);
  }
  QVERIFY2(message.text.startsWith(QStringLiteral("Историю игр не удалось записать: ")), qPrintable(message.text));
  const QString why = message.text.section(QStringLiteral(": "), 1).section(QStringLiteral(". Игра"), 0, 0);
  WithStatistics(w, [&](QDialog* window) {
    QCOMPARE(Child<QLabel>(*window, "EmptyNote")->text(),
             QStringLiteral("Историю игр не удаётся записать: %1. Проверенные игры в неё не попадают.").arg(why));
  });
}

void HistoryTest::theTableByLevelAndTheChartsSayWhatTheGamesWere() {
  constexpr qint64 kDay0 = 1796083200;  // 2026-12-01T00:00:00Z
  const auto at = [](int day, int hour) { return Utc(kDay0 + day * 86400 + hour * 3600); };
  std::vector<THistoryGame> games{{at(0, 10), 8, 6, 30, "Anna"}, {at(0, 11), 8, 5, 25, std::nullopt},
                                  {at(1, 10), 8, 6, 28, "Anna"}};
  for (int i = 1; i <= 22; ++i) {
    const bool perfect = i % 3 == 0 || (i >= 15 && i <= 21);
    games.push_back({at(3 + (i - 1) / 2, 10 + (i - 1) % 2), 6, perfect ? 6 : 4, 40 - i, std::string("Boris")});
  }
  WriteHistory(DataFolder() + "/history.sqlite", games);
  TWindows w;
  WithStatistics(w, [](QDialog* window) {
    auto* summary = Child<QTableWidget>(*window, "Summary");
    QCOMPARE(summary->rowCount(), 3);
    QCOMPARE(summary->verticalHeaderItem(0)->text(), QStringLiteral("Легкий 8 с"));
    QCOMPARE(summary->verticalHeaderItem(2)->text(), QStringLiteral("Сложный 4 с"));
    QCOMPARE(Cells(summary, 0), (QStringList{"3", "2", "67 %", "28 с, 02.12.2026", "27,7 с", "5,7 из 6"}));
    QCOMPARE(Cells(summary, 1), (QStringList{"22", "11", "50 %", "19 с, 14.12.2026", "22,5 с (лучше на 10 с)",
                                             "5,4 из 6 (лучше на 0,6)"}));
    QCOMPARE(Cells(summary, 2), (QStringList{"0", "0", "—", "—", "—", "—"}));
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 25. Самая длинная серия 6 из 6 подряд: 7. ")),
             qPrintable(Records(window)));
    // No training games: neither their line nor their chart.
    QVERIFY(!Child<QLabel>(*window, "Training")->isVisible());
    QVERIFY(!window->findChild<QChartView*>(QStringLiteral("ShowingChart"))->isVisible());

    // The points by game number, and their moving average of ten.
    QLineSeries* time6 = Series(window, "Time", 6);
    QLineSeries* average = Series(window, "Time", 6, "Average");
    QVERIFY(time6 && average);
    QCOMPARE(time6->count(), 22);
    QCOMPARE(time6->at(0), QPointF(1, 39));
    QCOMPARE(time6->at(21), QPointF(22, 18));
    QCOMPARE(average->count(), 22);
    QCOMPARE(average->at(1), QPointF(2, 38.5));
    QCOMPARE(average->at(9), QPointF(10, 34.5));
    QVERIFY(qAbs(average->at(21).y() - 22.5) < 1e-9);
    QVERIFY(qAbs(Series(window, "Score", 6, "Average")->at(21).y() - 5.4) < 1e-9);

    // A point's tip: its level, its number, its date with four digits of year.
    emit time6->hovered(QPointF(21.2, 19), true);
    QCOMPARE(Child<QChartView>(*window, "TimeChart")->toolTip(), QStringLiteral("Средний 6 с, игра 21, 14.12.2026\n19 с"));

    // One player's games only.
    Choose(window, "NameFilter", 1);  // Anna
    QCOMPARE(Cells(summary, 0), (QStringList{"2", "2", "100 %", "28 с, 02.12.2026", "29 с", "6 из 6"}));
    QCOMPARE(Cells(summary, 1)[0], QStringLiteral("0"));
    QCOMPARE(Series(window, "Score", 8)->at(1), QPointF(2, 6));
  });
}

void HistoryTest::thePeriodFollowsTheDaysAndTheExportFollowsBothFilters() {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const qint64 day = 86400;
  WriteHistory(DataFolder() + "/history.sqlite", {{Utc(now - 40 * day), 8, 6, 30, "Anna"},
                                                  {Utc(now - 10 * day), 8, 5, 25, "Anna"},
                                                  {Utc(now - 2 * day), 8, 6, 20, "Boris"},
                                                  {Utc(now - 60), 8, 4, 15, "Anna"}});
  TWindows w;
  const QString csv = home_.filePath(QStringLiteral("week.csv"));
  WithStatistics(w, [&](QDialog* window) {
    auto* period = Child<QComboBox>(*window, "Period");
    QCOMPARE(period->count(), 3);
    QVERIFY(Records(window).startsWith(QStringLiteral("Игр: 4.")));
    Choose(window, "Period", 1);  // the last 30 days
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 3.")), qPrintable(Records(window)));
    Choose(window, "Period", 2);  // the last 7 days
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 2.")), qPrintable(Records(window)));
    // The games keep their numbers in a period.
    QLineSeries* score8 = Series(window, "Score", 8);
    QCOMPARE(score8->count(), 2);
    QCOMPARE(score8->at(0), QPointF(3, 6));
    QCOMPARE(score8->at(1), QPointF(4, 4));
    Choose(window, "NameFilter", 1);  // Anna
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 1.")), qPrintable(Records(window)));
    QString error = QStringLiteral("not ended");
    Export(window, csv, error);
    QCOMPARE(error, QString());
  });
  QFile file(csv);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray("played_at,level,score,seconds,name,player,mode,shown_ms,time_ms,longer_showing\r\n") +
                               QByteArray::fromStdString(Utc(now - 60)) + ",8,4,15,Anna,Anna,level,,,0\r\n");
}

// Anna's training games (14, the staircase through eight reversals) and one level game to
// the millisecond; Boris's one training game. The threshold is one player's only.
void HistoryTest::aPlayersTrainingShowsItsThresholdAndBestTimesInTenths() {
  constexpr qint64 kDay0 = 1796083200;  // 2026-12-01T00:00:00Z
  const std::vector<bool> outcomes{true, true, false, true, true, false, true, true, false, true, true, false, true, true};
  std::vector<THistoryGame> games;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    const auto shown = static_cast<std::int64_t>(
        TStaircase::Replay({outcomes.begin(), outcomes.begin() + static_cast<long>(i)}).ShowingMs());
    games.push_back({Utc(kDay0 + static_cast<qint64>(i) * 60), 0, outcomes[i] ? 6 : 3, 12, std::nullopt, false, "Anna",
                     TGameMode::Training, shown, 12450 - static_cast<std::int64_t>(i) * 10});
  }
  games.push_back({Utc(kDay0 + 86400), 8, 6, 21, std::nullopt, false, "Anna", TGameMode::Level, 8000, 21370});
  games.push_back({Utc(kDay0 + 2 * 86400), 0, 6, 7, std::nullopt, false, "Boris", TGameMode::Training, 8000, 7080});
  WriteHistory(DataFolder() + "/history.sqlite", games);
  const TThreshold threshold = *TStaircase::Replay(outcomes).Threshold();
  const auto tenths = [](double ms) { return QLocale(QLocale::Russian).toString(ms / 1000.0, 'f', 1); };
  TWindows w;
  WithStatistics(w, [&](QDialog* window) {
    auto* training = Child<QLabel>(*window, "Training");
    // Everyone's: the training games counted, no one's threshold.
    QVERIFY(training->isVisible());
    QCOMPARE(training->text(), QStringLiteral("Тренировка: игр 15, 6 из 6: 11, лучшее время: 7,1 с, 03.12.2026."));
    QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 1. ")), qPrintable(Records(window)));
    QCOMPARE(Cells(Child<QTableWidget>(*window, "Summary"), 0).at(3), QStringLiteral("21,4 с, 02.12.2026"));
    // The showing time of each training game, numbered across the players chosen.
    auto* view = window->findChild<QChartView*>(QStringLiteral("ShowingChart"));
    QVERIFY(view && view->isVisible());
    const auto showing = [view] {
      for (QAbstractSeries* series : view->chart()->series()) {
        if (series->objectName() == QStringLiteral("ShowingTraining")) return qobject_cast<QLineSeries*>(series);
      }
      return static_cast<QLineSeries*>(nullptr);
    };
    QVERIFY(showing());
    QCOMPARE(showing()->count(), 15);
    QCOMPARE(showing()->at(0), QPointF(1, 8));
    QVERIFY(qAbs(showing()->at(2).y() - 6.349) < 0.001);
    Choose(window, "NameFilter", 1);  // Anna
    QCOMPARE(showing()->count(), 14);
    QCOMPARE(training->text(), QStringLiteral("Тренировка: игр 14, 6 из 6: 10, лучшее время: 12,3 с, 01.12.2026. Порог: ") +
                                   tenths(threshold.ms) + " с (" + tenths(threshold.lowMs) + "–" + tenths(threshold.highMs) +
                                   ")");
    Choose(window, "NameFilter", 2);  // Boris: too few games for a threshold
    QCOMPARE(training->text(), QStringLiteral("Тренировка: игр 1, 6 из 6: 1, лучшее время: 7,1 с, 03.12.2026."));
  });
}

void HistoryTest::aDarkPaletteGivesDarkCharts() {
  WriteHistory(DataFolder() + "/history.sqlite", {{Utc(1796083200), 8, 6, 30, "Anna"}, {Utc(1796086800), 6, 3, 20, "Anna"}});
  const QPalette before = QApplication::palette();
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  QApplication::setPalette(dark);
  TWindows w;
  WithCharts(w, [](QChartView* view) {
    QVERIFY(view->chart()->backgroundBrush().color().lightness() < 64);
    for (QAbstractAxis* axis : view->chart()->axes()) QVERIFY(axis->labelsColor().lightness() > 192);
    // On the screen too: nearly all of the chart is dark ground.
    const QImage image = view->grab().toImage();
    qint64 darkPixels = 0;
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) darkPixels += QColor(image.pixel(x, y)).lightness() < 64 ? 1 : 0;
    }
    const double share = static_cast<double>(darkPixels) / ((image.width() / 2.0) * (image.height() / 2.0));
    QVERIFY2(share > 0.8, qPrintable(QString::number(share)));
  });
  QApplication::setPalette(before);
}

void HistoryTest::noAxisLabelIsCutShort_data() {
  QTest::addColumn<int>("points");
  for (const int points : {8, 12, 16, 20}) QTest::addRow("%d pt", points) << points;
}

void HistoryTest::noAxisLabelIsCutShort() {
  QFETCH(int, points);
  // Four-digit game numbers and times up to a minute.
  std::vector<THistoryGame> games;
  for (int i = 0; i < 3600; ++i) games.push_back({Utc(1796083200 + 600 * i), 8 - 2 * (i % 3), i % 7, 5 + i % 55, "Anna"});
  WriteHistory(DataFolder() + "/history.sqlite", games);
  const QFont before = QApplication::font();
  QFont font = before;
  font.setPointSize(points);
  QApplication::setFont(font);
  TWindows w;
  WithCharts(w, [](QChartView* view) {
    int labels = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
      QString text;
      if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item)) {
        text = rich->toPlainText();
      } else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
        text = simple->text();
      }
      if (text.isEmpty() || !item->isVisible()) continue;
      ++labels;
      QVERIFY2(!text.contains(QStringLiteral("...")) && !text.contains(QChar(0x2026)),
               qPrintable(view->objectName() + ": " + text));
    }
    // The title, the two axes' titles and at least two labels on each axis.
    QVERIFY2(labels >= 7, qPrintable(QString::number(labels)));
  });
  QApplication::setFont(before);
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
    QTRY_COMPARE_WITH_TIMEOUT(KeptGames(home_.path() + "/.local/share/velnor/history.sqlite"), std::size_t(1), 30000);
    WithStatistics(w, [](QDialog* window) {
      QVERIFY2(Records(window).startsWith(QStringLiteral("Игр: 1.")), qPrintable(Records(window)));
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
