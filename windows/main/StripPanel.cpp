// Drawing a strip's figures and turning pointer events into piece events.
#include "windows/main/StripPanel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "windows/look/FigureLook.h"

namespace velnor {

TStripPanel::TStripPanel(TBoard& board, StripId strip, QWidget* parent)
    : TBevelPanel(TBevelCut::bvRaised, TBevelCut::bvLowered, parent), board_(board), strip_(strip) {}

namespace {

// Above ratio 1 (the screen's device-pixel ratio times the window's scale) a figure's edges
// are antialiased and its box rarely falls on whole device pixels, so the device pixels its
// edges touch may reach a fraction of a pixel past the box: one pixel all round covers
// them. At ratio 1 the drawing stays inside the box. The box is in the board's pixels, the
// area in the strip's.
QRect PaintedArea(const QRect& box, qreal ratio, qreal scale) {
  const QRect area = scale == 1 ? box : QRectF(QPointF(box.topLeft()) * scale, QSizeF(box.size()) * scale).toAlignedRect();
  return ratio == 1 ? area : area.adjusted(-1, -1, 1, 1);
}

}  // namespace

void TStripPanel::FigureMoved(int pair, TRect before) {
  emit FigureMovedOnStrip();
  // A move of its own ends a piece's slide: it is drawn where it now is.
  if (const auto slide = slides_.find(pair); slide != slides_.end()) {
    update(SlideArea());
    slides_.erase(slide);
  }
  update(FigureArea(pair, before));
  update(FigureArea(pair, board_.Figure(strip_, pair).Box()));
}

void TStripPanel::SlideFrom(const std::map<int, TPoint>& from, int ms) {
  if (from.empty() || ms <= 0) return;
  if (!slide_) {
    slide_ = new QVariantAnimation(this);
    slide_->setStartValue(0.0);
    slide_->setEndValue(1.0);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this] { update(SlideArea()); });
    connect(slide_, &QVariantAnimation::finished, this, [this] {
      update(SlideArea());
      slides_.clear();
    });
  }
  slide_->stop();
  update(SlideArea());
  slide_->setDuration(ms);
  slides_ = from;
  slide_->start();
  update(SlideArea());
}

QPoint TStripPanel::SlideOffset(int pair) const {
  const auto slide = slides_.find(pair);
  if (slide == slides_.end() || !slide_) return QPoint();
  const TShape& figure = board_.Figure(strip_, pair);
  const double left = 1 - slide_->currentValue().toDouble();
  // Whole pixels, so that a sliding figure stays as crisp as a still one.
  return QPoint(qRound((slide->second.x - figure.Left) * left), qRound((slide->second.y - figure.Top) * left));
}

QRect TStripPanel::SlideArea() const {
  QRect area;
  for (const auto& [pair, from] : slides_) {
    const TShape& figure = board_.Figure(strip_, pair);
    area |= FigureArea(pair, figure.Box());
    area |= FigureArea(pair, TRect{from.x, from.y, figure.Width, figure.Height});
  }
  return area;
}

void TStripPanel::SetColourMarks(bool on) {
  if (colourMarks_ == on) return;
  colourMarks_ = on;
  update();
}

void TStripPanel::SetVerdicts(const std::array<bool, kPairs>& inPlace, const std::array<int, kPairs>& rightPlaces) {
  verdicts_ = inPlace;
  rightPlaces_ = rightPlaces;
  if (!showMistakes_) return;
  update();
  emit VerdictsChanged();
}

void TStripPanel::ClearVerdicts() {
  if (!verdicts_) return;
  verdicts_.reset();
  if (!showMistakes_) return;
  update();
  emit VerdictsChanged();
}

void TStripPanel::SetShowMistakes(bool on) {
  if (showMistakes_ == on) return;
  showMistakes_ = on;
  if (!verdicts_) return;
  update();
  emit VerdictsChanged();
}

