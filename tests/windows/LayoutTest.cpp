// The main window as it comes up: places, captions, menu, tab order, the Idle state,
// resizing and closing; the title and error-text rules.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "WindowTesting.h"
#include "windows/main/ApplicationTitle.h"
#include "windows/look/FormStyle.h"
#include "windows/dialogs/MessageBox.h"
#include "windows/settings/Settings.h"

using namespace velnor;
using namespace velnor::test;

// Checks the main window against fixed numbers and texts, then checks a few free functions that
// need no window. A slot ending in _data fills a table, and Qt Test runs the slot of the same name
// once per row, handing it the values through QFETCH. The window tests build their window as a
// local, so game state does not pass from one to the next. The stored settings do outlive a
// window, so the two tests that set options on purpose clear them again through scope guards.
// Where a result arrives through the event loop, the QTRY_ macros poll for it instead of comparing
// at once.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsKeepTheirPlaces_data();
  void controlsKeepTheirPlaces();
  void windowFrameAndClientArea();
  void controlsAreCreatedInOrder();
  void fonts();
  void narrowedToFit_data();
  void narrowedToFit();
  void narrowedToFitStopsAtTheNarrowest();
  void menuCaptionsAndShortcuts_data();
  void menuCaptionsAndShortcuts();
  void menusHaveMnemonics();
  void mnemonicsShowOnlyForTheKeyboard();
  void longerShowingIsKeptAndOffAtFirst();
  void levelsAreOneRadioGroup();
  void settingsMenuMadeAfterFirstPaint_data();
  void settingsMenuMadeAfterFirstPaint();
  void tabOrder();
  void startsIdle();
  void resizingMovesOnlyBevelAndStatusBar();
  void statusPanelsFillTheBar();
  void ctrlXClosesMidGame();
  void applicationTitleRule_data();
  void applicationTitleRule();
  void errorTextGetsAFullStop_data();
  void errorTextGetsAFullStop();
};

// Shown and enabled are separate columns because they differ at start: pn2 and pbr are hidden yet
// enabled, while Button1 is visible yet disabled. The bevel and the status bar share out the
// client area's height: 222 + 19 = 241.
void LayoutTest::controlsKeepTheirPlaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("shown");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("Bevel1") << "Bevel1" << QRect(0, 0, 421, 222) << "" << true << true;
  QTest::newRow("pn1") << "pn1" << QRect(24, 32, 369, 65) << "" << true << true;
  QTest::newRow("pn2") << "pn2" << QRect(24, 112, 369, 65) << "" << false << true;
  QTest::newRow("Button1") << "Button1" << QRect(208, 192, 129, 25) << "Проверить размещение" << true << false;
  QTest::newRow("Button2") << "Button2" << QRect(32, 192, 115, 25) << "Сгенерировать" << true << true;
  QTest::newRow("pbr") << "pbr" << QRect(160, 8, 145, 16) << "" << false << true;
  QTest::newRow("SB") << "SB" << QRect(0, 222, 421, 19) << "" << true << true;
}

void LayoutTest::controlsKeepTheirPlaces() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  QFETCH(bool, shown);
  QFETCH(bool, enabled);
  TWindows w;
  auto* control = Child<QWidget>(w.frmMain, name.toLatin1().constData());
  QVERIFY(control);
  // geometry() is relative to the parent, so the table's numbers mean client coordinates only if
  // the control hangs directly on Client().
  QCOMPARE(control->parentWidget(), w.frmMain.Client());
  QCOMPARE(control->geometry(), geometry);
  // isVisible() is true only when the ancestors are shown too, so these rows also depend on the
  // main window being on screen.
  QCOMPARE(control->isVisible(), shown);
  QCOMPARE(control->isEnabled(), enabled);
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(button->text(), caption);
    QStyleOptionButton option;
    option.initFrom(button);
    // The style answers with the area left for the caption inside the button's border, which is
    // smaller than the button's own rectangle. The caption is then measured in the button's own
    // font, so any narrowing applied to it counts.
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QVERIFY(QFontMetrics(button->font()).horizontalAdvance(caption) <= room.width());  // not cut off
  }
}

