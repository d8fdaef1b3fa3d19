// HelpBox: "Как играть", the whole game in a few pages: rules, levels, keys, settings, files.
#pragma once

#include <QFont>

#include "windows/dialogs/CentredDialog.h"

class QPushButton;
class QTextBrowser;

namespace velnor {

// Where the game keeps its files, as the player should look for them.
struct THelpFiles {
  QString results;   // Record.txt
  QString history;   // the game history
  QString settings;  // the settings file
};

// A modal window like the About window: the text, and "OK", the default button. OK,
// Enter, Escape and the close box close it. The text is a read-only document (HelpText)
// with a heading for each part, read from its top each time the window opens: the caret
// moves with the arrows, Page Up and Page Down (scrolling when the text is taller than
// most of the screen), Alt+Down and Alt+Up go to the next and the previous heading, so that a
// screen reader reads it by line and by heading; Tab goes to OK. It speaks of the menus, buttons and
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
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void FollowScale(double scale) override;

 private:
  // The text, its place and OK's at the scale; the text scrolls when the window would be
  // taller than most of the screen.
  void LayOut(double scale);

  // Puts the caret at the start of the next (or previous) heading; false when there is none.
  bool MoveToHeading(bool forward);

  QTextBrowser* text_;
  QPushButton* ok_;
  QFont writtenFont_;
};

}  // namespace velnor
