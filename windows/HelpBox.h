// HelpBox: "Как играть", the rules, levels, keys, results file and history in a few sentences.
#pragma once

#include "windows/CentredDialog.h"

class QLabel;

namespace velnor {

// A small modal window like the About window: the text, and "OK", the default button.
// OK, Enter and the close box close it. The main window makes it the first time the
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

 public slots:
  void OKButtonClick();
};

}  // namespace velnor