void LayoutTest::windowFrameAndClientArea() {
  TWindows w;
  QCOMPARE(w.frmMain.windowTitle(), QStringLiteral("Velnor"));
  QCOMPARE(w.frmMain.Client()->size(), QSize(421, 241));
  // The client area begins right where the menu bar ends, so its height of 241 does not include
  // the menu.
  QCOMPARE(w.frmMain.Client()->mapTo(&w.frmMain, QPoint(0, 0)).y(), w.frmMain.menuWidget()->height());
  QCOMPARE(w.frmMain.pos(), QPoint(219, 128));
  const Qt::WindowFlags flags = w.frmMain.windowFlags();
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(flags & Qt::WindowSystemMenuHint);
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(w.frmMain.minimumSize() != w.frmMain.maximumSize());  // sizeable

  auto* lbmain = Child<QLabel>(w.frmMain, "lbmain");
  QCOMPARE(lbmain->pos(), QPoint(137, 8));
  QCOMPARE(lbmain->text(), QString());

  auto* pbr = Child<QProgressBar>(w.frmMain, "pbr");
  QCOMPARE(pbr->minimum(), 0);
  // 9 is also the Easy level's limit, the level marked at start.
  QCOMPARE(pbr->maximum(), 9);
  QVERIFY(!pbr->isTextVisible());
  QCOMPARE(pbr->orientation(), Qt::Horizontal);

  // Panel 0 is 300 wide; panel 1 takes the rest of the bar.
  auto* sb0 = Child<QLabel>(w.frmMain, "SB0");
  auto* sb1 = Child<QLabel>(w.frmMain, "SB1");
  QCOMPARE(sb0->width(), 300);
  // right() is x + width - 1, so 299 for a panel 300 wide at 0; panel 1 must begin beyond that.
  // The check is retried because the bar may still be laying out its panels.
  QTRY_VERIFY(sb1->x() > sb0->geometry().right());
  // The last pixel of a bar 421 wide is 420; ending at 417 or later is accepted.
  QVERIFY(sb1->geometry().right() >= 421 - 4);
}

void LayoutTest::controlsAreCreatedInOrder() {
  TWindows w;
  QStringList order;
  // Qt keeps child widgets in stacking order, which is creation order until one is raised or
  // lowered. A change here can therefore also change what is painted over what: Bevel1 covers the
  // area of the panels and buttons and has to stay below them.
  for (QObject* child : w.frmMain.Client()->children())
    if (child->isWidgetType()) order << child->objectName();
  QCOMPARE(order, (QStringList{"lbmain", "Bevel1", "pn1", "pn2", "Button1", "Button2", "pbr", "SB"}));
}

void LayoutTest::fonts() {
  TWindows w;
  // pixelSize() gives -1 for a font set in points, so this also proves that the size was set in
  // pixels and does not vary with the screen's DPI.
  QCOMPARE(w.frmMain.Client()->font().pixelSize(), 11);
  QCOMPARE(Child<QWidget>(w.frmMain, "Button2")->font().pixelSize(), 11);
  auto* lbmain = Child<QLabel>(w.frmMain, "lbmain");
  QCOMPARE(lbmain->font().pixelSize(), 16);
  QVERIFY(lbmain->font().bold());
  QCOMPARE(lbmain->palette().color(QPalette::WindowText), QColor(Qt::red));
  // The menus and the windows are lettered in one typeface.
  QCOMPARE(QFontInfo(w.frmMain.menuBar()->font()).family(), QFontInfo(w.frmMain.Client()->font()).family());
}

void LayoutTest::narrowedToFit_data() {
  QTest::addColumn<int>("percent");  // the room as a share of the text's full width
  // The shares stay above 70, the narrowest stretch, so a fitting step exists for them; the values
  // between multiples of 5 check that the choice rounds down to a step that fits.
  for (int percent : {100, 99, 96, 93, 90, 87, 84, 81, 78, 76})
    QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent;
}

