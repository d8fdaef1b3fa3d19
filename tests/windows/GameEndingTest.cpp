// Every way out keeps the game just checked: SIGTERM, SIGINT, SIGHUP or the display lost while a box of its check is open, the window destroyed by another program; and says what the history lost.
#include <sqlite3.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "WindowTesting.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "windows/history/HistorySwitch.h"
#include "windows/look/FontMemory.h"
#include "windows/main/GameEnding.h"

using namespace velnor;
using namespace velnor::test;

namespace {

constexpr char kChild[] = "VELNOR_ENDING_CHILD";
// Set: the child has its fonts' memory written before it plays.
constexpr char kFontsWritten[] = "VELNOR_ENDING_FONTS_WRITTEN";

// The game as start-up makes it, with its way out, Record.txt in its home. "check" checks
// without a move (never perfect with the fixture's pattern) and says "checked" while the
// score's message is shown, before the game is handed to the history; "perfect" does the
// same with every piece in its place; "naming" answers the perfect game's message, types
// "Аня" into the name entry and says "naming" while it is open; "record" answers the
// message of a check without a move and says "recorded" once the game is handed to the
// history's writer; "locked" does so for six games, which the game waits for no longer than
// it does (THistorySwitch::kLastGamesWait). "window <id>" is said once the window is shown.
// The game then runs until something ends it, and ends as start-up does.
int Child(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  TWindows w;
  QDir::setCurrent(qEnvironmentVariable("HOME"));
  const QByteArray what = qgetenv(kChild);
  // However slowly a loaded machine writes a new history, unless the game's own bound is
  // what is tested.
  const std::chrono::milliseconds wait = what == "locked" ? THistorySwitch::kLastGamesWait : std::chrono::minutes(2);
  TGameEnding ending(w.frmMain, wait);
  const auto say = [](const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
  };
  say(qPrintable(QStringLiteral("window %1").arg(w.frmMain.winId())));
  if (qEnvironmentVariableIsSet(kFontsWritten)) {
    // As a game played for a while has: its thread done, not yet joined by a later write.
    const QString fonts = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fonts");
    TFontMemory::Keep(QStringLiteral("GameEndingTest"), QStringLiteral("written"));
    if (!QTest::qWaitFor([&] { return QFile::exists(fonts); }, 600000)) return 3;
  }
  std::unique_ptr<TModalScript> script;
  if (what != "show") {
    const bool perfect = what == "perfect" || what == "naming";
    const bool answered = what == "record" || what == "locked";
    const int games = what == "locked" ? 6 : 1;
    std::vector<TModalScript::Step> steps;
    if (answered) steps.assign(games, TModalScript::PressOk(nullptr));
    if (what == "naming") {
      steps = {TModalScript::PressOk(nullptr), [say](QWidget* modal) {
                 TypeText(velnor::test::Child<QLineEdit>(*modal, "edName"), QStringLiteral("Аня"));
                 say("naming");
               }};
    }
    script = std::make_unique<TModalScript>(std::move(steps));
    QTimer::singleShot(0, &w.frmMain, [&w, what, perfect, answered, games, say] {
      for (int game = 0; game < games; ++game) {
        w.frmMain.Button2Click();
        w.FinishMemorising();
        if (perfect) {
          for (int k = 0; k < kPairs; ++k) w.frmMain.Board().SetLeft(StripId::pn2, k, SlotLeft(PatternSlot(w, k)));
        }
        // Fired by the message's own loop, as soon as it runs: no wait for the box's
        // activation, which Wayland never tells.
        if (!answered && what != "naming") QTimer::singleShot(0, [say] { say("checked"); });
        w.frmMain.Button1Click();
      }
      if (answered) say("recorded");  // handed to the history's writer, maybe not yet written
    });
  }
  const int status = application.exec();
  if (!THistorySwitch::LastGamesWritten(wait)) std::_Exit(status);
  return status;
}

std::vector<THistoryGame> HistoryGames(const QString& file) {
  TFixedClock clock;
  std::vector<THistoryGame> games;
  THistoryStore(file.toStdString(), clock).ForEach(std::nullopt, [&](const THistoryGame& game) { games.push_back(game); });
  return games;
}

std::int64_t Games(const QString& file) { return static_cast<std::int64_t>(HistoryGames(file).size()); }

// Starts an X server of the test's own; its display (":N"), empty when there is none.
QString StartXvfb(QProcess& server) {
  server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                        QStringLiteral("1280x1024x24")});
  if (!server.waitForStarted(60000)) return QString();
  bool number = false;
  const int display = ReadUntil(server, "\n").trimmed().toInt(&number);
  return number ? QStringLiteral(":%1").arg(display) : QString();
}

