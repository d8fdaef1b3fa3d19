// Training games played by keys in the window: the showings the staircase gives, the texts,
// no name entry and Record.txt untouched; the player chosen under Игра → Игрок... and kept.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <vector>

#include "WindowTesting.h"
#include "game/PieceKeys.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MemoryPlayers.h"
#include "windows/dialogs/PlayerBox.h"
#include "windows/settings/Settings.h"

using namespace velnor;
using namespace velnor::test;

class TrainingPlayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void showingsFollowTheStaircaseWithoutNameOrRecord();
  void thePlayerChosenStartsWhereTheirTrainingLeftOff();
  void aLevelAfterTrainingIsPlayedAsWritten();
  void theNextRunStartsWhereTheHistorySaysTrainingLeftOff();
  void aPlayerTypedIsKeptByTheNamesRule();
};

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

void Key(int key) {
  QWidget* target = Focused();
  QVERIFY2(target, "nothing has the focus");
  QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// Every piece to its pattern figure's slot by keys: select the piece, then its slot's digit.
void ArrangeByDigits(TWindows& w) {
  const TPieceKeys& keys = w.frmMain.Keys();
  for (int slot = 0; slot < kPairs; ++slot) {
    int pair = 0;
    while (PatternSlot(w, pair) != slot) ++pair;
    while (keys.Selected() != pair) Key(keys.Position(pair) > keys.Position(keys.Selected()) ? Qt::Key_Right : Qt::Key_Left);
    Key(Qt::Key_1 + slot);
  }
}

struct TTrainingGame {
  int showingMs = -1;  // the showing timer's
  QString status;      // while the pattern is shown
  QString message;     // the score's box
};

// One training game by keys: Ctrl+N, the seconds, the showing's end, the pieces arranged
// (or left alone), then Tab to Check and Enter. Only the score's box may open.
TTrainingGame PlayTraining(TWindows& w, bool arrange) {
  TTrainingGame game;
  PressKey(w, Qt::Key_N, Qt::ControlModifier);
  auto* showing = Child<QTimer>(w.frmMain, "ShowingTimer");
  if (!showing || !showing->isActive()) {
    QTest::qFail("the showing timer does not run", __FILE__, __LINE__);
    return game;
  }
  game.showingMs = showing->interval();
  game.status = w.StatusText(0);
  w.FinishMemorising();  // every second: the count alone never ends a training game's showing
  if (w.pn2->isVisible()) {
    QTest::qFail("the seconds ended the showing", __FILE__, __LINE__);
    return game;
  }
  w.frmMain.ShowingTimerTimer();
  if (!w.pn2->isVisible() || showing->isActive()) {
    QTest::qFail("the showing did not end with its timer", __FILE__, __LINE__);
    return game;
  }
  if (arrange) ArrangeByDigits(w);
  TModalScript::Box box;
  TModalScript script({TModalScript::PressOk(&box)});
  Key(Qt::Key_Tab);
  Key(Qt::Key_Return);
  if (script.Answered() != 1 || script.Unexpected() != 0)
    QTest::qFail(qPrintable(QStringLiteral("not just the score's box: %1 answered, %2 more").arg(script.Answered()).arg(script.Unexpected())), __FILE__, __LINE__);
  game.message = box.text;
  return game;
}

void ChooseTraining(TWindows& w) {
  auto* training = Child<QAction>(w.frmMain, "TrainingItem");
  QVERIFY(training);
  training->trigger();
  QVERIFY(training->isChecked());
  QVERIFY(!Child<QAction>(w.frmMain, "N5")->isChecked());
}

// Игра → Игрок..., the first name of the list chosen; what the box offered.
void ChooseFirstPlayer(TWindows& w, QStringList& offered, QString& placeholder) {
  TModalScript script({[&](QWidget* modal) {
    auto closeOnFailure = qScopeGuard([modal] {
      if (QTest::currentTestFailed()) modal->close();
    });
    QVERIFY(qobject_cast<TPlayerBox*>(modal));
    QVERIFY(OpensOverMainWindow(modal));
    auto* field = Child<QComboBox>(*modal, "cbPlayer");
    for (int i = 0; i < field->count(); ++i) offered << field->itemText(i);
    placeholder = field->lineEdit()->placeholderText();
    QCOMPARE(field->currentText(), QString());
    field->setCurrentIndex(0);
    QTest::mouseClick(Child<QPushButton>(*modal, "Button1"), Qt::LeftButton);
  }});
  Child<QAction>(w.frmMain, "PlayerItem")->trigger();
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
}

// The games the history file holds, once the recorder has written count of them.
std::vector<THistoryGame> HistoryGames(std::size_t count) {
  std::vector<THistoryGame> games;
  const auto read = [&games] {
    games.clear();
    TFixedClock clock;
    THistoryStore store(THistoryStore::DefaultFile(), clock);
    store.ForEach(std::nullopt, [&games](const THistoryGame& game) { games.push_back(game); });
    return games.size();
  };
  // Written on the recorder's own thread: waited for, never timed.
  if (!QTest::qWaitFor([&] { return read() >= count; }, 20000)) qWarning("the history holds %zu games", games.size());
  return games;
}

}  // namespace