void LayoutTest::narrowedToFit() {
  // The widest stretch in 5 % steps that fits, as trying one step after another would give.
  QFETCH(int, percent);
  const QString text = QStringLiteral("Проверить размещение");
  const QFont full = FormFont();
  // Integer division rounds the room down: a text 130 wide at 93 % gets 12090 / 100 = 120 pixels.
  const int room = QFontMetrics(full).horizontalAdvance(text) * percent / 100;
  const QFont narrowed = NarrowedToFit(full, text, room);
  // Only the stretch may change; the letters keep their height.
  QCOMPARE(narrowed.pixelSize(), 11);
  QVERIFY(QFontMetrics(narrowed).horizontalAdvance(text) <= room);
  if (percent == 100) {
    // Text that fits exactly needs no narrowing, so the font must come back equal to the one
    // passed in.
    QCOMPARE(narrowed, full);
  } else {
    // One step wider must no longer fit, which proves that the widest fitting step was taken: for
    // a result of 85, the text at 90 has to overflow the room.
    QFont wider = narrowed;
    wider.setStretch(narrowed.stretch() + 5);
    // A result of 95 makes the next step 100, the full width. The room is already less than that
    // in this branch, so it counts as too wide without being measured.
    QVERIFY2(wider.stretch() == 100 || QFontMetrics(wider).horizontalAdvance(text) > room,
             qPrintable(QString::number(narrowed.stretch())));
  }
}

// The stretch has a floor of 70 that holds even when the text still does not fit, and for a
// negative room too. An empty text has no width, fits into 0 and leaves the font as it was.
void LayoutTest::narrowedToFitStopsAtTheNarrowest() {
  const QString text = QStringLiteral("Проверить размещение");
  QCOMPARE(NarrowedToFit(FormFont(), text, 10).stretch(), 70);  // cut off rather than illegible
  QCOMPARE(NarrowedToFit(FormFont(), text, -1).stretch(), 70);
  QCOMPARE(NarrowedToFit(FormFont(), QString(), 0), FormFont());
}

void LayoutTest::menuCaptionsAndShortcuts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parentMenu");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QKeySequence>("shortcut");
  // An empty parentMenu stands for the menu bar itself.
  QTest::newRow("N1") << "N1" << "" << "Игра" << QKeySequence();
  QTest::newRow("N10") << "N10" << "N1" << "Результаты" << QKeySequence(QStringLiteral("Ctrl+R"));
  QTest::newRow("N2") << "N2" << "N1" << "Закрыть" << QKeySequence(QStringLiteral("Ctrl+X"));
  QTest::newRow("N3") << "N3" << "" << "Настройки" << QKeySequence();
  QTest::newRow("N4") << "N4" << "N3" << "Уровень сложности" << QKeySequence();
  QTest::newRow("N5") << "N5" << "N4" << "Легкий" << QKeySequence();
  QTest::newRow("N6") << "N6" << "N4" << "Средний" << QKeySequence();
  QTest::newRow("N7") << "N7" << "N4" << "Сложный" << QKeySequence();
  QTest::newRow("N8") << "N8" << "" << "Помощь" << QKeySequence();
  QTest::newRow("N9") << "N9" << "N8" << "О программе..." << QKeySequence();
}

