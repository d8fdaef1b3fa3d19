// What a screen reader is told of one figure of a strip: its colour, shape and place.
#pragma once

#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>

namespace velnor {

class TStripPanel;

// One figure (pair) of a strip, a list item of the strip's list (TStripAccessible):
// named by colour and shape and its place on screen, "красный квадрат, место 3 из 6".
// Pieces of pn2 are selectable and focusable: the piece the keys act on is selected,
// and focused while the strip has the focus. A figure of a hidden strip is invisible
// and nameless, so the hidden pattern cannot be read. After a check, with the mistakes
// shown, a piece's description says whether it is in place ("на месте", "не на месте").
class TFigureAccessible : public QAccessibleInterface {
  Q_DECLARE_TR_FUNCTIONS(TFigureAccessible)

 public:
  TFigureAccessible(TStripPanel* strip, int pair);

  // "красный квадрат" and the like: the pair's colour and shape.
  static QString FigureName(int pair);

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
};

}  // namespace velnor
