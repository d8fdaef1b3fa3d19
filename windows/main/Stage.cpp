// The client area's layout at one factor and origin, and the pointer's way back to the board's pixels.
#include "windows/main/Stage.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include <cmath>

#include "game/Board.h"
#include "windows/look/FormStyle.h"
#include "windows/main/StripPanel.h"
#include "windows/main/TopLineBevel.h"
#include "windows/main/ValueLabel.h"

namespace velnor {

namespace {

constexpr QSize kClientSize = TViewScale::kClientSize;
constexpr int kStatusHeight = 19;
constexpr int kStatusPanel0Width = 300;
constexpr int kFontHeight = 11;
constexpr int kCountFontHeight = 16;
// The controls' places in the client area as written, at 100 %.
constexpr QPoint kCountPosition{137, 8};
constexpr QRect kButton1Rect{208, 192, 129, 25};
constexpr QRect kButton2Rect{32, 192, 115, 25};
constexpr QRect kProgressRect{160, 8, 145, 16};

}  // namespace

TStage::TPlace TStage::PlaceFor(const TViewScale& choice, QSize room) {
  TPlace place;
  place.factor = choice.Factor(room);
  if (choice.Kind() != TViewScale::TKind::FitWindow) return place;
  // The controls in the middle of the room above the status bar, which spans the window.
  const QSize stage(ScaledLength(kClientSize.width(), place.factor),
                    ScaledLength(kClientSize.height() - kStatusHeight, place.factor));
  const int above = room.height() - ScaledLength(kStatusHeight, place.factor);
  place.origin = QPoint(qMax((room.width() - stage.width()) / 2, 0), qMax((above - stage.height()) / 2, 0));
  return place;
}

TStage::TStage(const TControls& controls, QObject* parent) : QObject(parent), controls_(controls) {
  // As written: places only, in the fonts the controls were made with.
  const TControls& c = controls_;
  c.count->move(kCountPosition);
  for (TStripPanel* strip : {c.pattern, c.pieces}) strip->setGeometry(ToQRect(TBoard::StripRect(strip->Strip())));
  for (auto [button, rect] : {std::pair{c.check, kButton1Rect}, std::pair{c.generate, kButton2Rect}}) {
    button->setGeometry(rect);
    FitCaption(*button);
  }
  c.progress->setGeometry(kProgressRect);
  c.bevel->setGeometry(0, 0, kClientSize.width(), kClientSize.height() - kStatusHeight);
  c.status->setGeometry(0, kClientSize.height() - kStatusHeight, kClientSize.width(), kStatusHeight);
  PlaceStatusPanels();
  c.client->installEventFilter(this);
}

void TStage::SetChoice(const TViewScale& choice, QSize screenRoom) {
  choice_ = choice;
  Relayout(choice_.Kind() == TViewScale::TKind::FitWindow ? controls_.client->size() : screenRoom);
}

QSize TStage::ClientSize() const {
  return QSize(ScaledLength(kClientSize.width(), place_.factor), ScaledLength(kClientSize.height(), place_.factor));
}

bool TStage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.client && event->type() == QEvent::Resize) {
    // Only a stage fitted to the window takes its factor from the client area's size.
    if (choice_.Kind() == TViewScale::TKind::FitWindow) {
      Relayout(controls_.client->size());
    } else {
      Stretch();
    }
  }
  return false;
}

void TStage::Relayout(QSize room) {
  const TPlace place = PlaceFor(choice_, room);
  if (!(place == place_)) {
    place_ = place;
    LayOutControls();
  }
  Stretch();
}

void TStage::LayOutControls() {
  const TControls& c = controls_;
  const double s = place_.factor;
  const QPoint origin = place_.origin;
  const QFont font = FormFont(ScaledLength(kFontHeight, s));
  c.client->setFont(font);
  for (TStripPanel* strip : {c.pattern, c.pieces}) {
    strip->setGeometry(ScaledRect(ToQRect(TBoard::StripRect(strip->Strip())), s, origin));
    strip->SetScale(s);
  }
  for (auto [button, rect] : {std::pair{c.check, kButton1Rect}, std::pair{c.generate, kButton2Rect}}) {
    button->setGeometry(ScaledRect(rect, s, origin));
    button->setFont(font);
    FitCaption(*button);
  }
  c.progress->setGeometry(ScaledRect(kProgressRect, s, origin));
  QFont countFont = FormFont(ScaledLength(kCountFontHeight, s));
  countFont.setBold(true);
  c.count->setFont(countFont);
  c.count->move(ScaledRect(QRect(kCountPosition, QSize(1, 1)), s, origin).topLeft());
  if (!c.count->text().isEmpty()) c.count->adjustSize();
  c.bevel->SetScale(s);
  for (const auto& [widget, written] : followers_)
    if (widget) widget->setGeometry(ScaledRect(written, s, origin));
}

void TStage::Follow(QWidget* widget, const QRect& written) {
  followers_.emplace_back(widget, written);
  widget->setGeometry(ScaledRect(written, place_.factor, place_.origin));
}

void TStage::Stretch() {
  const TControls& c = controls_;
  const QSize size = c.client->size();
  // SB keeps its height at the scale.
  const int status = ScaledLength(kStatusHeight, place_.factor);
  c.status->setGeometry(0, size.height() - status, size.width(), status);
  PlaceStatusPanels();
  c.bevel->setGeometry(0, 0, size.width(), size.height() - status);
}

void TStage::PlaceStatusPanels() {
  // Panel 0 takes the first 300 pixels of the bar, panel 1 the rest; both its whole height.
  const TControls& c = controls_;
  const int width = c.status->width();
  const int height = c.status->height();
  const int first = ScaledLength(kStatusPanel0Width, place_.factor);
  c.panels[0]->setGeometry(0, 0, first, height);
  c.panels[1]->setGeometry(first, 0, qMax(width - first, 0), height);
}

QPoint TStage::BoardPoint(QPoint stripPoint) const {
  const double s = place_.factor;
  if (s == 1) return stripPoint;
  return QPoint(static_cast<int>(std::floor(stripPoint.x() / s)), static_cast<int>(std::floor(stripPoint.y() / s)));
}

QPoint TStage::BoardScreenPoint(QPoint screenPoint) const {
  if (place_.factor == 1) return screenPoint;
  // Measured from the client area's corner as written, so that the frame's corner keeps its meaning.
  const QPoint origin = controls_.client->mapToGlobal(place_.origin);
  return origin + BoardPoint(screenPoint - origin);
}

}  // namespace velnor
