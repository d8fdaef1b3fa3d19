// Every way out keeps the game just checked: SIGTERM, SIGINT, SIGHUP while its score is shown, and the window destroyed by another program.
#include <xcb/xcb.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "WindowTesting.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "windows/history/HistorySwitch.h"
#include "windows/main/GameEnding.h"

using namespace velnor;
using namespace velnor::test;

namespace {

constexpr char kChild[] = "VELNOR_ENDING_CHILD";

// The game as start-up makes it, with its way out, checked without a move (never perfect
// with the fixture's pattern): "checked" is said while the score's message is shown, before
// the game is handed to the history; "window <id>" once the window is shown. It then runs
// until something ends it, and ends as start-up does.
int Child(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  TWindows w;
  // However slowly a loaded machine writes a new history: the game's 3 s bound is no part of what is tested here.
  constexpr std::chrono::minutes kWait{2};
  TGameEnding ending(w.frmMain, kWait);
  std::printf("window %llu\n", static_cast<unsigned long long>(w.frmMain.winId()));
  std::fflush(stdout);
  const QByteArray what = qgetenv(kChild);
  if (what == "check" || what == "record") {
    w.frmMain.Button2Click();
    w.FinishMemorising();
    QTimer::singleShot(0, [what] {
      QTimer::singleShot(0, [what] {  // inside the message's own event loop
        if (what == "record") {
          QApplication::activeModalWidget()->close();
          return;
        }
        std::printf("checked\n");
        std::fflush(stdout);
      });
    });
    QTimer::singleShot(0, &w.frmMain, [&w, what] {
      w.frmMain.Button1Click();
      if (what != "record") return;
      std::printf("recorded\n");  // handed to the history's writer, maybe not yet written
      std::fflush(stdout);
    });
  }
  const int status = application.exec();
  if (!THistorySwitch::LastGamesWritten(kWait)) std::_Exit(status);
  return status;
}

std::int64_t Games(const QString& file) {
  TFixedClock clock;
  std::int64_t games = 0;
  THistoryStore(file.toStdString(), clock).ForEach(std::nullopt, [&](const THistoryGame&) { ++games; });
  return games;
}

}  // namespace

class GameEndingTest : public QObject {
  Q_OBJECT

 private slots:
  void aSignalRightAfterTheCheckKeepsTheGame_data();
  void aSignalRightAfterTheCheckKeepsTheGame();
  void theWindowDestroyedByAnotherProgramEndsTheGame();
  void theDisplayLostRightAfterAGameKeepsIt();

 private:
  // The child in a home of its own, on display when given.
  QProcess* Start(const QTemporaryDir& home, const char* what, const QString& display = QString());
};

QProcess* GameEndingTest::Start(const QTemporaryDir& home, const char* what, const QString& display) {
  auto* child = new QProcess(this);
  QProcessEnvironment environment = EnvironmentAtHome(home.path());
  environment.insert(QString::fromLatin1(kChild), QString::fromLatin1(what));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  if (!display.isEmpty()) {
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }
  child->setProcessEnvironment(environment);
  child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x1024x24")});
    if (!server.waitForStarted(60000)) QSKIP("no Xvfb");
    const QByteArray number = ReadUntil(server, "\n");
    QVERIFY2(number.trimmed().toInt() > 0 || number.trimmed() == "0", number.constData());
    QTemporaryDir home;
    const QString history = home.filePath(QStringLiteral("XDG_DATA_HOME/velnor/history.sqlite"));
    QProcess* child = Start(home, "record", QLatin1Char(':') + QString::fromLatin1(number.trimmed()));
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

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty(kChild)) return Child(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  GameEndingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GameEndingTest.moc"
