// HelpBox: "Как играть", the rules, levels, keys, results file and history in a few sentences.
#pragma once

#include "windows/CentredDialog.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace velnor {

// A small modal window like the About window: the text, and "OK", the default button.
// OK, Enter and the close box close it. It is at most kWidth wide and never wider or
// taller than the screen's available area: where the screen is too low, the text
// scrolls (HelpScroll) above the button, which stays in view. The main window makes it the first time the
// player asks for it, so a game that never opens it pays nothing for it.
class THelpBox : public TCentredDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 540;

  // resultsFile, historyFile: where the results file and the game history are, as the
  // player should look for them.
  THelpBox(const QString& resultsFile, const QString& historyFile, QWidget* parent);

  // The window's text as rich text, in the application's language.
  static QString HelpText(const QString& resultsFile, const QString& historyFile);

  // Lays the window out to fit in room (the window's size without its frame).
  void FitTo(QSize room);

 public slots:
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* text_;
  QScrollArea* scroll_;
  QPushButton* ok_;
};

}  // namespace velnor
