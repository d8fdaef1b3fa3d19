// "Менять местами": with the mouse, a piece dropped over another trades places with it,
// both slide there briefly, and the check scores the places they traded; off, a drop
// buries the other piece as it always did; the choice kept between runs.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "WindowTesting.h"
#include "windows/settings/Settings.h"
#include "windows/main/StripPanel.h"

using namespace velnor;
using namespace velnor::test;

class SwapOnDropTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void dropOverAPieceSwapsThem_data();
  void dropOverAPieceSwapsThem();
  void perfectGameBySwapsIsScoredAndRecorded();
  void choiceIsKeptBetweenRuns();
};

namespace {

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TStripPanel* Pieces(const TWindows& w) { return static_cast<TStripPanel*>(w.pn2); }

TPoint Place(const TWindows& w, int pair) {
  const TShape& piece = w.frmMain.Board().Figure(StripId::pn2, pair);
  return {piece.Left, piece.Top};
}

void StartArranging(TWindows& w, bool swap) {
  if (swap) Child<QAction>(w.frmMain, "SwapOnDrop")->trigger();
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
}

}  // namespace

void SwapOnDropTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  // As the game names itself at start-up: QSettings keeps nothing for no organisation.
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
}

void SwapOnDropTest::init() { TSettings::SetOn(TOptionId::SwapOnDrop, false); }

void SwapOnDropTest::cleanup() { TSettings::SetOn(TOptionId::SwapOnDrop, false); }

void SwapOnDropTest::dropOverAPieceSwapsThem_data() {
  QTest::addColumn<bool>("swap");
  QTest::addColumn<int>("dx");  // how far from piece 4's place piece 1 is dropped
  QTest::newRow("on, right over it") << true << 0;
  QTest::newRow("on, 20 pixels short") << true << -20;
  QTest::newRow("off, right over it") << false << 0;
  QTest::newRow("off, 20 pixels short") << false << -20;
}

void SwapOnDropTest::dropOverAPieceSwapsThem() {
  QFETCH(bool, swap);
  QFETCH(int, dx);
  TWindows w;
  StartArranging(w, swap);
  // Piece 4 first goes a little aside, so that it stands where no slot is.
  w.DragPiece(4, SlotLeft(4) + 5, 12);
  const TPoint other = Place(w, 4);
  w.DragPiece(1, other.x + dx, 3);
  if (swap) {
    QCOMPARE(Place(w, 1), other);
    QCOMPARE(Place(w, 4), (TPoint{SlotLeft(1), kSlotTop}));
    QVERIFY(Pieces(w)->Sliding());
    QTRY_VERIFY(!Pieces(w)->Sliding());
  } else {
    // As written: the dropped piece stays where it was let go, over the other.
    QCOMPARE(Place(w, 1), (TPoint{other.x + dx, 3}));
    QCOMPARE(Place(w, 4), other);
    QVERIFY(!Pieces(w)->Sliding());
  }
  // Once still, the pieces look as pieces put there without a slide do.
  const QImage after = Grab(w.pn2);
  TBoard& board = w.frmMain.Board();
  const TPoint at1 = Place(w, 1), at4 = Place(w, 4);
  board.SetPos(StripId::pn2, 1, 100, 0);
  board.SetPos(StripId::pn2, 4, 200, 0);
  board.SetPos(StripId::pn2, 1, at1.x, at1.y);
  board.SetPos(StripId::pn2, 4, at4.x, at4.y);
  QCOMPARE(Grab(w.pn2), after);

  // The check scores the places as they are now.
  const int expected = w.frmMain.Game().Score();
  TModalScript::Box message;
  TModalScript script({TModalScript::PressOk(&message)});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(message.text, QStringLiteral("%1 правильных").arg(expected));
}

void SwapOnDropTest::perfectGameBySwapsIsScoredAndRecorded() {
  TWindows w;
  StartArranging(w, true);
  // Slot by slot, the piece that belongs there is dropped on the piece standing there.
  for (int slot = 0; slot < kPairs; ++slot) {
    int pair = 0;
    while (PatternSlot(w, pair) != slot) ++pair;
    if (Place(w, pair).x != SlotLeft(slot)) w.DragPiece(pair, SlotLeft(slot) + 3, kSlotTop);
    QCOMPARE(Place(w, pair), (TPoint{SlotLeft(slot), kSlotTop}));
  }
  // Every piece on a slot of its own: no piece was buried.
  for (int k = 0; k < kPairs; ++k) QCOMPARE(Place(w, k).x, SlotLeft(PatternSlot(w, k)));
  w.frmMain.Timer2Timer();
  TModalScript::Box message;
  TModalScript script({TModalScript::PressOk(&message), [](QWidget* modal) {
                         TypeText(Child<QLineEdit>(*modal, "edName"), QStringLiteral("Swap"));
                         Child<QPushButton>(*modal, "Button1")->click();
                       }});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Answered(), 2);
  QCOMPARE(message.text, QStringLiteral("6 правильных"));
  QCOMPARE(w.ReadRecord(), QByteArray("Swap 2\r\n"));
}

void SwapOnDropTest::choiceIsKeptBetweenRuns() {
  auto w = std::make_unique<TWindows>();
  auto* option = Child<QAction>(w->frmMain, "SwapOnDrop");
  QCOMPARE(option->text().remove(QLatin1Char('&')), QStringLiteral("Менять местами"));
  QVERIFY(option->isCheckable());
  QVERIFY(!option->isChecked());  // off by default
  QVERIFY(!w->frmMain.Drag().SwapOnDrop());
  QVERIFY(Child<QMenu>(w->frmMain, "N3")->actions().contains(option));
  for (const bool on : {true, false}) {
    option->trigger();
    QCOMPARE(w->frmMain.Drag().SwapOnDrop(), on);
    w.reset();
    QCOMPARE(QSettings().value(QStringLiteral("play/swapOnDrop")).toBool(), on);
    w = std::make_unique<TWindows>();
    option = Child<QAction>(w->frmMain, "SwapOnDrop");
    QCOMPARE(option->isChecked(), on);
    QCOMPARE(w->frmMain.Drag().SwapOnDrop(), on);
  }
}

QTEST_MAIN(SwapOnDropTest)
#include "SwapOnDropTest.moc"
