// Whole games played with events: Generate, the memorise ticks, dragging every piece,
// Check, the message box, the name entry and the record in Record.txt.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <new>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

class GamePlayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void perfectGameIsRecorded();
  void everyPerfectGameTakesTheTypedName();
  void gameBelowSixAsksNothingAndWritesNothing();
  void recordErrorIsShownAndTheGameGoesOn_data();
  void recordErrorIsShownAndTheGameGoesOn();
  void enablingARunningTimerKeepsItsPeriod();
};

namespace {

// A results store out of memory: every append throws std::bad_alloc.
class TExhaustedResults : public IResultsStore {
 public:
  void AppendResult(std::string_view, std::int32_t) override { throw std::bad_alloc(); }
};

// Generate by a click, then the memorise ticks by the handler, checking the count,
// the progress bar and the strips at each second; returns with the board shown.
void PlayMemorisePhase(TWindows& w) {
  auto* lbmain = Child<QLabel>(w.frmMain, "lbmain");
  auto* pbr = Child<QProgressBar>(w.frmMain, "pbr");
  auto* Button1 = Child<QPushButton>(w.frmMain, "Button1");
  auto* Button2 = Child<QPushButton>(w.frmMain, "Button2");

  QTest::mouseClick(Button2, Qt::LeftButton);
  QVERIFY(!Button2->isEnabled());
  QVERIFY(Child<QTimer>(w.frmMain, "Timer1")->isActive());
  for (int second = 1; second <= 8; ++second) {
    if (second > 1) w.frmMain.Timer1Timer();
    QCOMPARE(lbmain->text(), QString::number(second));
    QCOMPARE(lbmain->size(), lbmain->sizeHint());
    QCOMPARE(pbr->value(), second);
    QVERIFY(pbr->isVisible());
    QVERIFY(w.pn1->isVisible());
    QVERIFY(!w.pn2->isVisible());
  }
  w.frmMain.Timer1Timer();  // the ninth second ends the phase on the easy level
  QCOMPARE(lbmain->text(), QString());
  QVERIFY(!pbr->isVisible());
  QVERIFY(!w.pn1->isVisible());
  QVERIFY(w.pn2->isVisible());
  QVERIFY(Button1->isEnabled());
  QVERIFY(!Child<QTimer>(w.frmMain, "Timer1")->isActive());
  QVERIFY(Child<QTimer>(w.frmMain, "Timer2")->isActive());
  QCOMPARE(w.StatusText(1), QStringLiteral("1"));
}

// Drags piece k onto the place of pattern figure target(k).
template <typename Target>
void ArrangePieces(TWindows& w, Target target) {
  for (int k = 0; k < kPairs; ++k) {
    const TShape& goal = w.frmMain.Board().Figure(StripId::pn1, target(k));
    w.DragPiece(k, goal.Left, goal.Top);
    QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, k).Left, goal.Left);
    QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, k).Top, goal.Top);
  }
}

}  // namespace

void GamePlayTest::perfectGameIsRecorded() {
  TWindows w;
  w.WriteRecord("Old 12\r\n");
  PlayMemorisePhase(w);
  if (QTest::currentTestFailed()) return;
  std::array<int, kPairs> pattern{};
  for (int k = 0; k < kPairs; ++k) pattern[static_cast<std::size_t>(k)] = w.frmMain.Board().Figure(StripId::pn1, k).Left;

  ArrangePieces(w, [](int k) { return k; });
  w.frmMain.Timer2Timer();
  w.frmMain.Timer2Timer();
  QCOMPARE(w.StatusText(1), QStringLiteral("3"));

  TModalScript::Box message;
  QString offeredName;
  TModalScript script({TModalScript::PressOk(&message), [&](QWidget* modal) {
                         QCOMPARE(modal, static_cast<QWidget*>(&w.InNM));
                         auto* edName = Child<QLineEdit>(w.InNM, "edName");
                         offeredName = edName->text();
                         TypeText(edName, QStringLiteral("Аня <b>x</b>"));
                         QTest::mouseClick(Child<QPushButton>(w.InNM, "Button1"), Qt::LeftButton);
                       }});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);

  QCOMPARE(script.Answered(), 2);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(message.text, QStringLiteral("6 правильных"));
  QCOMPARE(message.title, ExpectedTitle());
  QCOMPARE(message.icon, int(QMessageBox::NoIcon));
  QVERIFY(message.overMainWindow);
  QCOMPARE(offeredName, QString());
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n") + QStringLiteral("Аня <b>x</b> 3\r\n").toUtf8());

  // Review: the pattern again above the player's arrangement, ready for the next game.
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 6 из 6"));
  QCOMPARE(w.StatusText(1), QString());
  QVERIFY(w.pn1->isVisible());
  QVERIFY(w.pn2->isVisible());
  QVERIFY(!Child<QPushButton>(w.frmMain, "Button1")->isEnabled());
  QVERIFY(Child<QPushButton>(w.frmMain, "Button2")->isEnabled());
  QVERIFY(!Child<QTimer>(w.frmMain, "Timer2")->isActive());
  for (int k = 0; k < kPairs; ++k) QCOMPARE(w.frmMain.Board().Figure(StripId::pn1, k).Left, pattern[static_cast<std::size_t>(k)]);

  // The next game starts from home with the clock cleared.
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  QCOMPARE(w.StatusText(0), QString());
  QVERIFY(!w.pn2->isVisible());
  for (int k = 0; k < kPairs; ++k) QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, k).Left, SlotLeft(k));
}

