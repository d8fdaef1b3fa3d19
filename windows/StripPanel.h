// pn1 and pn2: a strip of the board drawn as a bevelled panel with its six figures.
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

#include "game/Board.h"
#include "windows/BevelPanel.h"

class QPainter;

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
//
// Keyboard (pn2, which takes focus): the arrange keys (Left, Right, Space, Enter,
// Escape, 1..6) are handed on as KeyPressed; the window applies them and tells the
// strip the selection. Like a web page's :focus-visible, the selection is marked
// only while the strip has focus and the last input in it was a key: a game played
// with the pointer alone shows no mark.
//
// Screen readers see the strip as a list of its figures (TStripAccessible), told of
// every change of order and of the selection.
class TStripPanel : public TBevelPanel {
  Q_OBJECT

 public:
  TStripPanel(TBoard& board, StripId strip, QWidget* parent);

  StripId Strip() const { return strip_; }
  const TBoard& Board() const { return board_; }

  // Repaints only the figure's old and new boxes.
  void FigureMoved(int pair, TRect before);

  // The selected piece, whether it is held, and whether the last input was a key.
  void SetSelection(int pair, bool held, bool byKey);
  int Selected() const { return selected_; }
  bool Held() const { return keyHeld_; }
  bool LastInputWasKey() const { return byKey_; }
  bool MarkShown() const;

 signals:
  void PiecePressed(int pair, QPoint screenPos);
  void PieceMoved(int pair, QPoint screenPos);
  void PieceReleased(int pair);
  void KeyPressed(int key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QColor FillColour(TColor colour) const;
  void LetGo();
  void PaintMark(QPainter& painter) const;
  void UpdateMark();

  TBoard& board_;
  StripId strip_;
  std::optional<int> held_;
  int selected_ = 0;
  bool keyHeld_ = false;
  bool byKey_ = false;
};

}  // namespace velnor
