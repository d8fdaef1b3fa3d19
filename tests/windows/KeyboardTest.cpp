// The whole game from the keyboard: focus when the pieces appear, the arrange keys on
// pn2, Enter on the buttons, the name entry, the held piece's look, the focus after a
// check, the new-game and quit keys, and a pointer game's pixels untouched.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "WindowTesting.h"
#include "windows/main/StripPanel.h"

using namespace velnor;
using namespace velnor::test;

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void perfectGameWithKeysOnly();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void piecesTakeTheFocusInTabOrder();
  void pointerGameShowsNoMark();
  void markShownFromTheStartOfAKeyGame_data();
  void markShownFromTheStartOfAKeyGame();
  void heldPieceIsLiftedInAHighlightFrame();
  void checkLeavesTheFocusOnGenerate_data();
  void checkLeavesTheFocusOnGenerate();
  void newGameKeysPressGenerateWhenEnabled_data();
  void newGameKeysPressGenerateWhenEnabled();
  void ctrlQQuitsAsCtrlXDoes();
};

namespace {

QWidget* Focused() { return QApplication::focusWidget(); }

// A key pressed and released on whatever has the focus, as the player's keyboard does.
// While a modal window is open the keys go to it, once it has taken the focus.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    QVERIFY(QTest::qWaitFor([modal] { return Focused() && modal->isAncestorOf(Focused()); }));
  }
  QWidget* target = Focused();
  QVERIFY2(target, "nothing has the focus");
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void Keys(int key, int times) {
  for (int i = 0; i < times; ++i) Key(key);
}

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

auto* StripOf(const TWindows& w) { return static_cast<TStripPanel*>(w.pn2); }

// The main window active again, as the desktop leaves it when a box it opened closes.
void Reactivate(TWindows& w) {
  w.frmMain.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
}

// Checks the arrangement as it stands with the pointer, answering the score's box.
void CheckByPointer(TWindows& w) {
  TModalScript script({TModalScript::PressOk(nullptr)});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  Reactivate(w);
}

// The same from the pieces' strip: Tab to "Проверить размещение" and Enter.
void CheckByKeys(TWindows& w) {
  TModalScript script({TModalScript::PressOk(nullptr)});
  Key(Qt::Key_Tab);
  Key(Qt::Key_Return);
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
  Reactivate(w);
}

// Puts every piece under its pattern figure with keys alone: slot by slot, select the
// piece that belongs there and bring it with a digit (even slots) or by carrying it
// with the arrows (odd slots). Each move swaps the slot's piece out to the right.
void ArrangeWithKeys(TWindows& w) {
  const TPieceKeys& keys = w.frmMain.Keys();
  for (int slot = 0; slot < kPairs; ++slot) {
    int pair = 0;
    while (PatternSlot(w, pair) != slot) ++pair;
    const int steps = keys.Position(pair) - keys.Position(keys.Selected());
    Keys(steps > 0 ? Qt::Key_Right : Qt::Key_Left, std::abs(steps));
    QCOMPARE(keys.Selected(), pair);
    if (slot % 2 == 0) {
      Key(Qt::Key_1 + slot);
    } else {
      Key(Qt::Key_Space);
      Keys(Qt::Key_Left, TPieceKeys::NearestSlot(w.frmMain.Board().Figure(StripId::pn2, pair).Left) - slot);
      Key(Qt::Key_Return);
    }
    QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, pair).Left, SlotLeft(slot));
    QVERIFY(!keys.Holding());
  }
}

}  // namespace

