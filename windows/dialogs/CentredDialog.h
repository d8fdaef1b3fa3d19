// The base of the name entry and About windows: a fixed-size modal dialog.
#pragma once

#include <QDialog>

namespace velnor {

// A dialog frame of a fixed client size, in the windows' font, centred over its parent
// (the main window; on the screen without one) each time it is shown, and kept on the
// screen's available area. Escape does not close it: only its own buttons (and, where
// it has one, its close box) do. It is created once, hidden, and shown again as often
// as it is needed, keeping what its controls hold.
class TCentredDialog : public QDialog {
  Q_OBJECT

 public:
  TCentredDialog(const QString& caption, QSize clientSize, Qt::WindowFlags captionButtons, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velnor
