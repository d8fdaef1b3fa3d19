// The board's drawing place: the client area's controls laid out at the chosen scale, and the pointer taken back to the board.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <utility>
#include <vector>

#include "windows/main/ViewScale.h"

class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

namespace velnor {

class TStripPanel;
class TTopLineBevel;
class TValueLabel;

// The controls lie at fixed places in a client area of 421 x 241 (TViewScale::kClientSize)
// as written; only Bevel1 and SB follow the client area's size. At a scale every place,
// size and font of the client area is multiplied by one factor, from one origin: the
// client area's corner, or, fitted to the window, where the client area as written is
// centred above the status bar. At 100 % the controls are placed as written and nothing
// is scaled.
//
// The stage is the only writer of the factor and the origin: Relayout works them out from
// the choice and the room (PlaceFor) and moves the controls only when they change, so
// that a resize that leaves them as they were (any resize at a fixed scale) only stretches
// Bevel1 and SB. It follows the client area's resizes itself.
class TStage : public QObject {
 public:
  // The client area and the controls it lays out, made (and owned) by the window.
  struct TControls {
    QWidget* client;
    TValueLabel* count;  // lbmain
    TTopLineBevel* bevel;  // Bevel1
    TStripPanel* pattern;  // pn1
    TStripPanel* pieces;   // pn2
    QPushButton* check;    // Button1
    QPushButton* generate;  // Button2
    QProgressBar* progress;  // pbr
    QStatusBar* status;     // SB
    TValueLabel* panels[2];  // SB0, SB1
  };

  struct TPlace {
    double factor = 1;  // from the client area's written pixels to the window's
    QPoint origin;      // where the client area as written begins in the client area
    bool operator==(const TPlace&) const = default;
  };

  // The factor and the origin for a choice given its room: the client area's size when
  // fitted to the window, else the most room the screen leaves the client area.
  static TPlace PlaceFor(const TViewScale& choice, QSize room);

  // Places the controls as written, at 100 %.
  TStage(const TControls& controls, QObject* parent);

  // A new choice; screenRoom is the most room the screen leaves the client area, which
  // a fixed scale never exceeds.
  void SetChoice(const TViewScale& choice, QSize screenRoom);
  const TViewScale& Choice() const { return choice_; }
  double Factor() const { return place_.factor; }
  QPoint Origin() const { return place_.origin; }
  // A control of the client area made later than the others (the pause's note): placed at
  // its written place at the stage's factor and origin now and at every new layout. Its
  // font is the client area's, which the stage scales.
  void Follow(QWidget* widget, const QRect& written);
  // The client area's size at a fixed scale, which the window takes.
  QSize ClientSize() const;

  // A point on pn2 and a point on the screen in the board's pixels: 1 to 1 at 100 %.
  QPoint BoardPoint(QPoint stripPoint) const;
  QPoint BoardScreenPoint(QPoint screenPoint) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Relayout(QSize room);
  // Places and sizes the controls, their fonts and the strips' drawing at place_.
  void LayOutControls();
  // Fits Bevel1 and SB to the client area.
  void Stretch();
  void PlaceStatusPanels();

  TControls controls_;
  std::vector<std::pair<QPointer<QWidget>, QRect>> followers_;
  TViewScale choice_ = TViewScale::FromSetting(QString());
  TPlace place_;
};

}  // namespace velnor
