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
// description lists them in that order in one line. A hidden strip has no children
// and no description. pn2's focused child is its selected piece.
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

  // A figure moved: when the order on screen changed, the places in the figures'
  // names and the description did too.
  static void NotifyMoved(TStripPanel* strip);
  // The strip was shown or hidden: its description changed (its children too; Qt
  // tells of the strip's showing).
  static void NotifyShown(TStripPanel* strip);
  // pn2's selection moved, or the strip took the focus: the selected piece is focused.
  static void NotifySelection(TStripPanel* strip);
  // The verdicts shown on pn2's pieces came or went: their descriptions changed.
  static void NotifyVerdicts(TStripPanel* strip);

 private:
  static TStripAccessible* Of(TStripPanel* strip);
  void NotifyOrder();

  TStripPanel* Panel() const;
  mutable std::array<QAccessible::Id, kPairs> figureIds_{};
  std::array<int, kPairs> lastOrder_{};
};

}  // namespace velnor
