// Mnemonics for the menus, and underlines that wait for the keyboard.
#include "windows/look/Mnemonics.h"

#include "windows/access/LateAltPresses.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyleFactory>
#include <QTimer>
#include <set>

namespace velnor {

void SelectFirstItem(QMenu& menu) {
  for (QAction* item : menu.actions()) {
    if (item->isSeparator() || !item->isVisible() || !item->isEnabled()) continue;
    menu.setActiveAction(item);
    return;
  }
}

namespace {

// Tells a screen reader, once more, which item of the open menu is selected.
void TellSelectedItem(QMenu& menu) {
  if (!QAccessible::isActive() || !menu.activeAction()) return;
  QAccessibleEvent focus(&menu, QAccessible::Focus);
  focus.setChild(static_cast<int>(menu.actions().indexOf(menu.activeAction())));
  QAccessible::updateAccessibility(&focus);
}

}  // namespace

void GiveMnemonics(QWidget* menuBarOrMenu) {
  std::set<QChar> taken;
  const QList<QAction*> actions = menuBarOrMenu->actions();
  for (QAction* action : actions) {
    const QString text = action->text();
    const qsizetype marked = text.indexOf(QLatin1Char('&'));
    if (marked >= 0 && marked + 1 < text.size()) taken.insert(text.at(marked + 1).toLower());
  }
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    QString text = action->text();
    if (!text.contains(QLatin1Char('&'))) {
      for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar letter = text.at(i).toLower();
        if (!letter.isLetterOrNumber() || taken.count(letter)) continue;
        taken.insert(letter);
        action->setText(text.insert(i, QLatin1Char('&')));
        break;
      }
    }
    if (QMenu* menu = action->menu()) GiveMnemonics(menu);
  }
}

TMnemonicStyle::TMnemonicStyle(QStyle* base, QMainWindow& window) : QProxyStyle(base), window_(window) {}

void TMnemonicStyle::Install(QMainWindow& window) {
  // An instance of its own: as the proxy of the application's style it would take the
  // underlines from every button too.
  auto* style = new TMnemonicStyle(QStyleFactory::create(QApplication::style()->name()), window);
  style->setParent(&window);
  window.menuBar()->setStyle(style);
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) Adopt(window, *menu);
  qApp->installEventFilter(style);
  // A screen reader's copies of Alt presses come late, and would close the menu Alt+letter opened.
  new TLateAltPresses(*window.menuBar(), style);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  QObject::connect(f10, &QShortcut::activated, style, [style, &window] {
    const QList<QAction*> menus = window.menuBar()->actions();
    if (menus.isEmpty()) return;
    style->Show(true);
    window.menuBar()->setActiveAction(menus.front());
    if (QMenu* first = menus.front()->menu(); first && first->isVisible()) SelectFirstItem(*first);
  });
}

void TMnemonicStyle::Adopt(QMainWindow& window, QMenu& menu) {
  auto* style = qobject_cast<TMnemonicStyle*>(window.menuBar()->style());
  if (!style) return;
  menu.setStyle(style);
  QObject::connect(&menu, &QMenu::aboutToHide, style, [style] { QTimer::singleShot(0, style, [style] { style->HideWhenDone(); }); });
  // Once open, and the menu bar's window has given the focus back from the menu closed
  // before it (Left, Right), the selected item is told again, last; a menu the keyboard
  // opened with none selected gets its first one. A screen reader would otherwise be left
  // on the window behind the menu, reading it ("Сгенерировать push button").
  QObject::connect(&menu, &QMenu::aboutToShow, style, [style, m = &menu] {
    QTimer::singleShot(0, m, [style, m] {
      if (!m->isVisible() || QApplication::activePopupWidget() != m) return;
      if (!m->activeAction()) {
        if (style->shown_) SelectFirstItem(*m);
        return;
      }
      TellSelectedItem(*m);
    });
  });
  // A submenu closed (Left, Escape) leaves its menu's item selected without a word.
  QObject::connect(&menu, &QMenu::aboutToHide, style, [m = &menu] {
    QTimer::singleShot(0, m, [m] {
      for (QObject* owner : m->menuAction()->associatedObjects()) {
        auto* above = qobject_cast<QMenu*>(owner);
        if (above && QApplication::activePopupWidget() == above) TellSelectedItem(*above);
      }
    });
  });
}

int TMnemonicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
  if (hint == SH_UnderlineShortcut) return shown_;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool TMnemonicStyle::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The press is known by the shortcuts' look at it too, which comes at once: a screen
  // reader's bridge hands the key itself back late, or not at all once a menu has opened.
  if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &window_) {
    altDown_ = type != QEvent::KeyRelease;
    if (altDown_) {
      Show(true);
    } else {
      // Alt released alone puts the menu bar in keyboard mode a moment later: look then.
      QTimer::singleShot(0, this, [this] { HideWhenDone(); });
    }
  }
  return QProxyStyle::eventFilter(watched, event);
}

void TMnemonicStyle::Show(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  window_.menuBar()->update();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->update();
}

void TMnemonicStyle::HideWhenDone() {
  const bool menuInUse = QApplication::activePopupWidget() || window_.menuBar()->hasFocus() || window_.menuBar()->activeAction();
  if (!altDown_ && !menuInUse) Show(false);
}

}  // namespace velnor
