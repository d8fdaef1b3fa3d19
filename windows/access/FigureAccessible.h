// What a screen reader is told of one figure of a strip: its colour, shape and place.
#pragma once

#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>

namespace velnor {

class TStripPanel;

// One figure (pair) of a strip, a list item of the strip's list (TStripAccessible).
// A pattern figure is named by colour and shape, "красный квадрат": its place is its
// place in the list. A piece's name adds its place, "красный квадрат, место 3 из 6",
// since Orca does not say an item's place unless asked (position speaking is off by
// default), and a player who moves pieces must hear where they went.
// Pieces of pn2 are selectable and focusable: the piece the keys act on is selected,
// and focused while the strip has the focus; the piece held by the keys is checked.
// Its description is the last move it made (SetDescription), which a screen reader
// speaks when it changes on the focused piece; after a check, with the mistakes shown,
// it says whether the piece is in place ("на месте", "не на месте, его место 3") unless a move
// was just told. A figure
// of a hidden strip is invisible and nameless, so the hidden pattern cannot be read.
class TFigureAccessible : public QAccessibleInterface {
  Q_DECLARE_TR_FUNCTIONS(TFigureAccessible)

 public:
  TFigureAccessible(TStripPanel* strip, int pair);

  // "красный квадрат" and the like: the pair's colour and shape, from the board's pair table.
  static QString FigureName(int pair);
  // "красный" and the like: the pair's colour alone, which tells the six apart.
  static QString ColourName(int pair);
  // "красный квадрат, место 3 из 6": a piece and its place (1 to 6).
  static QString PieceName(int pair, int place);

  void SetDescription(const QString& text) { description_ = text; }

  bool isValid() const override { return !strip_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;

 private:
  QPointer<TStripPanel> strip_;
  int pair_;
  QString description_;
};

}  // namespace velnor
