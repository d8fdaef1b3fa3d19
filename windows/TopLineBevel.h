// Bevel1: an etched line along the top edge of the area it covers.
#pragma once

#include <QWidget>

namespace velnor {

// A lowered line: shadow on its first row, light on the second. It draws nothing else
// and takes no pointer input, so the controls below it stay as they are.
class TTopLineBevel : public QWidget {
  Q_OBJECT

 public:
  explicit TTopLineBevel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace velnor