void KeyboardTest::perfectGameWithKeysOnly() {
  TWindows w;
  w.WriteRecord("Old 12\r\n");
  auto* Button1 = Child<QPushButton>(w.frmMain, "Button1");
  auto* Button2 = Child<QPushButton>(w.frmMain, "Button2");
  QCOMPARE(Focused(), static_cast<QWidget*>(Button2));
  Key(Qt::Key_Space);
  QVERIFY(!Button2->isEnabled());
  w.FinishMemorising();  // the clock's ticks, not the player's keys

  // The pieces appear with the focus and the leftmost piece selected.
  QCOMPARE(Focused(), w.pn2);
  QCOMPARE(w.frmMain.Keys().Selected(), 0);
  ArrangeWithKeys(w);
  if (QTest::currentTestFailed()) return;
  w.frmMain.Timer2Timer();
  w.frmMain.Timer2Timer();

  Key(Qt::Key_Tab);
  QCOMPARE(Focused(), static_cast<QWidget*>(Button1));
  TModalScript::Box message;
  bool openAfterEnter = false;
  TModalScript script({[&](QWidget* modal) {
                         auto closeOnFailure = qScopeGuard([modal] {
                           if (QTest::currentTestFailed()) modal->close();
                         });
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         QVERIFY(box);
                         message.text = box->text();
                         Key(Qt::Key_Return);  // the box's OK
                       },
                       [&](QWidget* modal) {
                         // A failed check leaves the window open: close it so the test ends.
                         auto closeOnFailure = qScopeGuard([modal] {
                           if (QTest::currentTestFailed()) modal->close();
                         });
                         QCOMPARE(modal, static_cast<QWidget*>(&w.InNM));
                         QVERIFY(QTest::qWaitFor([modal] { return Focused() && modal->isAncestorOf(Focused()); }));
                         QCOMPARE(Focused(), static_cast<QWidget*>(Child<QLineEdit>(w.InNM, "edName")));
                         TypeText(Focused(), QStringLiteral("Аня"));
                         Key(Qt::Key_Return);
                         Key(Qt::Key_Enter, Qt::KeypadModifier);
                         openAfterEnter = w.InNM.isVisible();
                         Key(Qt::Key_Tab);
                         Key(Qt::Key_Space);  // the name entry's OK
                       }});
  Key(Qt::Key_Enter, Qt::KeypadModifier);

  QCOMPARE(script.Answered(), 2);
  QCOMPARE(script.Unexpected(), 0);
  QCOMPARE(message.text, QStringLiteral("6 правильных"));
  QVERIFY(openAfterEnter);
  QCOMPARE(w.ReadRecord(), QByteArray("Old 12\r\n") + QStringLiteral("Аня 3\r\n").toUtf8());
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали 6 из 6"));
}

void KeyboardTest::enterPressesTheFocusedButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Generate, Return") << "Button2" << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("Generate, keypad Enter") << "Button2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("Check, Return") << "Button1" << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("Check, keypad Enter") << "Button1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void KeyboardTest::enterPressesTheFocusedButton() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  TWindows w;
  const bool check = button == QStringLiteral("Button1");
  if (check) {
    w.frmMain.Button2Click();
    w.FinishMemorising();
  }
  auto* target = Child<QPushButton>(w.frmMain, qPrintable(button));
  target->setFocus(Qt::TabFocusReason);
  QCOMPARE(Focused(), static_cast<QWidget*>(target));

  TModalScript::Box message;
  TModalScript script(check ? std::vector<TModalScript::Step>{TModalScript::PressOk(&message)}
                            : std::vector<TModalScript::Step>{});
  Key(key, Qt::KeyboardModifiers(modifiers));
  if (check) {
    QCOMPARE(script.Answered(), 1);
    QVERIFY(message.text.endsWith(QStringLiteral(" правильных")));
    QVERIFY(w.StatusText(0).startsWith(QStringLiteral("Вы угадали ")));
  } else {
    QVERIFY(Child<QTimer>(w.frmMain, "Timer1")->isActive());
    QVERIFY(!target->isEnabled());
  }
  QCOMPARE(script.Unexpected(), 0);
  // A disabled button takes no Enter: pressing it again does nothing more.
  target->setFocus(Qt::TabFocusReason);
  QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(script.Unexpected(), 0);
}

