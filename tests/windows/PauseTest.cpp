// Игра → Пауза, Прервать игру and Показать ответ in the window: what each shows, what the
// counts do (ticked by hand, never waited for), and that nothing goes to Record.txt or the
// history that should not.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <exception>
#include <memory>

#include "WindowTesting.h"
#include "results/HistoryStore.h"
#include "tests/support/FixedClock.h"
#include "windows/history/HistorySwitch.h"
#include "windows/main/StripPanel.h"
#include "windows/settings/Settings.h"

using namespace velnor;
using namespace velnor::test;

class PauseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void commandsAreEnabledOnlyWhenTheGameAllowsThem();
  void aPausedShowingIsHiddenAndStartsAgainOnResume();
  void aPausedArrangingKeepsItsClockAndCountsNoSecondOfThePause_data();
  void aPausedArrangingKeepsItsClockAndCountsNoSecondOfThePause();
  void anAbandonedGameLeavesTheWindowAsBeforeGenerateAndNoRecord();
  void theAnswerPutsThePiecesInThePatternsOrderAndChangesNoRecord_data();
  void theAnswerPutsThePiecesInThePatternsOrderAndChangesNoRecord();
  void losingTheFocusPausesOnlyWhenAskedTo();
  void theNoteTakesTheStripsPlaceAtEveryScale_data();
  void theNoteTakesTheStripsPlaceAtEveryScale();
};

namespace {

QTimer* Timer(const TWindows& w, const char* name) { return Child<QTimer>(w.frmMain, name); }
QAction* Item(const TWindows& w, const char* name) { return Child<QAction>(w.frmMain, name); }
TStripPanel* Pieces(const TWindows& w) { return static_cast<TStripPanel*>(w.pn2); }

// The games the history holds, once its writer has written those it was given; none while
// the file is not there or not yet readable (the writer holds it, on a busy machine longer
// than a reading waits).
std::size_t HistoryGames() {
  TFixedClock clock;
  if (!QFile::exists(THistorySwitch::FileName())) return 0;
  try {
    return THistoryStore(THistorySwitch::FileName().toStdString(), clock).Entries(std::nullopt).size();
  } catch (const std::exception&) {
    return 0;
  }
}

// Checks the arrangement, answering the score's box and, for a perfect game, the name entry.
void Check(TWindows& w, const QString& name = QString()) {
  std::vector<TModalScript::Step> steps{TModalScript::PressOk(nullptr)};
  if (!name.isEmpty()) {
    steps.push_back([&w, name](QWidget*) {
      Child<QLineEdit>(w.InNM, "edName")->setText(name);
      QTest::mouseClick(Child<QPushButton>(w.InNM, "Button1"), Qt::LeftButton);
    });
  }
  const int boxes = static_cast<int>(steps.size());
  TModalScript script(std::move(steps));
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Answered(), boxes);
  QCOMPARE(script.Unexpected(), 0);
}

void PlacePieces(TWindows& w, int offset) {
  TBoard& board = w.frmMain.Board();
  for (int k = 0; k < kPairs; ++k) board.SetPos(StripId::pn2, k, board.Figure(StripId::pn1, k).Left + offset, kSlotTop);
}

// The pause's own look: both strips hidden, no count running, nothing to press, the note up.
void VerifyPaused(const TWindows& w) {
  QVERIFY(!w.pn1->isVisible());
  QVERIFY(!w.pn2->isVisible());
  QVERIFY(!Timer(w, "Timer1")->isActive());
  QVERIFY(!Timer(w, "Timer2")->isActive());
  QVERIFY(!Child<QPushButton>(w.frmMain, "Button1")->isEnabled());
  QVERIFY(!Child<QPushButton>(w.frmMain, "Button2")->isEnabled());
  QVERIFY(Item(w, "PauseItem")->isChecked());
  auto* note = Child<QLabel>(w.frmMain, "PauseNote");
  QVERIFY(note->isVisible());
  QVERIFY(note->text().startsWith(QStringLiteral("Пауза.")));
  QVERIFY(note->hasFocus());  // where a screen reader hears it
}

}  // namespace

void PauseTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
}

void PauseTest::init() {
  TSettings::SetOn(TOptionId::ShowMistakes, false);
  TSettings::SetOn(TOptionId::PauseWhenInactive, false);
  QFile::remove(THistorySwitch::FileName());
}

