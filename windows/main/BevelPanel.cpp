// Painting a bevelled panel.
#include "windows/main/BevelPanel.h"

#include <QPainter>

namespace velnor {

namespace {

// Bands of the given width along the edges: the top and left first, so the bottom and
// right ones take the corners they share, as one-pixel lines drawn in that order do.
void DrawBevel(QPainter& painter, const QRect& rect, TBevelCut cut, const QPalette& palette, int width) {
  if (cut == TBevelCut::bvNone) return;
  const QColor light = palette.color(QPalette::Light);
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor topLeft = cut == TBevelCut::bvRaised ? light : shadow;
  const QColor bottomRight = cut == TBevelCut::bvRaised ? shadow : light;
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), topLeft);
  painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), topLeft);
  painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), bottomRight);
  painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), bottomRight);
}

}  // namespace

TBevelPanel::TBevelPanel(TBevelCut outer, TBevelCut inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner) {
  // paintEvent fills the whole panel in the opaque button colour, so the widgets beneath
  // need not repaint whenever a part of it does (each move of a dragged piece).
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBevelPanel::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  update();
}

void TBevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  const int width = qMax(qRound(scale_), 1);
  QRect edge = rect();
  DrawBevel(painter, edge, outer_, palette(), width);
  if (outer_ != TBevelCut::bvNone) edge.adjust(width, width, -width, -width);
  DrawBevel(painter, edge, inner_, palette(), width);
}

}  // namespace velnor