void LayoutTest::menuCaptionsAndShortcuts() {
  QFETCH(QString, name);
  QFETCH(QString, parentMenu);
  QFETCH(QString, caption);
  QFETCH(QKeySequence, shortcut);
  TWindows w;
  QAction* action = nullptr;
  // A menu is listed in its owner by its menuAction(), which carries the title as its text, so
  // menus and plain items can be compared alike from here on. The menu is looked up first, and the
  // name is tried as an action only if there is none.
  if (auto* menu = w.frmMain.findChild<QMenu*>(name)) {
    action = menu->menuAction();
  } else {
    action = w.frmMain.findChild<QAction*>(name);
  }
  QVERIFY(action);
  // The shown text: the mnemonic's marker is not shown.
  QCOMPARE(QString(action->text()).remove(QLatin1Char('&')), caption);
  QCOMPARE(action->shortcut(), shortcut);
  // Where it hangs: a top-level menu on the menu bar, or an item of its parent menu.
  QWidget* owner = parentMenu.isEmpty() ? static_cast<QWidget*>(w.frmMain.menuBar())
                                        : w.frmMain.findChild<QMenu*>(parentMenu);
  // Null here means that the parent menu named in the row does not exist.
  QVERIFY(owner);
  QVERIFY(owner->actions().contains(action));
}

namespace {

// The mnemonics of a menu's (or the menu bar's) items, upper case.
QStringList Mnemonics(const QWidget* owner) {
  QStringList letters;
  for (QAction* action : owner->actions()) {
    if (action->isSeparator()) continue;
    // mnemonic() turns a marked letter into Alt plus that letter in upper case, so "&Игра" gives
    // Alt+И, and key() drops the Alt again.
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    // An item without a mnemonic adds an empty string instead of being left out, so that the
    // caller can find it.
    letters << (mnemonic.isEmpty() ? QString() : QChar(char16_t(mnemonic[0].key())));
  }
  return letters;
}

}  // namespace

void LayoutTest::menusHaveMnemonics() {
  TWindows w;
  QCOMPARE(Mnemonics(w.frmMain.menuBar()), (QStringList{"И", "Н", "П"}));
  // Two of the level captions, Средний and Сложный, begin with С, so first letters alone would
  // clash in this menu.
  QCOMPARE(Mnemonics(Child<QMenu>(w.frmMain, "N4")), (QStringList{"Л", "С", "О", "Т"}));
  // Every item of every menu has a letter of its own.
  for (QMenu* menu : w.frmMain.menuBar()->findChildren<QMenu*>()) {
    const QStringList letters = Mnemonics(menu);
    QVERIFY2(!letters.contains(QString()), qPrintable(menu->objectName()));
    // The set drops duplicates, so the sizes agree only if the letters differ: Л, С, С would give
    // 2 against 3.
    QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
  }
  // Alt and the letter open the menu.
  w.frmMain.activateWindow();
  // Shortcuts act only in the active window, so the key must not be sent before activation is
  // complete.
  QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
  // Qt has no named keys for Cyrillic letters; the code is that of the capital letter, U+041D for
  // Н, which is how the mnemonic is stored. The key opens Настройки, the menu N3.
  QTest::sendKeyEvent(QTest::Click, &w.frmMain, Qt::Key(QChar(u'Н').unicode()), QStringLiteral("н"), Qt::AltModifier);
  QTRY_COMPARE(QApplication::activePopupWidget(), Child<QMenu>(w.frmMain, "N3"));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

void LayoutTest::mnemonicsShowOnlyForTheKeyboard() {
  TWindows w;
  QMenuBar* bar = w.frmMain.menuBar();
  const auto grab = [bar] { return bar->grab().toImage(); };
  // Taken with the markers in the texts but no key pressed; the later pictures are compared with
  // this one.
  const QImage withMnemonics = grab();
  // Until the keyboard asks for the menus they look as they did without mnemonics.
  QList<QString> texts;
  for (QAction* action : bar->actions()) {
    texts << action->text();
    action->setText(QString(action->text()).remove(QLatin1Char('&')));
  }
  // With the markers removed the picture must be the same, pixel for pixel, so no underline was
  // drawn before.
  QCOMPARE(grab(), withMnemonics);
  // The markers go back before Alt is tried, since without them there would be nothing to
  // underline.
  for (int i = 0; i < texts.size(); ++i) bar->actions()[i]->setText(texts[i]);
  // Alt held shows them.
  w.frmMain.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w.frmMain));
  // Pressed without release, because the picture has to be taken while Alt is down.
  QTest::keyPress(bar, Qt::Key_Alt);
  QVERIFY(grab() != withMnemonics);
  QTest::keyRelease(bar, Qt::Key_Alt);
  // Takes the bar out of keyboard mode if releasing Alt left it there, so that F10 starts from a
  // bar at rest.
  QTest::keyClick(bar, Qt::Key_Escape);
  // F10 opens the first menu with its first item selected, mnemonics shown; closing it
  // hides them again.
  PressKey(w, Qt::Key_F10);
  QTRY_COMPARE(QApplication::activePopupWidget(), Child<QMenu>(w.frmMain, "N1"));
  QCOMPARE(Child<QMenu>(w.frmMain, "N1")->activeAction(), Child<QMenu>(w.frmMain, "N1")->actions().value(0));
  // The comparison above would also hold if both sides were null, so the selection is checked on
  // its own.
  QVERIFY(Child<QMenu>(w.frmMain, "N1")->activeAction());
  // The first Escape closes the popup, the second makes the bar itself give up the keyboard.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
  QTRY_COMPARE(grab(), withMnemonics);
}

