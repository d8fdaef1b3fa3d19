// Pointer events on the strips: which piece a press takes, how it follows the pointer,
// that it keeps the pointer until every button is up, and where input is refused.
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

class PointerTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void pieceFollowsThePointer();
  void grabIsMeasuredFromTheWindowFrame();
  void pressTakesTheUppermostBoxUnderThePointer();
  void heldPieceFollowsBeyondTheStripAndStaysInside();
  void anyButtonDragsAndOnlyTheLastReleaseEndsIt();
  void releaseAnywhereInTheWindowEndsTheDrag();
  void patternFiguresDoNotMove();
  void hiddenStripTakesNoInput();
  void hidingTheStripLetsGo();
  void aModalBoxDuringADragLetsGoOfThePiece();

 private:
  void StartArranging();
  const TShape& Piece(int pair) const { return w_->frmMain.Board().Figure(StripId::pn2, pair); }
  // Points of pn2 as the window sees them, for events that go through Qt's routing.
  QPoint InWindow(QPoint p) const { return w_->pn2->mapTo(&w_->frmMain, p); }

  std::unique_ptr<TWindows> w_;
};

void PointerTest::init() { w_ = std::make_unique<TWindows>(); }
void PointerTest::cleanup() { w_.reset(); }

void PointerTest::StartArranging() {
  QTest::mouseClick(Child<QPushButton>(w_->frmMain, "Button2"), Qt::LeftButton);
  w_->FinishMemorising();
  QVERIFY(w_->pn2->isVisible());
}

void PointerTest::pieceFollowsThePointer() {
  StartArranging();
  const QPoint from = w_->PieceCentre(2);
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, from);
  QVERIFY(w_->frmMain.Drag().Dragging());
  QTest::mouseMove(w_->pn2, from + QPoint(30, -5));
  QCOMPARE(Piece(2).Left, SlotLeft(2) + 30);
  QCOMPARE(Piece(2).Top, kSlotTop - 5);
  QTest::mouseMove(w_->pn2, from + QPoint(-7, 4));
  QCOMPARE(Piece(2).Left, SlotLeft(2) - 7);
  QCOMPARE(Piece(2).Top, kSlotTop + 4);
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, from + QPoint(-7, 4));
  QVERIFY(!w_->frmMain.Drag().Dragging());
  for (int k : {0, 1, 3, 4, 5}) QCOMPARE(Piece(k).Left, SlotLeft(k));
}

void PointerTest::grabIsMeasuredFromTheWindowFrame() {
  StartArranging();
  const QPoint at = w_->PieceCentre(4) + QPoint(5, 6);
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, at);
  const QPoint screen = w_->pn2->mapToGlobal(at);
  const QPoint frame = w_->frmMain.frameGeometry().topLeft();
  QCOMPARE(w_->frmMain.Drag().GrabX(), screen.x() - frame.x() - Piece(4).Left);
  QCOMPARE(w_->frmMain.Drag().GrabY(), screen.y() - frame.y() - Piece(4).Top);
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, at);
}

void PointerTest::pressTakesTheUppermostBoxUnderThePointer() {
  StartArranging();
  TBoard& board = w_->frmMain.Board();
  board.SetPos(StripId::pn2, 0, 100, 8);  // red square
  board.SetPos(StripId::pn2, 1, 100, 8);  // lime circle, above it
  // A corner of the boxes, outside the circle's drawing: the circle's box still takes it.
  const QPoint corner(101, 9);
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, corner);
  QTest::mouseMove(w_->pn2, corner + QPoint(20, 0));
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, corner + QPoint(20, 0));
  QCOMPARE(Piece(1).Left, 120);
  QCOMPARE(Piece(0).Left, 100);
  // Above the boxes there is no piece: nothing is taken.
  const QPoint above(60, kSlotTop - 3);
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, above);
  QVERIFY(!w_->frmMain.Drag().Dragging());
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, above);
}

void PointerTest::heldPieceFollowsBeyondTheStripAndStaysInside() {
  StartArranging();
  const QPoint from = w_->PieceCentre(0);
  struct Step {
    QPoint offset;
    int left, top;
  };
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, from);
  for (const Step& step : {Step{{-500, 0}, 1, kSlotTop}, Step{{900, 0}, 311, kSlotTop}, Step{{0, -300}, SlotLeft(0), 1},
                           Step{{0, 300}, SlotLeft(0), 15}, Step{{-SlotLeft(0), 8}, 0, 16},
                           Step{{20, 3}, SlotLeft(0) + 20, kSlotTop + 3}}) {
    QTest::mouseMove(w_->pn2, from + step.offset);
    QCOMPARE(Piece(0).Left, step.left);
    QCOMPARE(Piece(0).Top, step.top);
  }
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, from + QPoint(20, 3));
}

void PointerTest::anyButtonDragsAndOnlyTheLastReleaseEndsIt() {
  StartArranging();
  const QPoint from = w_->PieceCentre(3);
  const QPoint overPiece4 = from + QPoint(40, 0);  // piece 4 is uppermost there
  QTest::mousePress(w_->pn2, Qt::RightButton, Qt::NoModifier, from);
  QTest::mouseMove(w_->pn2, overPiece4);
  QCOMPARE(Piece(3).Left, SlotLeft(3) + 40);
  // A second button: the held piece keeps the pointer, and the first release does
  // not let it go.
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, overPiece4);
  QTest::mouseRelease(w_->pn2, Qt::RightButton, Qt::NoModifier, overPiece4);
  QVERIFY(w_->frmMain.Drag().Dragging());
  QTest::mouseMove(w_->pn2, from + QPoint(-12, 2));
  QCOMPARE(Piece(3).Left, SlotLeft(3) - 12);
  QCOMPARE(Piece(3).Top, kSlotTop + 2);
  QCOMPARE(Piece(4).Left, SlotLeft(4));
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, from + QPoint(-12, 2));
  QVERIFY(!w_->frmMain.Drag().Dragging());

  // A later hover over a piece moves nothing.
  QMouseEvent hover(QEvent::MouseMove, QPointF(w_->PieceCentre(1)), w_->pn2->mapToGlobal(QPointF(w_->PieceCentre(1))),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w_->pn2, &hover);
  for (int k : {0, 1, 2, 4, 5}) QCOMPARE(Piece(k).Left, SlotLeft(k));
  QCOMPARE(Piece(3).Left, SlotLeft(3) - 12);
}

