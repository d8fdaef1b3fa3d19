// Painting a bevelled panel.
#include "windows/BevelPanel.h"

#include <QPainter>

namespace velnor {

namespace {

void DrawBevel(QPainter& painter, const QRect& rect, TBevelCut cut, const QPalette& palette) {
  if (cut == TBevelCut::bvNone) return;
  const QColor light = palette.color(QPalette::Light);
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor topLeft = cut == TBevelCut::bvRaised ? light : shadow;
  const QColor bottomRight = cut == TBevelCut::bvRaised ? shadow : light;
  painter.setPen(topLeft);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

TBevelPanel::TBevelPanel(TBevelCut outer, TBevelCut inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner) {
  // paintEvent fills the whole panel in the opaque button colour, so the widgets beneath
  // need not repaint whenever a part of it does (each move of a dragged piece).
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  QRect edge = rect();
  DrawBevel(painter, edge, outer_, palette());
  if (outer_ != TBevelCut::bvNone) edge.adjust(1, 1, -1, -1);
  DrawBevel(painter, edge, inner_, palette());
}

}  // namespace velnor