namespace {

// Every item under a menu bar or menu, one line each, with what the player and a screen
// reader find of it, and each menu's look.
QStringList MenuTree(const QWidget* owner, const QString& indent = QString()) {
  QStringList lines;
  for (const QAction* action : owner->actions()) {
    // Text, state, shortcuts and group go into one string, so comparing two lists compares the
    // menus in full and a failure points at the line that differs.
    lines << indent + QStringLiteral("%1 \"%2\" checkable %3 checked %4 enabled %5 keys %6 group %7")
                          .arg(action->objectName(), action->text())
                          .arg(action->isCheckable())
                          .arg(action->isChecked())
                          .arg(action->isEnabled())
                          .arg(QKeySequence::listToString(action->shortcuts()),
                               action->actionGroup() ? action->actionGroup()->objectName() : QString());
    if (const QMenu* menu = action->menu()) {
      // A menu is a window of its own and inherits its parent window's font only with
      // WA_WindowPropagation set, so that flag is listed beside the style and the font it ends up
      // with.
      lines << indent + QStringLiteral("menu %1 style %2 follows %3 font %4")
                            .arg(menu->objectName(), QLatin1String(menu->style()->metaObject()->className()))
                            .arg(menu->testAttribute(Qt::WA_WindowPropagation))
                            .arg(menu->font().toString());
      // Each level is indented two spaces deeper, so an item moved to another depth changes the
      // list even if its own line reads the same.
      lines << MenuTree(menu, indent + QStringLiteral("  "));
    }
  }
  return lines;
}

}  // namespace

void LayoutTest::settingsMenuMadeAfterFirstPaint_data() {
  QTest::addColumn<bool>("choices");  // every option on, English chosen, no history
  QTest::addColumn<QString>("scale");
  QTest::newRow("as at first") << false << "100";
  QTest::newRow("every choice made, at 150 %") << true << "150";
}