// The name entry opens the same way after every perfect game of a run, however the last
// one was closed: the field has the focus with the last name selected, so the letters typed
// replace it, and Tab then Enter on OK keeps them.
void GamePlayTest::everyPerfectGameTakesTheTypedName() {
  TWindows w;
  QStringList selected;
  QStringList focused;
  for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Zoe"), QStringLiteral("Ida")}) {
    PlayMemorisePhase(w);
    if (QTest::currentTestFailed()) return;
    ArrangePieces(w, [](int k) { return k; });
    TModalScript script({TModalScript::PressOk(nullptr), [&](QWidget* modal) {
                           QVERIFY(QTest::qWaitForWindowActive(modal));
                           QWidget* focus = QApplication::focusWidget();
                           focused << (focus ? focus->objectName() : QString());
                           auto* edName = qobject_cast<QLineEdit*>(focus);
                           selected << (edName ? edName->selectedText() : QString());
                           TypeText(focus, name);
                           QTest::keyClick(focus, Qt::Key_Tab);
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                           QVERIFY2(!modal->isVisible(), "Tab and Enter left the name entry open");
                         }});
    QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
    QCOMPARE(script.Answered(), 2);
    QCOMPARE(script.Unexpected(), 0);
  }
  QCOMPARE(focused, QStringList({"edName", "edName", "edName"}));
  QCOMPARE(selected, QStringList({"", "Ann", "Zoe"}));
  QCOMPARE(w.ReadRecord(), QByteArray("Ann 1\r\nZoe 1\r\nIda 1\r\n"));
}

void GamePlayTest::gameBelowSixAsksNothingAndWritesNothing() {
  TWindows w;
  w.WriteRecord("Old 12\r\n");
  PlayMemorisePhase(w);
  if (QTest::currentTestFailed()) return;
  // Every piece on its neighbour's place: none counts.
  ArrangePieces(w, [](int k) { return (k + 1) % kPairs; });

  TModalScript::Box message;
  TModalScript script({TModalScript::PressOk(&message)});
  // The handler asks for a name, when it does, before the click returns.
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);

  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(message.text, QStringLiteral("0 правильных"));
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 0 из 6"));
  QCOMPARE(w.StatusText(1), QString());
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n"));
}

void GamePlayTest::recordErrorIsShownAndTheGameGoesOn_data() {
  QTest::addColumn<bool>("outOfMemory");
  QTest::addColumn<QString>("text");
  QTest::newRow("a folder where Record.txt should be") << false << QStringLiteral("File access denied.");
  QTest::newRow("a store out of memory") << true << QStringLiteral("std::bad_alloc.");  // the box ends its text with a full stop
}

void GamePlayTest::recordErrorIsShownAndTheGameGoesOn() {
  QFETCH(bool, outOfMemory);
  QFETCH(QString, text);
  TExhaustedResults exhausted;
  TWindows w(outOfMemory ? &exhausted : nullptr);
  if (!outOfMemory) QVERIFY(QDir().mkdir(w.RecordPath()));
  PlayMemorisePhase(w);
  if (QTest::currentTestFailed()) return;
  ArrangePieces(w, [](int k) { return k; });

  TModalScript::Box message;
  TModalScript::Box error;
  TModalScript script({TModalScript::PressOk(&message),
                       [&](QWidget*) { QTest::mouseClick(Child<QPushButton>(w.InNM, "Button1"), Qt::LeftButton); },
                       TModalScript::PressOk(&error)});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);

  QCOMPARE(script.Answered(), 3);
  QCOMPARE(error.text, text);
  QCOMPARE(error.icon, int(QMessageBox::Critical));
  QCOMPARE(error.title, ExpectedTitle());
  QVERIFY(error.overMainWindow);
  // The handler ended, the window did not: the next game can be started.
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 6 из 6"));
  QCOMPARE(w.StatusText(1), QString());
  QVERIFY(Child<QPushButton>(w.frmMain, "Button2")->isEnabled());
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  QVERIFY(Child<QTimer>(w.frmMain, "Timer1")->isActive());
}

void GamePlayTest::enablingARunningTimerKeepsItsPeriod() {
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  auto* Timer1 = Child<QTimer>(w.frmMain, "Timer1");
  QTRY_VERIFY(Timer1->remainingTime() < 1000);
  // No event is handled between the two readings, so the time left can only shrink
  // unless the timer was started again.
  const int left = Timer1->remainingTime();
  QVERIFY(left < 1000);
  w.frmMain.SetTimerEnabled(TimerId::Timer1, true);
  QVERIFY(Timer1->isActive());
  QVERIFY(Timer1->remainingTime() <= left);
  w.frmMain.SetTimerEnabled(TimerId::Timer2, false);  // disabling a stopped timer: nothing
  QVERIFY(!Child<QTimer>(w.frmMain, "Timer2")->isActive());
}

// The settings file is the game's, as start-up names it: the name typed is kept there as
// the player, in the settings of this test's own (XDG_CONFIG_HOME).
void GamePlayTest::initTestCase() { QCoreApplication::setOrganizationName(QStringLiteral("velnor")); }

QTEST_MAIN(GamePlayTest)
#include "GamePlayTest.moc"