std::optional<bool> TStripPanel::ShownVerdict(int pair) const {
  if (!showMistakes_ || !verdicts_ || pair < 0 || pair >= kPairs) return std::nullopt;
  return (*verdicts_)[static_cast<std::size_t>(pair)];
}

void TStripPanel::paintEvent(QPaintEvent* event) {
  TBevelPanel::paintEvent(event);
  QPainter painter(this);
  // Mitred, so that a square's corners stay square however large a pixel becomes.
  painter.setPen(QPen(FigureOutlineColour(palette()), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The figures are drawn in the board's pixels, the whole strip scaled: sharp at any scale.
  painter.scale(Scale(), Scale());
  // Ratio 1 keeps the classic aliased pixels; finer screens get smooth circles and corners.
  const qreal ratio = painter.device()->devicePixelRatio() * Scale();
  painter.setRenderHint(QPainter::Antialiasing, ratio > 1);
  // A piece held by the keys is lifted above the others: it is drawn last.
  const int lifted = HeldMarkShown() ? selected_ : -1;
  for (int k = 0; k < kPairs; ++k) {
    if (k == lifted) continue;
    const QPoint offset = SlideOffset(k);
    if (!event->rect().intersects(PaintedArea(ToQRect(board_.Figure(strip_, k).Box()).translated(offset), ratio, Scale())))
      continue;
    PaintFigure(painter, k, offset);
  }
  if (lifted >= 0) {
    PaintFigure(painter, lifted, QPoint(0, -kLift));
    PaintHeldFrame(painter);
  } else if (MarkShown()) {
    PaintMark(painter);
  }
}

void TStripPanel::PaintFigure(QPainter& painter, int pair, QPoint offset) const {
  const TShape& figure = board_.Figure(strip_, pair);
  const TFigureOutline outline = FigureOutline(figure);
  const int left = figure.Left + offset.x();
  const int top = figure.Top + offset.y();
  // An aliased one-pixel pen draws on both the first and the last column and row, so
  // the rectangle given to Qt is one pixel smaller than the covered area; a smooth pen
  // is centred on its line, so that line runs half a pixel inside the covered area.
  QRectF area(left + outline.bounds.left, top + outline.bounds.top, outline.bounds.width - 1,
              outline.bounds.height - 1);
  if (painter.testRenderHint(QPainter::Antialiasing)) area.translate(0.5, 0.5);
  const QColor fill = FigureFill(figure.Brush, palette());
  painter.setBrush(fill);
  switch (outline.kind) {
    case TShapeType::stSquare:
      painter.drawRect(area);
      break;
    case TShapeType::stCircle:
      painter.drawEllipse(area);
      break;
    case TShapeType::stRoundSquare:
      painter.drawRoundedRect(area, outline.cornerDiameter / 2.0, outline.cornerDiameter / 2.0);
      break;
  }
  if (colourMarks_) {
    const QPointF centre(left + outline.bounds.left + outline.bounds.width / 2.0,
                         top + outline.bounds.top + outline.bounds.height / 2.0);
    DrawPairMark(painter, pair, centre, fill);
  }
  if (const std::optional<bool> inPlace = ShownVerdict(pair)) {
    // In the box's top right corner, clear of the dice marks in the middle.
    DrawVerdictMark(painter, *inPlace, QPointF(left + kFigureWidth - 9, top + 9));
    // Where it belonged, in the other top corner, so that a miss can be learnt from.
    if (!*inPlace) DrawPlaceNumber(painter, RightPlace(pair), QPointF(left + 9, top + 9));
  }
}

bool TStripPanel::MarkShown() const { return byKey_ && hasFocus() && isVisible(); }

bool TStripPanel::HeldMarkShown() const { return keyHeld_ && MarkShown(); }

// A dashed frame inside the piece's box, black over white so that it shows on every
// fill: its sides run beside the figure, its top and bottom across it, and the
// figure's middle keeps its colour.
void TStripPanel::PaintMark(QPainter& painter) const {
  const QRect frame = ToQRect(board_.Figure(strip_, selected_).Box()).adjusted(2, 2, -3, -3);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawRect(frame);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawRect(frame);
}

// A solid frame kFrame pixels thick around the lifted piece's box, in the palette's
// highlight colour: nothing else on the strip is drawn in it, so it cannot be taken for
// the selection's thin dashed frame.
void TStripPanel::PaintHeldFrame(QPainter& painter) const {
  const QRect box = ToQRect(board_.Figure(strip_, selected_).Box()).translated(0, -kLift);
  const QColor colour = palette().color(QPalette::Highlight);
  painter.fillRect(QRect(box.left() - kFrame, box.top() - kFrame, box.width() + 2 * kFrame, kFrame), colour);
  painter.fillRect(QRect(box.left() - kFrame, box.bottom() + 1, box.width() + 2 * kFrame, kFrame), colour);
  painter.fillRect(QRect(box.left() - kFrame, box.top(), kFrame, box.height()), colour);
  painter.fillRect(QRect(box.right() + 1, box.top(), kFrame, box.height()), colour);
}

QRect TStripPanel::FigureArea(int pair, TRect box) const {
  QRect area = ToQRect(box);
  // The held piece's lifted drawing and its frame reach past its box.
  if (pair == selected_ && HeldMarkShown()) area = area.united(area.translated(0, -kLift).adjusted(-kFrame, -kFrame, kFrame, kFrame));
  return PaintedArea(area, devicePixelRatio() * Scale(), Scale());
}

void TStripPanel::UpdateMark() { update(FigureArea(selected_, board_.Figure(strip_, selected_).Box())); }

void TStripPanel::SetSelection(int pair, bool held, bool byKey) {
  const bool wasShown = MarkShown();
  const bool changed = pair != selected_ || held != keyHeld_;
  if (wasShown) UpdateMark();
  selected_ = pair;
  keyHeld_ = held;
  byKey_ = byKey;
  if (wasShown || MarkShown()) UpdateMark();
  if (changed) emit SelectionChanged();
}

void TStripPanel::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
  const bool once = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                    key == Qt::Key_Escape || (key >= Qt::Key_1 && key <= Qt::Key_6);
  if (!plain || !(arrow || once)) {
    TBevelPanel::keyPressEvent(event);
    return;
  }
  // A key held down picks up and puts down again and again: only its first press counts.
  if (!arrow && event->isAutoRepeat()) return;
  emit KeyPressed(key);
}

void TStripPanel::focusInEvent(QFocusEvent* event) {
  TBevelPanel::focusInEvent(event);
  if (MarkShown()) UpdateMark();
  // Qt announces the strip itself as focused after this handler; the selected piece's
  // focus must come after that, or a screen reader would be left on the list.
  if (QAccessible::isActive())
    QMetaObject::invokeMethod(this, [this] { if (hasFocus()) emit SelectionChanged(); }, Qt::QueuedConnection);
}

void TStripPanel::focusOutEvent(QFocusEvent* event) {
  TBevelPanel::focusOutEvent(event);
  if (byKey_) UpdateMark();
}

void TStripPanel::mousePressEvent(QMouseEvent* event) {
  emit PointerPressed(event->position().toPoint(), (event->buttons() & ~event->button()) != Qt::NoButton,
                      event->globalPosition().toPoint());
}

void TStripPanel::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved(event->buttons() != Qt::NoButton, event->globalPosition().toPoint());
}

void TStripPanel::mouseReleaseEvent(QMouseEvent* event) { emit PointerReleased(event->buttons() != Qt::NoButton); }

void TStripPanel::hideEvent(QHideEvent* event) {
  if (slide_) slide_->stop();
  slides_.clear();
  emit PointerLost();
  TBevelPanel::hideEvent(event);
}

}  // namespace velnor