void KeyboardTest::piecesTakeTheFocusInTabOrder() {
  TWindows w;
  QCOMPARE(w.pn1->focusPolicy(), Qt::NoFocus);
  w.frmMain.Button2Click();
  w.FinishMemorising();
  QCOMPARE(Focused(), w.pn2);
  auto* Button1 = Child<QPushButton>(w.frmMain, "Button1");
  Key(Qt::Key_Tab);
  QCOMPARE(Focused(), static_cast<QWidget*>(Button1));
  Key(Qt::Key_Backtab);
  QCOMPARE(Focused(), w.pn2);
  // The keys act on the strip only while it has the focus; modified keys pass by.
  Key(Qt::Key_6, Qt::ControlModifier);
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 0).Left, SlotLeft(0));
  Key(Qt::Key_6);
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 0).Left, SlotLeft(5));
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 5).Left, SlotLeft(0));
  // Escape after a put-down piece keeps it; the held piece comes back.
  Key(Qt::Key_Space);
  Key(Qt::Key_Left);
  Key(Qt::Key_Escape);
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 0).Left, SlotLeft(5));
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 4).Left, SlotLeft(4));
}

void KeyboardTest::pointerGameShowsNoMark() {
  TWindows w;
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  QCOMPARE(Focused(), w.pn2);
  w.DragPiece(0, 200, 10);
  w.DragPiece(2, 20, 3);
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 2).Left, 20);
  // The same pixels with the strip focused as without focus: the pointer shows no mark.
  const QImage focused = Grab(w.pn2);
  w.pn2->clearFocus();
  const QImage unfocused = Grab(w.pn2);
  QCOMPARE(focused, unfocused);

  // Keys in the strip mark the selected piece, inside its box only. The keys go on
  // from pair 2, which the pointer pressed last, the leftmost piece now.
  w.pn2->setFocus(Qt::TabFocusReason);
  QCOMPARE(w.frmMain.Keys().Selected(), 2);
  QCOMPARE(Grab(w.pn2), unfocused);
  Key(Qt::Key_Right);
  Key(Qt::Key_Left);
  QCOMPARE(w.frmMain.Keys().Selected(), 2);
  const QImage marked = Grab(w.pn2);
  const QRect box(20, 3, kFigureWidth, kFigureHeight);
  int changed = 0;
  for (int y = 0; y < marked.height(); ++y)
    for (int x = 0; x < marked.width(); ++x)
      if (marked.pixel(x, y) != unfocused.pixel(x, y)) {
        ++changed;
        QVERIFY2(box.contains(x, y), qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));
      }
  QVERIFY(changed > 0);
  // The figure's middle keeps its fill.
  QCOMPARE(marked.pixel(box.center()), unfocused.pixel(box.center()));

  // Focus elsewhere hides the mark; the pointer's next press ends it for good.
  w.pn2->clearFocus();
  QCOMPARE(Grab(w.pn2), unfocused);
  w.pn2->setFocus(Qt::TabFocusReason);
  QVERIFY(Grab(w.pn2) != unfocused);
  w.DragPiece(2, 20, 3);
  QCOMPARE(Grab(w.pn2), unfocused);
}

void KeyboardTest::markShownFromTheStartOfAKeyGame_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<bool>("marked");
  QTest::newRow("Space on Generate") << "Space" << true;
  QTest::newRow("Enter on Generate") << "Enter" << true;
  QTest::newRow("Ctrl+N") << "Ctrl+N" << true;
  QTest::newRow("F2") << "F2" << true;
  QTest::newRow("pointer on Generate") << "pointer" << false;
  QTest::newRow("keys last game, pointer on Generate") << "keys, then pointer" << false;
  QTest::newRow("pointer last game, Ctrl+N") << "pointer, then Ctrl+N" << true;
}

