// AboutBox: the program's name, version and author.
#pragma once

#include <QImage>
#include <array>

#include "windows/dialogs/CentredDialog.h"

class QLabel;

namespace velnor {

// "About", with a close box only: a bevelled panel holding the banner and three
// labels, and "OK", the default button. OK, Enter, Escape and the close box close it. The
// banner is made, and the labels' fonts narrowed to fit, when the window is first shown.
class TAboutBox : public TCentredDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  // The banner: "Velnor" in red lettering with a darker grey drop shadow on a light
  // grey ground (192, 192, 192), 375 x 68 pixels at 100 %, drawn at the scale.
  static QImage Banner(double scale = 1);

 public slots:
  void OKButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void FollowScale(double scale) override;

 private:
  void PrepareFirstShowing();

  QLabel* Image1_;
  std::array<QLabel*, 3> captions_;
};

}  // namespace velnor