void TrainingPlayTest::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

void TrainingPlayTest::init() {
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QVERIFY(TSettings::SetText(TOptionId::Player, QString()));
  // Each test's games alone in the history.
  const std::filesystem::path history = THistoryStore::DefaultFile();
  QVERIFY(!history.empty());
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(history.string() + suffix);
}

void TrainingPlayTest::showingsFollowTheStaircaseWithoutNameOrRecord() {
  TWindows w;
  TMemoryPlayers players;
  w.frmMain.SetPlayerHistory(&players);
  w.WriteRecord("Old 12\r\n");
  ChooseTraining(w);

  const struct {
    bool perfect;
    int showingMs;
    const char* status;
    const char* next;
  } games[] = {{true, 8000, "Тренировка: показ 8,0 с", "Следующий показ: 8,0 с"},
               {true, 8000, "Тренировка: показ 8,0 с", "Следующий показ: 6,3 с"},
               {false, 6350, "Тренировка: показ 6,3 с", "Следующий показ: 8,0 с"},
               {true, 8000, "Тренировка: показ 8,0 с", "Следующий показ: 8,0 с"}};
  for (const auto& expected : games) {
    const TTrainingGame game = PlayTraining(w, expected.perfect);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(game.showingMs, expected.showingMs);
    QCOMPARE(game.status, QString::fromUtf8(expected.status));
    // "6 правильных за 0,0 с. Следующий показ: 8,0 с": the arranging time in tenths.
    const QRegularExpression sentence(QStringLiteral("^(\\d) правильных за \\d+,\\d с\\. ") +
                                      QRegularExpression::escape(QString::fromUtf8(expected.next)) + u'$');
    const QRegularExpressionMatch match = sentence.match(game.message);
    QVERIFY2(match.hasMatch(), qPrintable(game.message));
    QCOMPARE(match.captured(1) == QLatin1String("6"), expected.perfect);
    QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали %1 из 6").arg(match.captured(1)));
  }
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n"));
  QCOMPARE(players.trainingReadings, 0);  // no player: nothing to read

  // Every game is in the history as a training game of no level and no player, with its
  // showing (its arranging time, measured, is TGame's: core tests).
  const std::vector<THistoryGame> kept = HistoryGames(std::size(games));
  QCOMPARE(kept.size(), std::size(games));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    QCOMPARE(kept[i].mode, TGameMode::Training);
    QCOMPARE(kept[i].level, 0);
    QCOMPARE(kept[i].score == 6, games[i].perfect);
    QVERIFY(!kept[i].name);
    QVERIFY(!kept[i].player);
    QCOMPARE(kept[i].shownMs, std::optional<std::int64_t>(games[i].showingMs));
  }
}

void TrainingPlayTest::thePlayerChosenStartsWhereTheirTrainingLeftOff() {
  TWindows w;
  TMemoryPlayers players;
  players.players = {"Анна", "Борис"};
  players.trainingGames["Анна"] = {true, true, false, true, true};  // 8 → 6,35 → 8 → 6,35
  w.frmMain.SetPlayerHistory(&players);

  QStringList offered;
  QString placeholder;
  ChooseFirstPlayer(w, offered, placeholder);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(offered, (QStringList{"Анна", "Борис"}));
  QCOMPARE(placeholder, QStringLiteral("Без имени"));
  QVERIFY(w.frmMain.Game().Player() == std::optional<std::string>("Анна"));
  QCOMPARE(TSettings::Text(TOptionId::Player), QStringLiteral("Анна"));

  ChooseTraining(w);
  const TTrainingGame game = PlayTraining(w, false);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(game.showingMs, 6350);
  QCOMPARE(players.trainingReadings, 1);

  // Choosing training again reads nothing more: the game holds Анна's staircase.
  ChooseTraining(w);
  QCOMPARE(players.trainingReadings, 1);
  QCOMPARE(PlayTraining(w, false).showingMs, 8000);
}