// Starts a headless weston of the test's own, its socket in runtime; the socket's name,
// empty when there is none.
QString StartWeston(QProcess& compositor, const QTemporaryDir& runtime) {
  const QString socket = QStringLiteral("velnor-ending");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  compositor.setProcessEnvironment(environment);
  compositor.setProcessChannelMode(QProcess::MergedChannels);
  compositor.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                                               QStringLiteral("--idle-time=0"), QStringLiteral("--socket=") + socket,
                                               QStringLiteral("--no-config")});
  if (!compositor.waitForStarted(60000)) return QString();
  const QString path = runtime.filePath(socket);
  if (!QTest::qWaitFor([&] { return QFile::exists(path) || compositor.state() == QProcess::NotRunning; }, 60000)) return QString();
  return QFile::exists(path) ? socket : QString();
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class GameEndingTest : public QObject {
  Q_OBJECT

 private slots:
  void aSignalRightAfterTheCheckKeepsTheGame_data();
  void aSignalRightAfterTheCheckKeepsTheGame();
  void theWindowDestroyedByAnotherProgramEndsTheGame();
  void theDisplayLostRightAfterAGameKeepsIt();
  void theGameOfAnOpenBoxIsKeptHoweverTheGameEnds_data();
  void theGameOfAnOpenBoxIsKeptHoweverTheGameEnds();
  void theWayOutSaysWhatTheHistoryLost_data();
  void theWayOutSaysWhatTheHistoryLost();

 private:
  // The child in a home of its own, on display when given (":N" for X, "socket|runtime
  // folder" for Wayland); its standard error forwarded to the test's, or kept to be read.
  enum class TErrors { Forwarded, Kept };
  QProcess* Start(const QTemporaryDir& home, const char* what, const QString& display = QString(),
                  TErrors errors = TErrors::Forwarded, bool fontsWritten = false);
};

QProcess* GameEndingTest::Start(const QTemporaryDir& home, const char* what, const QString& display, TErrors errors,
                                bool fontsWritten) {
  auto* child = new QProcess(this);
  QProcessEnvironment environment = EnvironmentAtHome(home.path());
  environment.insert(QString::fromLatin1(kChild), QString::fromLatin1(what));
  if (fontsWritten) environment.insert(QString::fromLatin1(kFontsWritten), QStringLiteral("1"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  // The fixture's scratch folder too: a child ended by exit() leaves it behind.
  environment.insert(QStringLiteral("TMPDIR"), home.path());
  if (display.startsWith(u':')) {
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  } else if (!display.isEmpty()) {  // a Wayland socket, in the runtime folder given
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), display.section(u'|', 0, 0));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), display.section(u'|', 1));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
  }
  child->setProcessEnvironment(environment);
  child->setProcessChannelMode(errors == TErrors::Forwarded ? QProcess::ForwardedErrorChannel : QProcess::SeparateChannels);
  child->start(QCoreApplication::applicationFilePath(), {});
  return child;
}

void GameEndingTest::aSignalRightAfterTheCheckKeepsTheGame_data() {
  QTest::addColumn<int>("signal");
  QTest::addColumn<bool>("warm");  // a history with games already, else none yet
  for (const auto& [name, signal] : {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT}, std::pair{"SIGHUP", SIGHUP}}) {
    QTest::addRow("%s, a new history", name) << signal << false;
    QTest::addRow("%s, a history with games", name) << signal << true;
  }
}

