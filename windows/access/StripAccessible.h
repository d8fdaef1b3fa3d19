// What a screen reader is told of a strip: a named list of its six figures.
#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <array>

#include "game/Board.h"

namespace velnor {

class TFigureAccessible;
class TStripPanel;

// pn1 or pn2 as a list named by the strip's accessible name ("Образец", "Фишки").
// Its children are the six figures (TFigureAccessible) in on-screen order; its
// description lists them in that order in one line: the pieces by colour and shape,
// the pattern by colour alone, which is what a screen reader says when the pattern
// takes the focus and must be heard before it is hidden. A hidden strip has no
// children and no description. pn2's focused child is its selected piece.
//
// The figures' interfaces are made on first use and live as long as this one. The
// Notify functions tell a screen reader what changed; they do nothing, and make no
// interface, unless accessibility is active.
class TStripAccessible : public QAccessibleWidget {
  Q_DECLARE_TR_FUNCTIONS(TStripAccessible)

 public:
  explicit TStripAccessible(TStripPanel* strip);
  ~TStripAccessible() override;

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The interface of pair's figure.
  QAccessibleInterface* Figure(int pair) const;

  // Tells a screen reader of the strip's changes from now on, through its signals.
  static void Follow(TStripPanel& strip);

  // A figure moved: when the order on screen changed, the places in the figures'
  // names and the description did too.
  static void NotifyMoved(TStripPanel* strip);
  // The strip was shown or hidden: its description changed (its children too; Qt
  // tells of the strip's showing).
  static void NotifyShown(TStripPanel* strip);
  // pn2's selection moved, or the strip took the focus: the selected piece is focused;
  // a piece picked up or put down has its checked state changed.
  static void NotifySelection(TStripPanel* strip);
  // The verdicts shown on pn2's pieces came or went: their descriptions changed.
  static void NotifyVerdicts(TStripPanel* strip);
  // A move of the keys, told as the focus coming to the moved piece anew: the piece
  // gets a new interface, whose description is the text, and that interface takes the
  // focus, so a screen reader speaks the piece, its place and the text. Orca 43 says
  // nothing of a change on the object it is on: it ignores a list item's name change,
  // fails on Qt 6.4's description change (whose value Qt sends as the object, not the
  // text) and drops a focus event for the same object. The piece described before
  // gets a fresh interface without the text, so that coming back to it later does not
  // repeat an old move.
  static void Announce(TStripPanel* strip, const QString& text);

 private:
  static TStripAccessible* Of(TStripPanel* strip);
  void NotifyOrder();

  TStripPanel* Panel() const;
  // Replaces pair's interface by a new one with that description.
  void Renew(int pair, const QString& description);

  mutable std::array<QAccessible::Id, kPairs> figureIds_{};
  std::array<int, kPairs> lastOrder_{};
  int lastSelected_ = -1;  // the selection and the hold last told
  bool lastHeld_ = false;
  int described_ = -1;  // the piece whose description is a move, if any
};

}  // namespace velnor