void TrainingPlayTest::aLevelAfterTrainingIsPlayedAsWritten() {
  TWindows w;
  TMemoryPlayers players;
  w.frmMain.SetPlayerHistory(&players);
  ChooseTraining(w);
  PlayTraining(w, false);
  if (QTest::currentTestFailed()) return;

  Child<QAction>(w.frmMain, "N5")->trigger();
  QVERIFY(!Child<QAction>(w.frmMain, "TrainingItem")->isChecked());
  PressKey(w, Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(w.StatusText(0), QString());
  QCOMPARE(Child<QProgressBar>(w.frmMain, "pbr")->maximum(), 9);
  QVERIFY(!Child<QTimer>(w.frmMain, "ShowingTimer")->isActive());
  w.FinishMemorising();
  QVERIFY(w.pn2->isVisible());
  ArrangeByDigits(w);

  // A perfect game on a level asks the name as written, and the name becomes the player.
  TModalScript::Box box;
  TModalScript script({TModalScript::PressOk(&box), [&](QWidget* modal) {
                         QCOMPARE(modal, static_cast<QWidget*>(&w.InNM));
                         TypeText(Child<QLineEdit>(w.InNM, "edName"), QStringLiteral("Аня"));
                         QTest::mouseClick(Child<QPushButton>(w.InNM, "Button1"), Qt::LeftButton);
                       }});
  Key(Qt::Key_Tab);
  Key(Qt::Key_Return);
  QCOMPARE(script.Answered(), 2);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(box.text, QStringLiteral("6 правильных"));
  const QByteArray record = w.ReadRecord();
  QVERIFY2(record.startsWith(QStringLiteral("Аня ").toUtf8()) && record.endsWith("\r\n"), record.constData());
  QCOMPARE(TSettings::Text(TOptionId::Player), QStringLiteral("Аня"));
}

// A player's training games kept by one run are where the next run's staircase starts.
void TrainingPlayTest::theNextRunStartsWhereTheHistorySaysTrainingLeftOff() {
  QVERIFY(TSettings::SetText(TOptionId::Player, QStringLiteral("Вера")));
  {
    TWindows w;
    ChooseTraining(w);
    for (int game = 0; game < 2; ++game) {
      QCOMPARE(PlayTraining(w, true).showingMs, 8000);
      if (QTest::currentTestFailed()) return;
    }
    const std::vector<THistoryGame> kept = HistoryGames(2);
    QCOMPARE(kept.size(), std::size_t{2});
    for (const THistoryGame& game : kept) QCOMPARE(game.player, std::optional<std::string>("Вера"));
  }
  TWindows w;
  ChooseTraining(w);
  QCOMPARE(PlayTraining(w, false).showingMs, 6350);
}


// A player typed into Игрок... is kept as the name entry keeps a name: its line breaks as spaces.
void TrainingPlayTest::aPlayerTypedIsKeptByTheNamesRule() {
  TWindows w;
  TMemoryPlayers players;
  w.frmMain.SetPlayerHistory(&players);
  TModalScript script({[&](QWidget* modal) {
    auto* field = Child<QComboBox>(*modal, "cbPlayer");
    field->setEditText(QStringLiteral("Зоя\r\nи Петя"));
    QTest::mouseClick(Child<QPushButton>(*modal, "Button1"), Qt::LeftButton);
  }});
  Child<QAction>(w.frmMain, "PlayerItem")->trigger();
  QCOMPARE(script.Answered(), 1);
  QVERIFY(w.frmMain.Game().Player() == std::optional<std::string>("Зоя  и Петя"));
  QCOMPARE(TSettings::Text(TOptionId::Player), QStringLiteral("Зоя  и Петя"));
}

QTEST_MAIN(TrainingPlayTest)
#include "TrainingPlayTest.moc"