void KeyboardTest::markShownFromTheStartOfAKeyGame() {
  QFETCH(QString, start);
  QFETCH(bool, marked);
  TWindows w;
  auto* Button2 = Child<QPushButton>(w.frmMain, "Button2");
  if (start.contains(QStringLiteral(", then"))) {
    // A whole game before, played as the row says, ended by a check with that input.
    QTest::mouseClick(Button2, Qt::LeftButton);
    w.FinishMemorising();
    if (start.startsWith(QStringLiteral("keys"))) {
      Key(Qt::Key_6);
      CheckByKeys(w);
    } else {
      w.DragPiece(1, 40, 8);
      CheckByPointer(w);
    }
    start = start.section(QStringLiteral(", then "), 1);
  }
  QVERIFY(Button2->isEnabled());
  Button2->setFocus(Qt::TabFocusReason);
  if (start == "Space") Key(Qt::Key_Space);
  if (start == "Enter") Key(Qt::Key_Return);
  if (start == "Ctrl+N") PressKey(w, Qt::Key_N, Qt::ControlModifier);
  if (start == "F2") PressKey(w, Qt::Key_F2);
  if (start == "pointer") QTest::mouseClick(Button2, Qt::LeftButton);
  QVERIFY(!Button2->isEnabled());
  w.FinishMemorising();
  QCOMPARE(Focused(), w.pn2);
  QCOMPARE(StripOf(w)->MarkShown(), marked);
  // The mark is on the leftmost piece, in its box, drawn from the first paint.
  const QImage image = Grab(w.pn2);
  const QRect box = ToQRect(w.frmMain.Board().Figure(StripId::pn2, w.frmMain.Keys().Selected()).Box());
  QCOMPARE(w.frmMain.Keys().Selected(), 0);
  const QRgb frameCorner = image.pixel(box.topLeft() + QPoint(2, 2));
  QCOMPARE(frameCorner == qRgb(0, 0, 0) || frameCorner == qRgb(255, 255, 255), marked);
}

void KeyboardTest::heldPieceIsLiftedInAHighlightFrame() {
  TWindows w;
  Child<QPushButton>(w.frmMain, "Button2")->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Space);
  w.FinishMemorising();
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);  // the third piece, pair 2, in slot 2
  const QImage selected = Grab(w.pn2);
  Key(Qt::Key_Space);
  QVERIFY(StripOf(w)->HeldMarkShown());
  const QImage held = Grab(w.pn2);
  const QColor highlight = w.pn2->palette().color(QPalette::Highlight);
  const QRect box(SlotLeft(2), kSlotTop, kFigureWidth, kFigureHeight);
  const int lift = TStripPanel::kLift;
  const int frame = TStripPanel::kFrame;
  const QRect lifted = box.translated(0, -lift);
  // A frame kFrame pixels wide all round the lifted box, in the highlight colour.
  for (int t = 1; t <= frame; ++t) {
    for (const QPoint p : {QPoint(lifted.center().x(), lifted.top() - t), QPoint(lifted.center().x(), lifted.bottom() + t),
                           QPoint(lifted.left() - t, lifted.center().y()), QPoint(lifted.right() + t, lifted.center().y()),
                           QPoint(lifted.left() - t, lifted.top() - t), QPoint(lifted.right() + t, lifted.bottom() + t)}) {
      QVERIFY2(held.pixel(p) == highlight.rgb(), qPrintable(QStringLiteral("at %1, %2").arg(p.x()).arg(p.y())));
    }
  }
  // The figure is drawn kLift pixels higher: its outline's top row moved up with it.
  const QPoint outlineTop(box.left() + 28, box.top());
  QCOMPARE(selected.pixel(outlineTop), qRgb(0, 0, 0));
  QCOMPARE(held.pixel(outlineTop - QPoint(0, lift)), qRgb(0, 0, 0));
  QVERIFY(held.pixel(outlineTop) != qRgb(0, 0, 0));
  // Nothing else of the strip changes.
  const QRect reach = lifted.united(box).adjusted(-frame, -frame, frame, frame);
  for (int y = 0; y < held.height(); ++y)
    for (int x = 0; x < held.width(); ++x)
      if (!reach.contains(x, y) && held.pixel(x, y) != selected.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));

  // Carried one place, then put down: back to the dashed frame, no stale pixels.
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);
  QVERIFY(!StripOf(w)->HeldMarkShown());
  PaintPending();
  const QImage after = Grab(w.pn2);
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (after.pixel(x, y) == highlight.rgb()) QFAIL(qPrintable(QStringLiteral("frame left at %1, %2").arg(x).arg(y)));
}