// The game's own start-up makes Настройки's items once the window is painted: the same
// menu, marked from the same choices, as one made with the window.
void LayoutTest::settingsMenuMadeAfterFirstPaint() {
  QFETCH(bool, choices);
  QFETCH(QString, scale);
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));  // as the game's start-up does
  // Runs on every way out, including a failed check, which returns from the test early. Without it
  // the choices made here would mark the menus of later tests.
  const auto forget = qScopeGuard([] { QSettings().clear(); });
  // All choices are stored before the first window is built, because the menus are marked from
  // them.
  QVERIFY(TSettings::SetChoice(TOptionId::Scale, scale));
  for (TOptionId option :
       {TOptionId::ColourMarks, TOptionId::ShowMistakes, TOptionId::SwapOnDrop, TOptionId::LongerShowing})
    QVERIFY(TSettings::SetOn(option, choices));
  // History runs opposite to the other options, so the two rows differ in every option set here.
  QVERIFY(TSettings::SetOn(TOptionId::HistoryEnabled, !choices));
  QVERIFY(TSettings::SetChoice(TOptionId::Language, choices ? QStringLiteral("en") : QString()));

  // Declared before the windows that are given its address, so it is destroyed after them.
  TSeededRandom random(TWindows::kPatternSeed);
  TfrmMain withWindow(nullptr, &random);
  const QStringList expected = MenuTree(withWindow.menuBar());
  // Guards the comparisons below: if the reference window lacked its settings items as well, two
  // equally empty menus would match.
  QVERIFY(expected.join(u'\n').contains(QStringLiteral("LanguageMenu")));

  TfrmMain later(nullptr, &random, TfrmMain::TSettingsMenu::AfterFirstPaint);
  auto* N3 = Child<QMenu>(later, "N3");
  QVERIFY(N3->actions().isEmpty());
  later.show();
  QVERIFY(QTest::qWaitForWindowExposed(&later));
  // The items come some time after the first paint, so being exposed is not enough and the event
  // loop has to run on.
  QTRY_VERIFY(!N3->actions().isEmpty());
  QCOMPARE(MenuTree(later.menuBar()), expected);
  // A menu that follows the scale takes the menu bar's font, made with the window or later.
  if (scale != QLatin1String("100")) {
    for (QMenu* menu : later.menuBar()->findChildren<QMenu*>())
      QCOMPARE(menu->font().pixelSize(), later.menuBar()->font().pixelSize());
  }

  // Opened before the first paint: made as it opens.
  TfrmMain opened(nullptr, &random, TfrmMain::TSettingsMenu::AfterFirstPaint);
  // This window is never shown, so only the signal can make the items. They must be there as soon
  // as the emit returns, since the next line does not wait.
  emit Child<QMenu>(opened, "N3")->aboutToShow();
  QCOMPARE(MenuTree(opened.menuBar()), expected);
}

void LayoutTest::longerShowingIsKeptAndOffAtFirst() {
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));  // as the game's start-up does
  // Removes any stored value, so the first window shows the default and not an earlier choice.
  QSettings().remove(QStringLiteral("access/longerShowing"));
  // Off again whatever happens: the other tests play the levels' own times.
  const auto off = qScopeGuard([] { QSettings().remove(QStringLiteral("access/longerShowing")); });
  // A choice the settings could not keep would be said in a box: none is expected.
  TModalScript none({});
  {
    TWindows w;
    auto* item = Child<QAction>(w.frmMain, "LongerShowing");
    auto* pbr = Child<QProgressBar>(w.frmMain, "pbr");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(!w.frmMain.Game().LongerShowing());
    QCOMPARE(pbr->maximum(), 9);
    item->trigger();
    QVERIFY(w.frmMain.Game().LongerShowing());
    // With Easy chosen, longer showing raises the limit from 9 to 17, and the progress bar has to
    // follow at once.
    QCOMPARE(pbr->maximum(), 17);
  }
  {
    TWindows w;
    // The first window is gone by now, so the mark can only come from the stored settings.
    QVERIFY(Child<QAction>(w.frmMain, "LongerShowing")->isChecked());
    QVERIFY(w.frmMain.Game().LongerShowing());
    QCOMPARE(Child<QProgressBar>(w.frmMain, "pbr")->maximum(), 17);
    Child<QAction>(w.frmMain, "LongerShowing")->trigger();
  }
  // The second window's click must reach the settings too, not only the game in play.
  QVERIFY(!TSettings::On(TOptionId::LongerShowing));
  QCOMPARE(none.Unexpected(), 0);
}