// Signalled while the score is shown, the game still goes to the history before the
// process ends: before, it died with the writer's work undone.
void GameEndingTest::aSignalRightAfterTheCheckKeepsTheGame() {
  QFETCH(int, signal);
  QFETCH(bool, warm);
  for (int run = 0; run < 20; ++run) {
    QTemporaryDir home;
    const QString history = home.filePath(QStringLiteral("XDG_DATA_HOME/velnor/history.sqlite"));
    std::int64_t before = 0;
    if (warm) {
      std::vector<THistoryGame> games;
      for (int i = 0; i < 50; ++i) games.push_back({FormatUtc(TFixedClock::kStart + std::chrono::minutes(i)), 8, i % 7, 20, "Anna"});
      TFixedClock clock;
      THistoryStore(history.toStdString(), clock).AddAll(games);
      before = Games(history);
    }
    QProcess* child = Start(home, "check");
    const QByteArray said = ReadUntil(*child, "checked\n");
    QVERIFY2(said.contains("checked\n"), said.constData());
    QCOMPARE(::kill(static_cast<pid_t>(child->processId()), signal), 0);
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    QCOMPARE(child->exitCode(), 0);
    QVERIFY2(Games(history) == before + 1, qPrintable(QStringLiteral("run %1").arg(run)));
    delete child;
  }
}

// xdotool windowclose destroys the X window: the game went on with no window, for ever.
void GameEndingTest::theWindowDestroyedByAnotherProgramEndsTheGame() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server: run under xvfb-run");
  QTemporaryDir home;
  QProcess* child = Start(home, "show");
  const QByteArray said = ReadUntil(*child, "\n");
  QVERIFY2(said.startsWith("window "), said.constData());
  const xcb_window_t window = static_cast<xcb_window_t>(said.mid(7).trimmed().toULongLong());
  QVERIFY(window != 0);
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  QVERIFY(!xcb_connection_has_error(other));
  xcb_destroy_window(other, window);
  xcb_flush(other);
  const bool ended = child->waitForFinished(60000);
  xcb_disconnect(other);
  if (!ended) child->kill();
  QVERIFY2(ended, "the game went on without its window");
  QCOMPARE(child->exitCode(), 0);
}

// Qt ends the process (exit) when the X server goes away: the game handed to the history
// just before is written all the same.
void GameEndingTest::theDisplayLostRightAfterAGameKeepsIt() {
  for (int run = 0; run < 20; ++run) {
    QProcess server;
    const QString display = StartXvfb(server);
    if (display.isEmpty()) QSKIP("no Xvfb");
    QTemporaryDir home;
    const QString history = home.filePath(QStringLiteral("XDG_DATA_HOME/velnor/history.sqlite"));
    QProcess* child = Start(home, "record", display);
    const QByteArray said = ReadUntil(*child, "recorded\n");
    QVERIFY2(said.contains("recorded\n"), said.constData());
    server.terminate();
    QVERIFY(server.waitForFinished(60000));
    QVERIFY(child->waitForFinished(60000));
    QVERIFY2(Games(history) == 1, qPrintable(QStringLiteral("run %1: ended by %2, status %3")
                                                 .arg(run)
                                                 .arg(child->exitStatus() == QProcess::CrashExit ? "a signal" : "exit")
                                                 .arg(child->exitCode())));
    delete child;
  }
}

