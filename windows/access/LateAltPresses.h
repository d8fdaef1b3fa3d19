// Alt presses a screen reader's bridge hands back late, kept from the menus opened since.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <deque>

class QMenuBar;

namespace velnor {

// Under a screen reader, Qt's accessibility bridge (AT-SPI) holds every key press and
// release until the screen reader has seen it, then posts a copy of it to the window, tens
// of milliseconds later. The menu bar's shortcuts do not wait for it: Alt+И opens Игра at
// once, and the copy of that Alt's press then reaches the open menu, which takes a fresh
// Alt as the key that closes it (under Orca, most Alt+letter openings closed within
// 70 ms); after Alt alone, the copies of its press and release take the menu bar out of
// the keyboard mode its release put it in, and Down then goes to the window.
//
// A key pressed before a menu opened was not pressed in it: the copy of an Alt press made
// before a menu was shown or the menu bar took the focus is dropped. The copies are told
// from the keyboard's own events as the bridge makes them: posted (not spontaneous) to a
// window, not to one of its widgets. Nothing else is held or dropped: without a bridge no
// copy comes, and an Alt pressed while a menu is open still closes it.
class TLateAltPresses : public QObject {
 public:
  // Installed on the application for the window of menuBar.
  TLateAltPresses(QMenuBar& menuBar, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TPress {
    qint64 at;        // on clock_
    bool beforeMenu;  // a menu opened since
  };
  // Forgets presses whose copies would have come long ago (one the screen reader kept).
  void ForgetOld();
  // A menu was shown, or the menu bar took the focus: every Alt awaited was pressed before it.
  void MenuOpened();

  QMenuBar& menuBar_;
  QElapsedTimer clock_;
  std::deque<TPress> awaited_;  // Alt presses whose copies have not come yet, oldest first
};

}  // namespace velnor
