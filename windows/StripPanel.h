// pn1 and pn2: a strip of the board drawn as a bevelled panel with its six figures.
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

#include "game/Board.h"
#include "windows/BevelPanel.h"

namespace velnor {

// A board rectangle in the strip's or the client area's pixels.
inline QRect ToQRect(TRect r) { return QRect(r.left, r.top, r.width, r.height); }

// Mirrors one strip of a TBoard. Figures are drawn from the board's records in pair
// order, so pair 5 lies uppermost; clBtnHighlight is the palette's Light colour.
//
// Pointer: a press goes to the uppermost figure whose whole box holds the pointer.
// That figure is then held: every further press, every move and the final release
// go to it, wherever the pointer is, until no button is down any more, whichever
// buttons were used. Each signal carries the pointer's screen position taken from
// the event itself. A hidden strip takes no input; hiding it lets go of a held figure.
class TStripPanel : public TBevelPanel {
  Q_OBJECT

 public:
  TStripPanel(TBoard& board, StripId strip, QWidget* parent);

  StripId Strip() const { return strip_; }

  // Repaints only the figure's old and new boxes.
  void FigureMoved(int pair, TRect before);

 signals:
  void PiecePressed(int pair, QPoint screenPos);
  void PieceMoved(int pair, QPoint screenPos);
  void PieceReleased(int pair);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor FillColour(TColor colour) const;
  void LetGo();

  TBoard& board_;
  StripId strip_;
  std::optional<int> held_;
};

}  // namespace velnor
