// pn1 and pn2: a strip of the board drawn as a bevelled panel with its six figures.
#pragma once

#include <QPoint>
#include <QRect>
#include <array>
#include <map>
#include <optional>

#include "game/Board.h"
#include "windows/main/BevelPanel.h"

class QPainter;
class QVariantAnimation;

namespace velnor {

// A board rectangle in the strip's or the client area's pixels.
inline QRect ToQRect(TRect r) { return QRect(r.left, r.top, r.width, r.height); }

// Mirrors one strip of a TBoard. Figures are drawn from the board's records in pair
// order, so pair 5 lies uppermost, in the colours FigureLook gives for the palette.
//
// Pointer: the strip only passes its pointer events on, with the position in its own
// pixels and on the screen (taken from the event itself) and which buttons are down;
// which piece they move is piece dragging's rule (TPieceDrag). A hidden strip takes no
// input; hiding it is reported as the pointer lost.
//
// Keyboard (pn2, which takes focus): the arrange keys (Left, Right, Space, Enter,
// Escape, 1..6) are handed on as KeyPressed; the window applies them and tells the
// strip the selection. Like a web page's :focus-visible, the selection is marked
// only while the strip has focus and the window says the player uses the keys: a
// game played with the pointer alone shows no mark. The selected piece gets a thin
// dashed frame; a held one is drawn kLift pixels higher, above every other piece,
// inside a solid frame kFrame pixels thick in the palette's highlight colour.
//
// Screen readers see the strip as a list of its figures (TStripAccessible), told of
// every change of order, of the selection and of the verdicts shown by its signals.
class TStripPanel : public TBevelPanel {
  Q_OBJECT

 public:
  static constexpr int kLift = 3;
  static constexpr int kFrame = 3;
  static constexpr int kSlideMs = 150;

  TStripPanel(TBoard& board, StripId strip, QWidget* parent);

  StripId Strip() const { return strip_; }
  const TBoard& Board() const { return board_; }

  // Repaints only the figure's old and new boxes.
  void FigureMoved(int pair, TRect before);
  // Shows the pieces of from, already moved on the board, travelling there from the
  // places given, for ms milliseconds; a piece's own next move ends its slide at once.
  void SlideFrom(const std::map<int, TPoint>& from, int ms = kSlideMs);
  bool Sliding() const { return !slides_.empty(); }

  // The selected piece, whether it is held, and whether the last input was a key.
  void SetSelection(int pair, bool held, bool byKey);
  int Selected() const { return selected_; }
  bool Held() const { return keyHeld_; }
  bool LastInputWasKey() const { return byKey_; }
  bool MarkShown() const;
  bool HeldMarkShown() const;
  // The colour-blind aid: each figure carries its pair's dice mark. Off at first.
  void SetColourMarks(bool on);
  bool ColourMarks() const { return colourMarks_; }

  // The verdicts of a check, one per pair (true: in place), and the place (1 to 6) each
  // piece belongs in, kept until ClearVerdicts. While ShowMistakes is on they are drawn
  // on the pieces (DrawVerdictMark, and DrawPlaceNumber on a piece out of place) and
  // given to screen readers as each piece's description.
  void SetVerdicts(const std::array<bool, kPairs>& inPlace, const std::array<int, kPairs>& rightPlaces);
  void ClearVerdicts();
  void SetShowMistakes(bool on);
  bool ShowMistakes() const { return showMistakes_; }
  // The verdict shown on pair's piece, if any.
  std::optional<bool> ShownVerdict(int pair) const;
  // The place pair's piece belongs in, when its verdict is shown.
  int RightPlace(int pair) const { return rightPlaces_[static_cast<std::size_t>(pair)]; }

 signals:
  // otherButtonsDown: a button was already down before this press.
  void PointerPressed(QPoint at, bool otherButtonsDown, QPoint screenPos);
  void PointerMoved(bool buttonsDown, QPoint screenPos);
  // buttonsStillDown: another button stays down after this release.
  void PointerReleased(bool buttonsStillDown);
  void PointerLost();
  void KeyPressed(int key);
  // For screen readers (TStripAccessible::Follow): a figure moved; pn2's selection moved,
  // or the strip took the focus; the verdicts shown on the pieces came or went.
  void FigureMovedOnStrip();
  void SelectionChanged();
  void VerdictsChanged();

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
  // Draws the figure of pair offset from its place.
  void PaintFigure(QPainter& painter, int pair, QPoint offset) const;
  void PaintMark(QPainter& painter) const;
  void PaintHeldFrame(QPainter& painter) const;
  // What drawing the figure at box covers, its marks included.
  QRect FigureArea(int pair, TRect box) const;
  void UpdateMark();
  // How far from its place a sliding piece is drawn now, and all the slides cover.
  QPoint SlideOffset(int pair) const;
  QRect SlideArea() const;

  TBoard& board_;
  StripId strip_;
  int selected_ = 0;
  bool keyHeld_ = false;
  bool byKey_ = false;
  bool colourMarks_ = false;
  bool showMistakes_ = false;
  std::optional<std::array<bool, kPairs>> verdicts_;
  std::array<int, kPairs> rightPlaces_{};
  std::map<int, TPoint> slides_;  // sliding pieces and where they come from
  QVariantAnimation* slide_ = nullptr;  // made on the first slide
};

}  // namespace velnor
