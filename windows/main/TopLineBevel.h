// Bevel1: an etched line along the top edge of the area it covers.
#pragma once

#include <QWidget>

namespace velnor {

// A lowered line: shadow on its first row, light on the second; at a scale (SetScale),
// as many rows each as one pixel becomes. It draws nothing else
// and takes no pointer input, so the controls below it stay as they are.
class TTopLineBevel : public QWidget {
  Q_OBJECT

 public:
  explicit TTopLineBevel(QWidget* parent);

  void SetScale(double scale);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double scale_ = 1;
};

}  // namespace velnor