void PauseTest::cleanup() {
  TSettings::SetOn(TOptionId::ShowMistakes, false);
  TSettings::SetOn(TOptionId::PauseWhenInactive, false);
  QApplication::setEffectEnabled(Qt::UI_General, true);
  TSettings::SetChoice(TOptionId::Scale, QStringLiteral("100"));
}

void PauseTest::commandsAreEnabledOnlyWhenTheGameAllowsThem() {
  TWindows w;
  // After the written items, in the order the game's course meets them.
  const QList<QAction*> items = Child<QMenu>(w.frmMain, "N1")->actions();
  QStringList names;
  for (QAction* item : items) names << item->objectName();
  QCOMPARE(names, (QStringList{"N10", "StatisticsItem", "PlayerItem", "N2", QString(), "PauseItem", "AbandonItem", "AnswerItem"}));
  QCOMPARE(Item(w, "PauseItem")->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}));

  struct Expected {
    const char* when;
    bool pause, abandon, answer;
  };
  const auto verify = [&w](const Expected& e) {
    const QString when = QString::fromLatin1(e.when);
    QVERIFY2(Item(w, "PauseItem")->isEnabled() == e.pause, qPrintable(when));
    QVERIFY2(Item(w, "AbandonItem")->isEnabled() == e.abandon, qPrintable(when));
    QVERIFY2(Item(w, "AnswerItem")->isEnabled() == e.answer, qPrintable(when));
  };
  verify({"idle", false, false, false});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  verify({"memorising", true, true, false});
  w.FinishMemorising();
  verify({"arranging", true, true, false});
  Item(w, "PauseItem")->trigger();
  verify({"paused", true, true, false});
  Item(w, "PauseItem")->trigger();
  Check(w);
  verify({"after a check", false, false, true});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  verify({"the next game", true, true, false});
  Item(w, "AbandonItem")->trigger();
  verify({"abandoned", false, false, false});
}

void PauseTest::aPausedShowingIsHiddenAndStartsAgainOnResume() {
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.frmMain.Timer1Timer();
  w.frmMain.Timer1Timer();
  QCOMPARE(Child<QLabel>(w.frmMain, "lbmain")->text(), QStringLiteral("3"));
  std::array<std::int32_t, kPairs> pattern{};
  for (int k = 0; k < kPairs; ++k) pattern[k] = w.frmMain.Board().Figure(StripId::pn1, k).Left;

  PressKey(w, Qt::Key_P);
  VerifyPaused(w);
  w.frmMain.Timer1Timer();  // a tick that was already on its way counts nothing
  QCOMPARE(Child<QLabel>(w.frmMain, "lbmain")->text(), QStringLiteral("3"));

  PressKey(w, Qt::Key_P);
  QVERIFY(!Item(w, "PauseItem")->isChecked());
  QVERIFY(!Child<QLabel>(w.frmMain, "PauseNote")->isVisible());
  QVERIFY(w.pn1->isVisible());
  QVERIFY(w.pn1->hasFocus());  // read again to a screen reader
  QVERIFY(Timer(w, "Timer1")->isActive());
  QCOMPARE(Child<QLabel>(w.frmMain, "lbmain")->text(), QStringLiteral("1"));
  for (int k = 0; k < kPairs; ++k) QCOMPARE(w.frmMain.Board().Figure(StripId::pn1, k).Left, pattern[k]);
  // The whole showing again: 8 seconds on Easy from the resume.
  for (int second = 1; second < TGame::kEasy - 1; ++second) {
    w.frmMain.Timer1Timer();
    QVERIFY2(w.pn1->isVisible(), qPrintable(QString::number(second)));
  }
  w.frmMain.Timer1Timer();
  QVERIFY(w.pn2->isVisible());
  QCOMPARE(w.StatusText(1), QStringLiteral("1"));
}

void PauseTest::aPausedArrangingKeepsItsClockAndCountsNoSecondOfThePause_data() {
  QTest::addColumn<bool>("byKey");  // the Pause key, or the menu's item
  QTest::newRow("Pause key") << true;
  QTest::newRow("menu item") << false;
}

