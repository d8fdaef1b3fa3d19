// Painting the etched top line.
#include "windows/main/TopLineBevel.h"

#include <QPainter>

namespace velnor {

// Keeps a scale and, on each repaint, turns it into the thickness of two palette-coloured bands.
TTopLineBevel::TTopLineBevel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTopLineBevel::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  update();
}

void TTopLineBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A scale of 1.5 gives 2 rows per band; 0.4 would round to 0 and the line would vanish, hence
  // the minimum of 1.
  const int rows = qMax(qRound(scale_), 1);
  painter.fillRect(QRect(0, 0, width(), rows), palette().color(QPalette::Dark));
  painter.fillRect(QRect(0, rows, width(), rows), palette().color(QPalette::Light));
}

}  // namespace velnor
