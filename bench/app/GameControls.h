// Finds the game's controls in a running program by their names on the form.
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace velnor::bench {

// The controls the benchmarks drive, looked up by object name, with the button
// captions as a fallback. Any of them may be null when the program is not the game
// (the reference program has none of them).
struct GameControls {
  QWidget* window = nullptr;            // frmMain: the shown main window
  QWidget* board = nullptr;             // pn2: the strip with the player's pieces
  QAbstractButton* check = nullptr;     // Button1
  QAbstractButton* generate = nullptr;  // Button2
  QWidget* status = nullptr;            // SB

  static GameControls Find();
  bool Complete() const { return window && board && check && generate && status; }
  QString Missing() const;  // the names of the controls not found, for the report

  // The text of a status bar panel (0 or 1): the label SB0 or SB1, else the bar's labels from left to right.
  QString StatusText(int panel) const;
};

}  // namespace velnor::bench