void PauseTest::aPausedArrangingKeepsItsClockAndCountsNoSecondOfThePause() {
  QFETCH(bool, byKey);
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  w.frmMain.Timer2Timer();
  w.frmMain.Timer2Timer();
  QCOMPARE(w.StatusText(1), QStringLiteral("3"));
  PlacePieces(w, 0);
  const auto toggle = [&] {
    if (byKey) {
      PressKey(w, Qt::Key_Pause);
    } else {
      Item(w, "PauseItem")->trigger();
    }
  };

  toggle();
  VerifyPaused(w);
  for (int i = 0; i < 5; ++i) w.frmMain.Timer2Timer();
  QCOMPARE(w.StatusText(1), QStringLiteral("3"));

  toggle();
  QVERIFY(w.pn2->isVisible());
  QVERIFY(w.pn2->hasFocus());
  QVERIFY(!w.pn1->isVisible());
  QVERIFY(Timer(w, "Timer2")->isActive());
  QVERIFY(Child<QPushButton>(w.frmMain, "Button1")->isEnabled());
  QCOMPARE(w.StatusText(1), QStringLiteral("3"));
  w.frmMain.Timer2Timer();
  QCOMPARE(w.StatusText(1), QStringLiteral("4"));
  // The pieces are where they were: a perfect game, kept with the seconds counted outside the pause.
  Check(w, QStringLiteral("Ada"));
  QCOMPARE(w.ReadRecord(), QByteArray("Ada 4\r\n"));
  QTRY_COMPARE(HistoryGames(), std::size_t(1));
  TFixedClock clock;
  QCOMPARE(THistoryStore(THistorySwitch::FileName().toStdString(), clock).Entries(std::nullopt)[0].seconds, 4);
}

void PauseTest::anAbandonedGameLeavesTheWindowAsBeforeGenerateAndNoRecord() {
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  PlacePieces(w, 0);
  Check(w, QStringLiteral("Ada"));  // one game kept, for the abandoned ones to leave alone
  QTRY_COMPARE(HistoryGames(), std::size_t(1));
  const QImage idle = [] {
    TWindows fresh;
    Child<QPushButton>(fresh.frmMain, "Button2")->clearFocus();
    return fresh.frmMain.Client()->grab().toImage();
  }();

  // Memorising, arranging, and paused in each: every one leaves the window as a fresh one.
  for (const bool arrange : {false, true})
    for (const bool pause : {false, true}) {
      const QString when = QStringLiteral("%1%2").arg(arrange ? "arranging" : "memorising", pause ? ", paused" : "");
      w.frmMain.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
      QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
      w.frmMain.Timer1Timer();
      if (arrange) {
        w.FinishMemorising();
        w.frmMain.Timer2Timer();
        PlacePieces(w, 0);
      }
      if (pause) Item(w, "PauseItem")->trigger();
      Item(w, "AbandonItem")->trigger();

      QVERIFY2(w.pn1->isVisible() && !w.pn2->isVisible(), qPrintable(when));
      for (int k = 0; k < kPairs; ++k) QCOMPARE(w.frmMain.Board().Figure(StripId::pn1, k).Left, SlotLeft(k));
      QVERIFY2(!Timer(w, "Timer1")->isActive() && !Timer(w, "Timer2")->isActive(), qPrintable(when));
      QVERIFY2(Child<QPushButton>(w.frmMain, "Button2")->isEnabled(), qPrintable(when));
      QVERIFY2(Child<QPushButton>(w.frmMain, "Button2")->hasFocus(), qPrintable(when));
      QVERIFY2(!Child<QPushButton>(w.frmMain, "Button1")->isEnabled(), qPrintable(when));
      QVERIFY2(!Item(w, "PauseItem")->isChecked(), qPrintable(when));
      QCOMPARE(w.StatusText(0), QString());
      QCOMPARE(w.StatusText(1), QString());
      QCOMPARE(Child<QLabel>(w.frmMain, "lbmain")->text(), QString());
      QVERIFY2(w.frmMain.findChild<QLabel*>(QStringLiteral("PauseNote")) == nullptr ||
                   !w.frmMain.findChild<QLabel*>(QStringLiteral("PauseNote"))->isVisible(),
               qPrintable(when));
      // The focus aside, which a fresh window has nowhere yet, the same pixels.
      Child<QPushButton>(w.frmMain, "Button2")->clearFocus();
      QVERIFY2(w.frmMain.Client()->grab().toImage() == idle, qPrintable(when));
    }
  // Checked games alone are kept.
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  Check(w);
  QCOMPARE(w.ReadRecord(), QByteArray("Ada 1\r\n"));
  QTRY_COMPARE(HistoryGames(), std::size_t(2));
}

void PauseTest::theAnswerPutsThePiecesInThePatternsOrderAndChangesNoRecord_data() {
  QTest::addColumn<bool>("animated");
  QTest::newRow("sliding") << true;
  QTest::newRow("animations off") << false;
}

