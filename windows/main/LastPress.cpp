// Noting the kind of the player's last press.
#include "windows/main/LastPress.h"

#include <QEvent>
#include <QKeyEvent>

namespace velnor {

bool TLastPress::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // A modifier alone (the Ctrl of Ctrl+R, say) is no move of the game.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta &&
        key != Qt::Key_AltGr)
      byKeys_ = true;
  } else if (event->type() == QEvent::MouseButtonPress) {
    byKeys_ = false;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velnor
