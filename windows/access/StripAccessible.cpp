// A strip as a list of figures for screen readers, and the events that keep it current.
#include "windows/access/StripAccessible.h"

#include <QStringList>

#include "windows/access/FigureAccessible.h"
#include "windows/main/StripPanel.h"

namespace velnor {

// Answers a screen reader's questions from the panel's current state and sends events when that
// state changes. Figures are stored by pair but handed out by place, so the children follow the
// order on screen. The static functions start from a panel and reach its interface through Of;
// NotifyMoved and NotifySelection then compare the panel with what was last told to choose their
// events. The order recorded here is the first one compared with. Renew swaps a figure's interface
// for a new one, so a pointer to the old one must not be used after it.
TStripAccessible::TStripAccessible(TStripPanel* strip) : QAccessibleWidget(strip, QAccessible::List) {
  lastOrder_ = strip->Board().OnScreenOrder(strip->Strip());
}

TStripAccessible::~TStripAccessible() {
  // An id still zero belongs to a figure that was never asked for.
  for (QAccessible::Id id : figureIds_)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

TStripPanel* TStripAccessible::Panel() const { return static_cast<TStripPanel*>(widget()); }

QAccessibleInterface* TStripAccessible::Figure(int pair) const {
  QAccessible::Id& id = figureIds_[static_cast<std::size_t>(pair)];
  // Registering once keeps the pointer the same from call to call, which the comparison in
  // indexOfChild relies on, until Renew replaces it.
  if (!id) id = QAccessible::registerAccessibleInterface(new TFigureAccessible(Panel(), pair));
  return QAccessible::accessibleInterface(id);
}

QString TStripAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Description) return QAccessibleWidget::text(t);
  if (!Panel()->isVisible()) return QString();
  const bool pattern = Panel()->Strip() == StripId::pn1;
  QStringList names;
  for (int pair : Panel()->Board().OnScreenOrder(Panel()->Strip()))
    names << (pattern ? TFigureAccessible::ColourName(pair) : TFigureAccessible::FigureName(pair));
  //: Between the figures of a strip, as a screen reader reads them in one line.
  return names.join(tr(", "));
}

int TStripAccessible::childCount() const { return Panel()->isVisible() ? kPairs : 0; }

QAccessibleInterface* TStripAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // The index is a place, but Figure takes a pair: with an order that begins 3, 0, child(0) is
  // pair 3's figure.
  return Figure(Panel()->Board().OnScreenOrder(Panel()->Strip())[static_cast<std::size_t>(index)]);
}

int TStripAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int index = 0; index < childCount(); ++index)
    if (this->child(index) == child) return index;
  return -1;
}

QAccessibleInterface* TStripAccessible::childAt(int x, int y) const {
  const QPoint p = Panel()->mapFromGlobal(QPoint(x, y));
  const std::optional<int> pair = Panel()->Board().HitTest(Panel()->Strip(), {p.x(), p.y()});
  return pair ? Figure(*pair) : nullptr;
}

QAccessibleInterface* TStripAccessible::focusChild() const {
  if (Panel()->Strip() != StripId::pn2 || !Panel()->hasFocus()) return nullptr;
  return Figure(Panel()->Selected());
}

void TStripAccessible::Follow(TStripPanel& strip) {
  TStripPanel* panel = &strip;
  // The panel is also the context object, so the connections end with it and no lambda runs on a
  // destroyed panel.
  QObject::connect(panel, &TStripPanel::FigureMovedOnStrip, panel, [panel] { NotifyMoved(panel); });
  QObject::connect(panel, &TStripPanel::SelectionChanged, panel, [panel] { NotifySelection(panel); });
  QObject::connect(panel, &TStripPanel::VerdictsChanged, panel, [panel] { NotifyVerdicts(panel); });
}

TStripAccessible* TStripAccessible::Of(TStripPanel* strip) {
  // Checked first, because the query below makes an interface when the strip has none yet.
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<TStripAccessible*>(QAccessible::queryAccessibleInterface(strip));
}

