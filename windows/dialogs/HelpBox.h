// HelpBox: "Как играть", the whole game in a few pages: rules, levels, keys, settings, files.
#pragma once

#include "windows/dialogs/CentredDialog.h"

class QLabel;

namespace velnor {

// Where the game keeps its files, as the player should look for them.
struct THelpFiles {
  QString results;   // Record.txt
  QString history;   // the game history
  QString settings;  // the settings file
};

// A modal window like the About window: the text, and "OK", the default button. OK,
// Enter, Escape and the close box close it. The text scrolls (arrows, Page Up and Page
// Down) when it is taller than most of the screen. It speaks of the menus, buttons and
// options by the very words they carry. The main window makes it the first time the
// player asks for it, so a game that never opens it pays nothing for it.
class THelpBox : public TCentredDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 560;

  THelpBox(const THelpFiles& files, QWidget* parent);

  // The window's text as rich text, in the application's language.
  static QString HelpText(const THelpFiles& files);

 public slots:
  void OKButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velnor