void KeyboardTest::checkLeavesTheFocusOnGenerate_data() {
  QTest::addColumn<bool>("byKey");
  QTest::newRow("checked with Enter") << true;
  QTest::newRow("checked with the pointer") << false;
}

void KeyboardTest::checkLeavesTheFocusOnGenerate() {
  QFETCH(bool, byKey);
  TWindows w;
  auto* Button2 = Child<QPushButton>(w.frmMain, "Button2");
  QTest::mouseClick(Button2, Qt::LeftButton);
  w.FinishMemorising();
  w.DragPiece(0, 100, 8);  // never a perfect game: two pieces share a place
  if (byKey) {
    CheckByKeys(w);
  } else {
    // The pointer game's Review looks as it did when the focus went back to the pieces.
    CheckByPointer(w);
  }
  QCOMPARE(Focused(), static_cast<QWidget*>(Button2));
  if (!byKey) {
    const QImage now = Grab(w.frmMain.Client());
    w.pn2->setFocus(Qt::OtherFocusReason);
    QCOMPARE(Grab(w.frmMain.Client()), now);
    Button2->setFocus(Qt::OtherFocusReason);
  }
  // Enter starts the next game.
  Key(Qt::Key_Return);
  QVERIFY(!Button2->isEnabled());
  QVERIFY(Child<QTimer>(w.frmMain, "Timer1")->isActive());
  QVERIFY(!w.pn2->isVisible());
}

void KeyboardTest::newGameKeysPressGenerateWhenEnabled_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier);
  QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier);
}

void KeyboardTest::newGameKeysPressGenerateWhenEnabled() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  TWindows w;
  auto* timer1 = Child<QTimer>(w.frmMain, "Timer1");
  const auto press = [&] { PressKey(w, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers)); };
  press();  // Idle
  QVERIFY(timer1->isActive());
  QCOMPARE(w.frmMain.Game().MemoriseCount(), 1);
  press();  // Memorise: Generate is disabled, the count goes on undisturbed
  QCOMPARE(w.frmMain.Game().MemoriseCount(), 1);
  w.FinishMemorising();
  w.DragPiece(3, 30, 8);
  press();  // Arrange: the pieces stay where they are
  QVERIFY(w.pn2->isVisible());
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 3).Left, 30);
  CheckByPointer(w);
  press();  // Review: a new game
  QVERIFY(!w.pn2->isVisible());
  QVERIFY(timer1->isActive());
  QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, 3).Left, SlotLeft(3));
}

void KeyboardTest::ctrlQQuitsAsCtrlXDoes() {
  auto* N2 = static_cast<QAction*>(nullptr);
  {
    TWindows w;
    N2 = Child<QAction>(w.frmMain, "N2");
    // The menu shows the written Ctrl+X; Ctrl+Q works beside it.
    QCOMPARE(N2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QVERIFY(N2->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    w.frmMain.Button2Click();  // in the middle of a game too
    PressKey(w, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.frmMain.isVisible());
  }
  TWindows w;
  PressKey(w, Qt::Key_X, Qt::ControlModifier);
  QVERIFY(!w.frmMain.isVisible());
}

// The settings file is the game's, as start-up names it: the name typed is kept there as
// the player, in the settings of this test's own (XDG_CONFIG_HOME).
void KeyboardTest::initTestCase() { QCoreApplication::setOrganizationName(QStringLiteral("velnor")); }

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
