// The game on a real Wayland compositor (a headless weston that with-weston.sh starts): the
// main window shows, a game is played and checked, and every dialog and message box is
// transient for the main window, so that the compositor places it over the game.
#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

class WaylandTest : public QObject {
  Q_OBJECT

 private slots:
  void runsOnWayland();
  void aGameIsPlayedAndItsBoxBelongsToTheGame();
  void dialogsBelongToTheGame();
};

namespace {

struct Seen {
  bool exposed = false;
  bool transient = false;
  bool noMinMax = false;
};

// Notes how the modal window stands to the main window, then closes it.
TModalScript::Step Note(TWindows& w, Seen* seen) {
  return [&w, seen](QWidget* modal) {
    seen->exposed = QTest::qWaitForWindowExposed(modal);
    seen->transient = modal->windowHandle() && modal->windowHandle()->transientParent() == w.frmMain.windowHandle();
    seen->noMinMax = !(modal->windowFlags() & Qt::WindowMinMaxButtonsHint);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->button(QMessageBox::Ok)->click();
    } else {
      modal->close();
    }
  };
}

}  // namespace

void WaylandTest::runsOnWayland() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
  TWindows w;
  QVERIFY(QTest::qWaitForWindowExposed(&w.frmMain));
  QVERIFY(w.pn1->isVisible());
}

void WaylandTest::aGameIsPlayedAndItsBoxBelongsToTheGame() {
  TWindows w;
  QVERIFY(QTest::qWaitForWindowExposed(&w.frmMain));
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  QVERIFY(w.pn2->isVisible());
  // Every piece one slot along from its figure: never perfect, so no name is asked.
  for (int k = 0; k < kPairs; ++k) {
    const TShape& figure = w.frmMain.Board().Figure(StripId::pn1, k);
    w.DragPiece(k, figure.Left < SlotLeft(3) ? figure.Left + 56 * 3 : figure.Left - 56 * 3, figure.Top);
  }
  Seen score;
  TModalScript script({Note(w, &score)});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  QVERIFY(score.exposed);
  QVERIFY(score.transient);
  QVERIFY(score.noMinMax);
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 0 из 6"));
}

void WaylandTest::dialogsBelongToTheGame() {
  TWindows w;
  QVERIFY(QTest::qWaitForWindowExposed(&w.frmMain));
  w.WriteRecord("Anna 12\r\n");
  Seen results, help, about;
  TModalScript script({Note(w, &results), Note(w, &help), Note(w, &about)});
  Child<QAction>(w.frmMain, "N10")->trigger();
  Child<QAction>(w.frmMain, "HowToPlay")->trigger();
  Child<QAction>(w.frmMain, "N9")->trigger();
  QCOMPARE(script.Answered(), 3);
  QCOMPARE(script.Unexpected(), 0);
  for (const Seen* seen : {&results, &help, &about}) {
    QVERIFY(seen->exposed);
    QVERIFY(seen->transient);
    QVERIFY(seen->noMinMax);
  }
}

QTEST_MAIN(WaylandTest)
#include "WaylandTest.moc"
