// Painting the etched top line.
#include "windows/TopLineBevel.h"

#include <QPainter>

namespace velnor {

// Paints two rows in the palette's colours, so the line follows the theme.
TTopLineBevel::TTopLineBevel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTopLineBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  // The end point is drawn too: a width of 200 runs from 0 to 199.
  painter.drawLine(0, 0, width() - 1, 0);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 1, width() - 1, 1);
}

}  // namespace velnor