void LayoutTest::levelsAreOneRadioGroup() {
  TWindows w;
  auto* N5 = Child<QAction>(w.frmMain, "N5");
  auto* N6 = Child<QAction>(w.frmMain, "N6");
  auto* N7 = Child<QAction>(w.frmMain, "N7");
  auto* pbr = Child<QProgressBar>(w.frmMain, "pbr");
  auto marks = [&] { return QList<bool>{N5->isChecked(), N6->isChecked(), N7->isChecked()}; };
  QCOMPARE(marks(), (QList<bool>{true, false, false}));
  QCOMPARE(N5->actionGroup(), N6->actionGroup());
  QCOMPARE(N5->actionGroup(), N7->actionGroup());

  struct Choice {
    QAction* item;
    QList<bool> marks;
    int limit;
  };
  // N7 comes twice because choosing the level already marked must leave it marked, not toggle it
  // off. The limits are 5 for N7, 7 for N6 and 9 for N5.
  for (const Choice& choice : {Choice{N7, {false, false, true}, 5}, Choice{N7, {false, false, true}, 5},
                               Choice{N6, {false, true, false}, 7}, Choice{N5, {true, false, false}, 9}}) {
    choice.item->trigger();
    QCOMPARE(marks(), choice.marks);
    QCOMPARE(w.frmMain.Game().LevelLimit(), choice.limit);
    QCOMPARE(pbr->maximum(), choice.limit);
  }
}

void LayoutTest::tabOrder() {
  TWindows w;
  const QStringList expected{"pn1", "pn2", "Button1", "Button2", "pbr"};
  QStringList chain;
  QWidget* widget = w.pn1;
  // The focus chain is a ring, so the walk ends on coming back to pn1; the condition stands at the
  // end because it is already met at the start. The chain also holds widgets that Tab never stops
  // at, so names outside the expected list are skipped.
  do {
    if (expected.contains(widget->objectName())) chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != w.pn1);
  QCOMPARE(chain, expected);
}

void LayoutTest::startsIdle() {
  TWindows w;
  for (int k = 0; k < kPairs; ++k) {
    // Before a game both strips show figure k in slot k, so they look alike.
    QCOMPARE(w.frmMain.Board().Figure(StripId::pn1, k).Left, SlotLeft(k));
    QCOMPARE(w.frmMain.Board().Figure(StripId::pn2, k).Left, SlotLeft(k));
  }
  for (const char* name : {"Timer1", "Timer2"}) {
    auto* timer = Child<QTimer>(w.frmMain, name);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Qt's default coarse timer may be off by 5 %, about 50 ms in each second counted here; a
    // precise one keeps to the millisecond.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
  }
  QCOMPARE(w.StatusText(0), QString());
  QCOMPARE(w.StatusText(1), QString());
  QCOMPARE(w.frmMain.Game().LevelLimit(), 9);
  QCOMPARE(w.frmMain.Game().MemoriseCount(), 0);
  QCOMPARE(w.frmMain.Game().ElapsedCount(), 0);
  QVERIFY(!w.AboutBox.isVisible());
  QVERIFY(!w.InNM.isVisible());
}

void LayoutTest::resizingMovesOnlyBevelAndStatusBar() {
  TWindows w;
  QMap<QString, QRect> before;
  for (const char* name : {"lbmain", "pn1", "pn2", "Button1", "Button2", "pbr"})
    before[name] = Child<QWidget>(w.frmMain, name)->geometry();
  // Read from the window, not written as a number, so that only the growth is compared below.
  const int panel1Width = Child<QWidget>(w.frmMain, "SB1")->width();

  w.frmMain.resize(w.frmMain.size() + QSize(100, 50));
  // The resize may reach the client area through the event loop, so nothing else is compared until
  // its size is right.
  QTRY_COMPARE(w.frmMain.Client()->size(), QSize(521, 291));
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    QCOMPARE(Child<QWidget>(w.frmMain, it.key().toLatin1().constData())->geometry(), it.value());
  // The bar keeps its height of 19 at the bottom, and the bevel takes the rest: 291 - 19 = 272.
  QCOMPARE(Child<QWidget>(w.frmMain, "Bevel1")->geometry(), QRect(0, 0, 521, 272));
  QCOMPARE(Child<QWidget>(w.frmMain, "SB")->geometry(), QRect(0, 272, 521, 19));
  QCOMPARE(Child<QWidget>(w.frmMain, "SB0")->width(), 300);
  // Panel 0 stays at 300, so the whole 100 pixels go to panel 1.
  QTRY_COMPARE(Child<QWidget>(w.frmMain, "SB1")->width(), panel1Width + 100);
}