void PauseTest::theAnswerPutsThePiecesInThePatternsOrderAndChangesNoRecord() {
  QFETCH(bool, animated);
  QApplication::setEffectEnabled(Qt::UI_General, animated);
  TWindows w;
  Item(w, "ShowMistakes")->trigger();
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  // Two pieces swapped, the others in place.
  PlacePieces(w, 0);
  TBoard& board = w.frmMain.Board();
  board.SetPos(StripId::pn2, 1, board.Figure(StripId::pn1, 4).Left, kSlotTop);
  board.SetPos(StripId::pn2, 4, board.Figure(StripId::pn1, 1).Left, kSlotTop);
  Check(w);
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 4 из 6"));
  QTRY_COMPARE(HistoryGames(), std::size_t(1));

  Item(w, "AnswerItem")->trigger();
  for (int k = 0; k < kPairs; ++k) {
    QCOMPARE(board.Figure(StripId::pn2, k).Left, board.Figure(StripId::pn1, k).Left);
    QCOMPARE(board.Figure(StripId::pn2, k).Top, kSlotTop);
  }
  QCOMPARE(Pieces(w)->Sliding(), animated);
  QTRY_VERIFY(!Pieces(w)->Sliding());
  // The check's verdicts stay with the pieces: the marks say where each was wrong.
  QCOMPARE(Pieces(w)->ShownVerdict(1), std::optional<bool>(false));
  QCOMPARE(Pieces(w)->ShownVerdict(0), std::optional<bool>(true));
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 4 из 6"));
  QVERIFY(Child<QPushButton>(w.frmMain, "Button2")->isEnabled());
  QCOMPARE(w.ReadRecord(), QByteArray());
  TFixedClock clock;
  const auto games = THistoryStore(THistorySwitch::FileName().toStdString(), clock).Entries(std::nullopt);
  QCOMPARE(games.size(), std::size_t(1));
  QCOMPARE(games[0].score, 4);

  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  QVERIFY(!Item(w, "AnswerItem")->isEnabled());
}

void PauseTest::losingTheFocusPausesOnlyWhenAskedTo() {
  for (const bool on : {false, true}) {
    TSettings::SetOn(TOptionId::PauseWhenInactive, on);
    TWindows w;
    QCOMPARE(Item(w, "PauseWhenInactive")->isChecked(), on);
    QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
    w.FinishMemorising();
    w.frmMain.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!w.frmMain.isActiveWindow());
    QCOMPARE(w.frmMain.Game().Paused(), on);
    QCOMPARE(w.pn2->isVisible(), !on);
    QCOMPARE(Timer(w, "Timer2")->isActive(), !on);
    // Back in the game, a pause waits for the player's own resume.
    PressKey(w, Qt::Key_P);
    QCOMPARE(w.frmMain.Game().Paused(), !on);
  }
  // The item keeps the choice.
  TSettings::SetOn(TOptionId::PauseWhenInactive, false);
  TWindows w;
  Item(w, "PauseWhenInactive")->trigger();
  QVERIFY(TSettings::On(TOptionId::PauseWhenInactive));
}

void PauseTest::theNoteTakesTheStripsPlaceAtEveryScale_data() {
  QTest::addColumn<QString>("scale");
  QTest::newRow("100 %") << QStringLiteral("100");
  QTest::newRow("150 %") << QStringLiteral("150");
  QTest::newRow("fitted to the window") << QStringLiteral("fit");
}

// Over the hidden strips, from the pattern's top to the pieces' bottom, at the window's
// scale, and again when the window's size changes the scale during the pause.
void PauseTest::theNoteTakesTheStripsPlaceAtEveryScale() {
  QFETCH(QString, scale);
  TSettings::SetChoice(TOptionId::Scale, scale);
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  const QRect strips = w.pn1->geometry().united(w.pn2->geometry());
  Item(w, "PauseItem")->trigger();
  auto* note = Child<QLabel>(w.frmMain, "PauseNote");
  QCOMPARE(note->geometry(), strips);
  QCOMPARE(note->font(), w.frmMain.Client()->font());
  if (scale == QLatin1String("fit")) {
    w.frmMain.resize(w.frmMain.size() * 2);
    QTRY_VERIFY(w.frmMain.ScaleFactor() > 1.5);
    QCOMPARE(note->geometry(), w.pn1->geometry().united(w.pn2->geometry()));
  }
}

QTEST_MAIN(PauseTest)
#include "PauseTest.moc"
