// The game's two kinds of message box: ShowMessage's and the error box.
#pragma once

#include <QMessageBox>

#include "windows/dialogs/DialogOwner.h"

namespace velnor {

// A modal box with one OK button, captioned with the application's title, belonging to
// the main window (or to the modal window open at the time) and centred over it, with a
// dialog's caption buttons: the close box only, its font grown to the game's scale
// (DialogScale). The text is always plain text, so markup read from the results file
// shows as typed; each CR starts a new line. A long line is wrapped, or, for lines
// kept as they are (ShowLines), cut short with "…" to the box's width.
class TMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  enum class TLongLines { Wrap, Cut };
  TMessageBox(QMessageBox::Icon icon, const QString& text, TLongLines longLines = TLongLines::Wrap,
              QWidget* parent = DialogOwner());

  // ShowMessage: no icon; returns when the box is dismissed.
  static void ShowMessage(const QString& text);
  // As ShowMessage, each line on one line of the box whatever its length (the results
  // file's lines), so that the box always fits on the screen.
  static void ShowLines(const QString& text);
  // The error box: the stop icon and the error's text made a sentence (ErrorText).
  static void ShowError(const QString& errorText);
  // The text with a full stop added when its last character is a letter or a digit.
  static QString ErrorText(const QString& errorText);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The widest a line of text may be in pixels for the box not to wrap it.
  int LineRoom();
};

}  // namespace velnor