void LayoutTest::ctrlXClosesMidGame() {
  TWindows w;
  QTest::mouseClick(Child<QWidget>(w.frmMain, "Button2"), Qt::LeftButton);
  // Makes sure that a game is really running, so that the window closes with a timer active.
  QVERIFY(Child<QTimer>(w.frmMain, "Timer1")->isActive());
  // The program's own event loop must end; a late exit code marks a loop that did not.
  QTimer::singleShot(0, &w.frmMain, [&] { QTest::keyClick(&w.frmMain, Qt::Key_X, Qt::ControlModifier); });
  QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
  // The zero timer fires only once this loop runs. Closing the window then ends the loop with 0,
  // while the ten-second timer would end it with 1 instead of letting the test hang.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!w.frmMain.isVisible());
}

// The title is the file name without its folder, cut at its first dot, with the first character
// kept as it is and the rest in lower case. PROJECT1.EXE is cut to PROJECT1 and becomes Project1,
// but velnor keeps its small v. Dots in folder names do not count, and a name that begins with a
// dot leaves nothing.
void LayoutTest::applicationTitleRule_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("plain") << "/usr/games/velnor" << "velnor";
  QTest::newRow("upper case") << "/opt/PROJECT1.EXE" << "Project1";
  QTest::newRow("first dot cuts") << "/a.b/Velnor.tar.gz" << "Velnor";
  QTest::newRow("mixed") << "VeLNoR" << "Velnor";
  QTest::newRow("dot first") << "/x/.hidden" << "";
  QTest::newRow("non-ASCII") << "/x/ИГРА.bin" << "Игра";
}

void LayoutTest::applicationTitleRule() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitle(path), title);
}

// A full stop is added only after a letter or a digit, Cyrillic letters included. Text ending in
// other punctuation stays as it is, and empty text stays empty instead of becoming a lone full
// stop.
void LayoutTest::errorTextGetsAFullStop_data() {
  QTest::addColumn<QString>("error");
  QTest::addColumn<QString>("shown");
  QTest::newRow("letter") << "File not found" << "File not found.";
  QTest::newRow("digit") << "I/O error 5" << "I/O error 5.";
  QTest::newRow("full stop") << "Disk full." << "Disk full.";
  QTest::newRow("bracket") << "Failed (x)" << "Failed (x)";
  QTest::newRow("Cyrillic letter") << "Ошибка" << "Ошибка.";
  QTest::newRow("empty") << "" << "";
}

void LayoutTest::errorTextGetsAFullStop() {
  QFETCH(QString, error);
  QFETCH(QString, shown);
  QCOMPARE(TMessageBox::ErrorText(error), shown);
}

void LayoutTest::statusPanelsFillTheBar() {
  TWindows w;
  auto* sb0 = Child<QWidget>(w.frmMain, "SB0");
  auto* sb1 = Child<QWidget>(w.frmMain, "SB1");
  // The panels meet without a gap and fill the bar exactly: 300 + 121 = 421, both at its full
  // height of 19.
  QCOMPARE(sb0->geometry(), QRect(0, 0, 300, 19));
  QCOMPARE(sb1->geometry(), QRect(300, 0, 121, 19));
  w.frmMain.resize(w.frmMain.size() + QSize(60, 0));
  // Widening by 60 goes to panel 1 alone: 121 + 60 = 181.
  QTRY_COMPARE(sb1->geometry(), QRect(300, 0, 181, 19));
  QCOMPARE(sb0->geometry(), QRect(0, 0, 300, 19));
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
