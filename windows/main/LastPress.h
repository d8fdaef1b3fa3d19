// Whether the player's last press in the game was a key or the pointer.
#pragma once

#include <QObject>

namespace velnor {

// Watches the controls it is installed on (the pieces and the buttons): a key, other than a
// modifier alone, makes the game played by keys, a pointer press by the pointer. The
// selected piece is marked only while the game is played by keys.
class TLastPress : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  bool ByKeys() const { return byKeys_; }
  // For presses that reach the window by other ways (a shortcut, the pieces' own pointer signals).
  void Set(bool byKeys) { byKeys_ = byKeys; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool byKeys_ = false;
};

}  // namespace velnor
