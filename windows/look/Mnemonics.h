// Alt+letter for every menu and item, shown only once the keyboard asks for the menus.
#pragma once

#include <QProxyStyle>

class QMainWindow;
class QMenu;
class QWidget;

namespace velnor {

// Gives each caption of the menu bar and of every menu under it a mnemonic: the first of
// its letters (or digits) that no caption before it in the same menu has taken (so "Сложный" after
// "Средний" gets "л"). Captions are the translated texts, so English gets its own letters,
// and a caption that already has one keeps it. The text shown is the same.
void GiveMnemonics(QWidget* menuBarOrMenu);

// Selects the menu's first item that can be chosen, as the keyboard's Down would: a screen
// reader then has an item to read, where with none it would have nothing.
void SelectFirstItem(QMenu& menu);

// The menus' style: the application's own, except that mnemonics are underlined only
// while Alt is held, after F10, or while a menu opened from the keyboard is open, as on
// the classic desktop; the menus look as before until then. The window's menu bar and
// its menus use it (Install); message boxes keep the application's style and their
// underlined "OK". F10 opens the first menu with its first item selected, and so is each
// menu the keyboard opens (Left, Right) with none selected.
class TMnemonicStyle : public QProxyStyle {
  Q_OBJECT

 public:
  static void Install(QMainWindow& window);
  // A menu made under the window's menu bar after Install.
  static void Adopt(QMainWindow& window, QMenu& menu);

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TMnemonicStyle(QStyle* base, QMainWindow& window);
  void Show(bool shown);
  // Hides the underlines once no menu is open and Alt is up.
  void HideWhenDone();

  QMainWindow& window_;
  bool shown_ = false;
  bool altDown_ = false;
};

}  // namespace velnor
