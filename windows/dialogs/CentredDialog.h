// The base of the name entry and About windows: a fixed-size modal dialog.
#pragma once

#include <QDialog>
#include <vector>

namespace velnor {

// A dialog frame of a fixed client size, in the windows' font, centred over its parent
// (the main window; on the screen without one) each time it is shown, and kept on the
// screen's available area. Escape does not close it: only its own buttons (and, where
// it has one, its close box) do. It is created once, hidden, and shown again as often
// as it is needed, keeping what its controls hold. Each showing follows the main window's
// scale (DialogScale): the client size, the controls' places and sizes and their fonts are
// those written, multiplied; at 100 % nothing is changed.
class TCentredDialog : public QDialog {
  Q_OBJECT

 public:
  TCentredDialog(const QString& caption, QSize clientSize, Qt::WindowFlags captionButtons, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Lays the window out at the scale, from what was written at 100 %: by default every
  // control made with a place of its own (a child of the window or of a plain panel of it).
  virtual void FollowScale(double scale);
  double Scale() const { return scale_; }

 private:
  struct TWritten {
    QWidget* control;
    QRect geometry;
    QFont font;
  };
  std::vector<TWritten> written_;
  QSize writtenSize_;
  double scale_ = 1;
};

}  // namespace velnor
