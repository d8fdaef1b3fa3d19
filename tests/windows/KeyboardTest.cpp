// The whole game from the keyboard: focus when the pieces appear, the arrange keys on
// pn2, Enter on the buttons, the name entry, and a pointer game's pixels untouched.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void perfectGameWithKeysOnly();
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void piecesTakeTheFocusInTabOrder();
  void pointerGameShowsNoMark();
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

int PatternSlot(const TWindows& w, int pair) {
  return (w.frmMain.Board().Figure(StripId::pn1, pair).Left - SlotLeft(0)) / (SlotLeft(1) - SlotLeft(0));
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

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
