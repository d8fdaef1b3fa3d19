// A figure's name, place and states for screen readers.
#include "windows/FigureAccessible.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "windows/StripPanel.h"

namespace velnor {

// Answers a screen reader's questions about one figure by asking the strip panel at the time of
// each call; only a guarded pointer and the pair number are stored here. When the strip is
// destroyed the pointer becomes null, so each method that needs the strip tests it first. The
// text, rectangle and state also depend on the strip being visible.
TFigureAccessible::TFigureAccessible(TStripPanel* strip, int pair) : strip_(strip), pair_(pair) {}

QString TFigureAccessible::FigureName(int pair) {
  switch (pair) {
    case 0: return tr("красный квадрат");
    case 1: return tr("лаймовый круг");
    case 2: return tr("синий скруглённый квадрат");
    case 3: return tr("жёлтый круг");
    case 4: return tr("белый квадрат");
    case 5: return tr("фиолетовый скруглённый квадрат");
  }
  return QString();
}

QWindow* TFigureAccessible::window() const {
  return strip_ ? strip_->window()->windowHandle() : nullptr;
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> TFigureAccessible::relations(
    QAccessible::Relation) const {
  return {};
}

QAccessibleInterface* TFigureAccessible::parent() const {
  // Qt returns the strip's existing interface or has the installed factory make one, so no pointer
  // to the parent is kept here.
  return strip_ ? QAccessible::queryAccessibleInterface(strip_.data()) : nullptr;
}

QString TFigureAccessible::text(QAccessible::Text t) const {
  if (!strip_ || !strip_->isVisible()) return QString();
  if (t == QAccessible::Description) {
    // An empty optional means there is no verdict to tell, which differs from false, a figure out
    // of place.
    const std::optional<bool> inPlace = strip_->ShownVerdict(pair_);
    if (!inPlace) return QString();
    //: A piece's description after a check, with Настройки → Показывать ошибки on: it is in its place.
    if (*inPlace) return tr("на месте");
    //: A piece's description after a check, with Настройки → Показывать ошибки on: it is not in its place.
    return tr("не на месте");
  }
  if (t != QAccessible::Name) return QString();
  const TBoard& board = strip_->Board();
  const auto order = board.OnScreenOrder(strip_->Strip());
  // The index counts from 0 and places from 1: a pair found at index 2 is spoken as place 3.
  const int place = static_cast<int>(std::find(order.begin(), order.end(), pair_) - order.begin()) + 1;
  return tr("%1, место %2 из %3").arg(FigureName(pair_)).arg(place).arg(kPairs);
}

QRect TFigureAccessible::rect() const {
  if (!strip_ || !strip_->isVisible()) return QRect();
  const QRect box = ToQRect(strip_->Board().Figure(strip_->Strip(), pair_).Box());
  // Screen readers expect screen coordinates, while the box is taken as lying within the strip.
  return QRect(strip_->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::State TFigureAccessible::state() const {
  QAccessible::State state;
  if (!strip_ || !strip_->isVisible()) {
    state.invisible = true;
    state.offscreen = true;
    return state;
  }
  if (strip_->Strip() == StripId::pn2) {
    state.selectable = true;
    state.focusable = true;
    state.selected = strip_->Selected() == pair_;
    // Focus needs both the selection and the strip's keyboard focus, so at most the selected piece
    // reports it.
    state.focused = state.selected && strip_->hasFocus();
  } else {
    state.readOnly = true;
  }
  return state;
}

}  // namespace velnor