void TStripAccessible::NotifyOrder() {
  // No ObjectReorder: Qt 6.4's Linux bridge sends it with a signature the AT-SPI
  // clients reject. They read the children afresh when asked.
  QAccessibleEvent description(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
}

void TStripAccessible::NotifyMoved(TStripPanel* strip) {
  TStripAccessible* self = Of(strip);
  if (!self) return;
  const auto order = strip->Board().OnScreenOrder(strip->Strip());
  if (order == self->lastOrder_) return;
  // Every figure whose place changed has a new name.
  for (int place = 0; place < kPairs; ++place) {
    const int pair = order[static_cast<std::size_t>(place)];
    // When the order goes from 0 1 2 3 4 5 to 0 2 1 3 4 5, only pairs 2 and 1 are told as renamed.
    if (self->lastOrder_[static_cast<std::size_t>(place)] == pair) continue;
    QAccessibleEvent renamed(self->Figure(pair), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  self->lastOrder_ = order;
  // A hidden strip's description is empty whatever the order, so it has no change to tell.
  if (strip->isVisible()) self->NotifyOrder();
}

void TStripAccessible::NotifyShown(TStripPanel* strip) {
  TStripAccessible* self = Of(strip);
  if (!self) return;
  self->lastOrder_ = strip->Board().OnScreenOrder(strip->Strip());
  // A new game starts with no move told: the last game's must not come back with its piece.
  if (self->described_ >= 0) self->Renew(self->described_, QString());
  // No pair is -1, so the next NotifySelection takes its piece as newly selected and sends no
  // checked change.
  self->lastSelected_ = -1;
  self->lastHeld_ = false;
  self->NotifyOrder();
}

void TStripAccessible::NotifySelection(TStripPanel* strip) {
  if (strip->Strip() != StripId::pn2) return;  // the pattern has no selection
  TStripAccessible* self = Of(strip);
  if (!self || !strip->isVisible()) return;
  const int pair = strip->Selected();
  QAccessibleInterface* selected = self->Figure(pair);
  if (pair != self->lastSelected_ && self->described_ >= 0) self->Renew(self->described_, QString());
  if (pair == self->lastSelected_ && strip->Held() != self->lastHeld_) {
    // The event's state marks which flag changed, not its new value, so checked is set for a piece
    // put down as well.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent held(selected, checked);
    QAccessible::updateAccessibility(&held);
  }
  self->lastSelected_ = pair;
  self->lastHeld_ = strip->Held();
  QAccessibleEvent selection(selected, QAccessible::Selection);
  QAccessible::updateAccessibility(&selection);
  if (strip->hasFocus()) {
    QAccessibleEvent focus(selected, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

void TStripAccessible::NotifyVerdicts(TStripPanel* strip) {
  TStripAccessible* self = Of(strip);
  if (!self) return;
  for (int pair = 0; pair < kPairs; ++pair) {
    QAccessibleEvent described(self->Figure(pair), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
  }
}

void TStripAccessible::Renew(int pair, const QString& description) {
  QAccessible::Id& id = figureIds_[static_cast<std::size_t>(pair)];
  // Deleted before the id is overwritten, since the id is the only hold this class has on the old
  // interface.
  if (id) QAccessible::deleteAccessibleInterface(id);
  auto* figure = new TFigureAccessible(Panel(), pair);
  figure->SetDescription(description);
  id = QAccessible::registerAccessibleInterface(figure);
  described_ = description.isEmpty() ? -1 : pair;
}

void TStripAccessible::Announce(TStripPanel* strip, const QString& text) {
  TStripAccessible* self = Of(strip);
  if (!self || !strip->isVisible() || text.isEmpty()) return;
  // The former piece is cleared first because Renew with an empty text sets described_ to -1. From
  // piece 2 to piece 4 it runs 2, -1, 4; in the other order it would end at -1, and piece 4's text
  // would not be cleared later.
  if (self->described_ >= 0 && self->described_ != strip->Selected()) self->Renew(self->described_, QString());
  self->Renew(strip->Selected(), text);
  if (strip->hasFocus()) {
    QAccessibleEvent focus(self->Figure(strip->Selected()), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace velnor