void PointerTest::releaseAnywhereInTheWindowEndsTheDrag() {
  // Through the window, as the window system delivers them: Qt's own routing.
  StartArranging();
  QWindow* window = w_->frmMain.windowHandle();
  const QPoint from = InWindow(w_->PieceCentre(2));
  const QPoint overButton = Child<QWidget>(w_->frmMain, "Button2")->mapTo(&w_->frmMain, QPoint(10, 10));
  QTest::mousePress(window, Qt::MiddleButton, Qt::NoModifier, from);
  QTest::mouseMove(window, overButton);
  QTest::mouseRelease(window, Qt::MiddleButton, Qt::NoModifier, overButton);
  QVERIFY(!w_->frmMain.Drag().Dragging());
  const std::int32_t left = Piece(2).Left;
  QTest::mouseMove(window, from + QPoint(15, 0));
  QCOMPARE(Piece(2).Left, left);
  QVERIFY(Child<QPushButton>(w_->frmMain, "Button2")->isEnabled() == false);  // the release clicked nothing
}

void PointerTest::patternFiguresDoNotMove() {
  StartArranging();
  // Review: both strips shown. (A shuffle that left every figure home scores 6 and
  // asks for a name: the second step answers it.)
  TModalScript script({TModalScript::PressOk(nullptr), [&](QWidget*) { w_->InNM.Button1Click(); }});
  QTest::mouseClick(Child<QPushButton>(w_->frmMain, "Button1"), Qt::LeftButton);
  QVERIFY(w_->pn1->isVisible());
  const TShape& figure = w_->frmMain.Board().Figure(StripId::pn1, 0);
  const std::int32_t left = figure.Left;
  const QPoint at(figure.Left + 28, figure.Top + 24);
  QTest::mousePress(w_->pn1, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(w_->pn1, at + QPoint(30, 0));
  QTest::mouseRelease(w_->pn1, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 0));
  QVERIFY(!w_->frmMain.Drag().Dragging());
  QCOMPARE(figure.Left, left);
}

void PointerTest::hiddenStripTakesNoInput() {
  QVERIFY(!w_->pn2->isVisible());
  QWindow* window = w_->frmMain.windowHandle();
  const QPoint at = InWindow(w_->PieceCentre(0));
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(window, at + QPoint(30, 0));
  QVERIFY(!w_->frmMain.Drag().Dragging());
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 0));
  QCOMPARE(Piece(0).Left, SlotLeft(0));
}

void PointerTest::hidingTheStripLetsGo() {
  StartArranging();
  QTest::mousePress(w_->pn2, Qt::LeftButton, Qt::NoModifier, w_->PieceCentre(0));
  w_->frmMain.Board().SetVisible(StripId::pn2, false);
  QVERIFY(!w_->frmMain.Drag().Dragging());
  QTest::mouseRelease(w_->pn2, Qt::LeftButton, Qt::NoModifier, w_->PieceCentre(0));
}

void PointerTest::aModalBoxDuringADragLetsGoOfThePiece() {
  // Through the window, as the window system delivers them: the release goes to the box.
  StartArranging();
  w_->WriteRecord("Anna 12\r\n");
  QWindow* window = w_->frmMain.windowHandle();
  const QPoint onA = InWindow(w_->PieceCentre(0));
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onA);
  QTest::mouseMove(window, onA + QPoint(10, 0));
  QCOMPARE(Piece(0).Left, SlotLeft(0) + 10);
  TModalScript script({[](QWidget* box) {
    QTest::mouseRelease(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    TModalScript::PressOk(nullptr)(box);
  }});
  QTest::keyClick(&w_->frmMain, Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(script.Answered(), 1);
  QVERIFY(!w_->frmMain.Drag().Dragging());

  // The next press takes the piece under it: B moves, A stays where it was left.
  const QPoint onB = InWindow(w_->PieceCentre(3));
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onB);
  QTest::mouseMove(window, onB + QPoint(20, 0));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onB + QPoint(20, 0));
  QCOMPARE(Piece(0).Left, SlotLeft(0) + 10);
  QCOMPARE(Piece(3).Left, SlotLeft(3) + 20);

  // A press on an empty part of the strip, after another lost release, moves nothing.
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onA + QPoint(10, 0));
  TModalScript again({TModalScript::PressOk(nullptr)});
  QTest::keyClick(&w_->frmMain, Qt::Key_R, Qt::ControlModifier);
  const QPoint empty = InWindow(QPoint(SlotLeft(1) + 28, 3));
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, empty);
  QTest::mouseMove(window, empty + QPoint(30, 0));
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, empty + QPoint(30, 0));
  QCOMPARE(Piece(0).Left, SlotLeft(0) + 10);
  QCOMPARE(Piece(3).Left, SlotLeft(3) + 20);
}

QTEST_MAIN(PointerTest)
#include "PointerTest.moc"
