// The menus opened from the keyboard stay open when a screen reader hands the keys back late.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>

#include "WindowTesting.h"
#include "tests/support/HeldKeys.h"

using namespace velnor;
using namespace velnor::test;

class MenuKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void keysOpenTheMenus_data();
  void keysOpenTheMenus();
};

namespace {

enum class TKey { Press, Release };

// A key as the window system gives it to the main window: shortcuts first, then the key.
void Key(TWindows& w, TKey action, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QTest::simulateEvent(w.frmMain.windowHandle(), action == TKey::Press, key, modifiers, text, false);
}

// As X gives them, the modifiers before the key: Qt's key event adds Alt to its own press
// and takes it from its release.
void AltDown(TWindows& w) { Key(w, TKey::Press, Qt::Key_Alt); }
void AltUp(TWindows& w) { Key(w, TKey::Release, Qt::Key_Alt, Qt::AltModifier); }

// Alt held, the letter pressed and released, Alt released: how a player opens a menu by its letter.
void AltLetter(TWindows& w, char16_t upper, char16_t lower) {
  AltDown(w);
  Key(w, TKey::Press, upper, Qt::AltModifier, QString(QChar(lower)));
  Key(w, TKey::Release, upper, Qt::AltModifier, QString(QChar(lower)));
  AltUp(w);
}

void Tap(TWindows& w, Qt::Key key) {
  Key(w, TKey::Press, key);
  Key(w, TKey::Release, key);
}

// The keys a row presses; handBack() lets a held key come back where the row says.
using TSteps = std::function<void(TWindows&, const std::function<void()>& handBack)>;

// Alt and a menu's letter, then Down.
TSteps LetterThenDown(char16_t upper, char16_t lower) {
  return [upper, lower](TWindows& w, const std::function<void()>& handBack) {
    AltLetter(w, upper, lower);
    handBack();
    Tap(w, Qt::Key_Down);
    handBack();
  };
}

}  // namespace

Q_DECLARE_METATYPE(TSteps)

void MenuKeysTest::initTestCase() {
  // The window reads the kept settings: those of Qt's test mode, in the test's own folders.
  QStandardPaths::setTestModeEnabled(true);
}

void MenuKeysTest::keysOpenTheMenus_data() {
  QTest::addColumn<bool>("held");         // a screen reader's bridge holds the keys
  QTest::addColumn<TSteps>("steps");      // the keys, and when the held ones come back
  QTest::addColumn<QString>("menu");      // the menu open after them, none if empty
  QTest::addColumn<int>("selected");      // its selected item

  // Alt alone puts the menu bar in keyboard mode; Down opens the menu it points at.
  const TSteps altThenDown = [](TWindows& w, const std::function<void()>& handBack) {
    AltDown(w);
    AltUp(w);
    handBack();
    Tap(w, Qt::Key_Down);
    handBack();
  };
  // The screen reader answers the Alt press before its release: the menu bar is then
  // put in keyboard mode by the release alone, as without a screen reader.
  const TSteps altAnsweredThenDown = [](TWindows& w, const std::function<void()>& handBack) {
    AltDown(w);
    handBack();
    AltUp(w);
    handBack();
    Tap(w, Qt::Key_Down);
    handBack();
  };
  // An Alt pressed in the open menu closes it, as ever.
  const TSteps altInOpenMenu = [](TWindows& w, const std::function<void()>& handBack) {
    AltLetter(w, u'И', u'и');
    handBack();
    AltDown(w);
    AltUp(w);
    handBack();
  };
  for (const bool held : {false, true}) {
    const char* how = held ? "held keys" : "keys at once";
    // Down moves from the first item, which the keyboard's opening selects, to the second.
    QTest::addRow("%s: Alt+И, Down", how) << held << LetterThenDown(u'И', u'и') << "N1" << 1;
    QTest::addRow("%s: Alt+Н, Down", how) << held << LetterThenDown(u'Н', u'н') << "N3" << 1;
    QTest::addRow("%s: Alt, Down", how) << held << altThenDown << "N1" << 0;
    QTest::addRow("%s: Alt answered before its release, Down", how) << held << altAnsweredThenDown << "N1" << 0;
    QTest::addRow("%s: Alt+И, then Alt", how) << held << altInOpenMenu << "" << -1;
  }
}

void MenuKeysTest::keysOpenTheMenus() {
  QFETCH(bool, held);
  QFETCH(TSteps, steps);
  QFETCH(QString, menu);
  QFETCH(int, selected);
  TWindows w;
  w.frmMain.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
  std::unique_ptr<THeldKeys> bridge = held ? std::make_unique<THeldKeys>() : nullptr;
  steps(w, [&bridge] {
    if (bridge) bridge->HandBack();
  });
  bridge.reset();
  auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu.isEmpty()) {
    QVERIFY2(!open, qPrintable(open ? open->objectName() : QString()));
    return;
  }
  QVERIFY(open);
  QCOMPARE(open->objectName(), menu);
  QCOMPARE(open->actions().indexOf(open->activeAction()), selected);
  // Opened from the keyboard, the menu underlines its letters.
  QVERIFY(open->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, open));
  QTest::keyClick(open, Qt::Key_Escape);
  QTest::keyClick(w.frmMain.menuBar(), Qt::Key_Escape);
}

QTEST_MAIN(MenuKeysTest)
#include "MenuKeysTest.moc"