void GameEndingTest::theGameOfAnOpenBoxIsKeptHoweverTheGameEnds_data() {
  QTest::addColumn<QByteArray>("what");  // the child's game
  QTest::addColumn<QByteArray>("said");  // what it says with the box open
  QTest::addColumn<QByteArray>("ending");  // "X", "Wayland" (the server lost) or "SIGTERM"
  QTest::addColumn<bool>("perfect");
  QTest::addColumn<QString>("name");  // kept for a perfect game
  QTest::addColumn<bool>("recordPipe");  // a pipe in Record.txt's place, which the game refuses
  QTest::addColumn<bool>("fontsWritten");  // the fonts' memory written before, as in a game played a while
  QTest::newRow("the display lost, the score of a game not perfect") << QByteArray("check") << QByteArray("checked") << QByteArray("X") << false << QString() << false << false;
  QTest::newRow("the display lost, the score of a perfect game") << QByteArray("perfect") << QByteArray("checked") << QByteArray("X") << true << QString() << false << false;
  QTest::newRow("the display lost, a name typed in the name entry") << QByteArray("naming") << QByteArray("naming") << QByteArray("X") << true << QStringLiteral("Аня") << false << false;
  QTest::newRow("the display lost, a name typed, Record.txt a pipe") << QByteArray("naming") << QByteArray("naming") << QByteArray("X") << true << QStringLiteral("Аня") << true << false;
  QTest::newRow("the display lost, the score of a game not perfect, the fonts' memory written before")
      << QByteArray("check") << QByteArray("checked") << QByteArray("X") << false << QString() << false << true;
  // Qt's Wayland client ends the game with _exit(1), from its event thread too. (Its name
  // entry is not tried: Qt 6.4 crashes painting a text field's caret on a compositor
  // without a keyboard, as the headless weston is.)
  QTest::newRow("the compositor lost, the score of a game not perfect") << QByteArray("check") << QByteArray("checked") << QByteArray("Wayland") << false << QString() << false << false;
  QTest::newRow("the compositor lost, the score of a perfect game") << QByteArray("perfect") << QByteArray("checked") << QByteArray("Wayland") << true << QString() << false << false;
  QTest::newRow("SIGTERM, the score of a perfect game") << QByteArray("perfect") << QByteArray("checked") << QByteArray("SIGTERM") << true << QString() << false << false;
  QTest::newRow("SIGTERM, a name typed in the name entry") << QByteArray("naming") << QByteArray("naming") << QByteArray("SIGTERM") << true << QStringLiteral("Аня") << false << false;
}

// The game ends while a box of the check is open: Qt's exit() from inside the box's own
// loop when the X server goes away (which lost the game to the history and a perfect
// one to Record.txt), its _exit() when the Wayland compositor does, or a signal. Either way the game reaches the history and a perfect
// game Record.txt, under the name its field holds (empty until one is typed); a record
// that cannot be kept then is said on standard error.
void GameEndingTest::theGameOfAnOpenBoxIsKeptHoweverTheGameEnds() {
  QFETCH(QByteArray, what);
  QFETCH(QByteArray, said);
  QFETCH(QByteArray, ending);
  const bool displayLost = ending != "SIGTERM";
  QFETCH(bool, perfect);
  QFETCH(QString, name);
  QFETCH(bool, recordPipe);
  QFETCH(bool, fontsWritten);
  for (int run = 0; run < 20; ++run) {
    const QString where = QStringLiteral("run %1").arg(run);
    QProcess server;
    QTemporaryDir runtime;
    QString display;
    if (ending == "X") {
      display = StartXvfb(server);
      if (display.isEmpty()) QSKIP("no Xvfb");
    } else if (ending == "Wayland") {
      QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
      display = StartWeston(server, runtime);
      if (display.isEmpty()) QSKIP("no weston");
      display += u'|' + runtime.path();
    }
    QTemporaryDir home;
    const QString record = home.filePath(QStringLiteral("Record.txt"));
    if (recordPipe) {
      QCOMPARE(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
    } else {
      QFile file(record);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Old 12\r\n") == 8);
    }
    QProcess* child = Start(home, what.constData(), display, recordPipe ? TErrors::Kept : TErrors::Forwarded, fontsWritten);
    const QByteArray saying = ReadUntil(*child, said + '\n');
    QVERIFY2(saying.contains(said + '\n'), saying.constData());
    if (displayLost) {
      server.terminate();
      QVERIFY(server.waitForFinished(60000));
    } else {
      QCOMPARE(::kill(static_cast<pid_t>(child->processId()), SIGTERM), 0);
    }
    QVERIFY(child->waitForFinished(60000));
    QVERIFY2(child->exitStatus() == QProcess::NormalExit, qPrintable(where + QStringLiteral(": ended by signal %1").arg(child->exitCode())));
    QCOMPARE(child->exitCode(), displayLost ? 1 : 0);  // Qt's exit(1), or the loop ended as Закрыть does
    const QByteArray errors = child->readAllStandardError();
    delete child;
    if (recordPipe) {
      QVERIFY2(errors.contains("velnor: the game could not be kept in Record.txt: File access denied\n"), errors.constData());
    }
    const std::vector<THistoryGame> games = HistoryGames(home.filePath(QStringLiteral("XDG_DATA_HOME/velnor/history.sqlite")));
    QVERIFY2(games.size() == 1, qPrintable(where));
    QCOMPARE(games[0].score == kPairs, perfect);
    QCOMPARE(games[0].name, perfect ? std::optional(name.toStdString()) : std::nullopt);
    const QByteArray kept = perfect ? name.toUtf8() + ' ' + QByteArray::number(games[0].seconds) + "\r\n" : QByteArray();
    if (!recordPipe) QCOMPARE(FileBytes(record), "Old 12\r\n" + kept);
  }
}

void GameEndingTest::theWayOutSaysWhatTheHistoryLost_data() {
  QTest::addColumn<QByteArray>("what");
  QTest::addColumn<bool>("locked");  // else a folder where the history's file belongs
  QTest::addColumn<QByteArray>("told");
  // Lost at once; its message, posted to the window's loop, may never have been shown.
  QTest::newRow("a folder in the history's place: the game lost")
      << QByteArray("record") << false << QByteArray("velnor: 1 game checked in this run could not be written to the history ");
  // Another program's lock, held for ever, costs each game SQLite's 2 s busy wait: with six
  // of them queued, the game gives up at its 3 s, ends, and says so.
  QTest::newRow("a lock held for ever, six games behind it: given up at 3 s")
      << QByteArray("locked") << true << QByteArray("; they are lost to it (Record.txt keeps the perfect ones).\n");
}

// However the history fails, the way out tells standard error which games it lost, and
// ends: before, a game that could not be written at the end was lost without a word.
void GameEndingTest::theWayOutSaysWhatTheHistoryLost() {
  QFETCH(QByteArray, what);
  QFETCH(bool, locked);
  QFETCH(QByteArray, told);
  QTemporaryDir home;
  const QString history = home.filePath(QStringLiteral("XDG_DATA_HOME/velnor/history.sqlite"));
  sqlite3* rival = nullptr;
  if (locked) {
    TFixedClock clock;
    THistoryStore(history.toStdString(), clock).Add({8, 1, 1, std::nullopt});
    QCOMPARE(sqlite3_open(history.toUtf8().constData(), &rival), SQLITE_OK);
    QCOMPARE(sqlite3_exec(rival, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  } else {
    QVERIFY(QDir().mkpath(history));
  }
  QProcess* child = Start(home, what.constData(), QString(), TErrors::Kept);
  const QByteArray said = ReadUntil(*child, "recorded\n");
  QVERIFY2(said.contains("recorded\n"), said.constData());
  QCOMPARE(::kill(static_cast<pid_t>(child->processId()), SIGTERM), 0);
  const bool ended = child->waitForFinished(60000);
  if (rival) {
    sqlite3_exec(rival, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(rival);
  }
  QVERIFY2(ended, "the game did not give up on its history");
  QCOMPARE(child->exitStatus(), QProcess::NormalExit);
  QCOMPARE(child->exitCode(), 0);
  const QByteArray errors = child->readAllStandardError();
  QVERIFY2(errors.contains(told), errors.constData());
  if (locked) {
    QVERIFY2(errors.contains("velnor: the last games checked could not be written to the history " + history.toUtf8() + " in 3.0 s"),
             errors.constData());
    QCOMPARE(Games(history), 1);  // the file as the rival left it
  }
  delete child;
}

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty(kChild)) return Child(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  GameEndingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GameEndingTest.moc"
