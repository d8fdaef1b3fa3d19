// What a screen reader is told of the statistics window's player and period boxes.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace velnor {

// A choice box named by its label and its value, "Игрок: Anna" (the box's accessible
// name, which the window renews with each choice), and described by its description:
// Qt 6.4's own interface names a box on Linux by its current text alone, and Orca 43
// reads a box's name rather than its value.
//
// Orca 43 says nothing when the value of the box it is on changes: it takes the box's
// name change as redundant, finds no selection to read in its selection change, and
// fails on Qt 6.4's description change (sent with the object, not the text); a focus
// event for the same object is dropped. Tell therefore gives the box a new interface
// and moves the focus to it, and Orca reads it anew, as it reads any control the focus
// comes to: its name with the value, then its description. The keyboard focus stays
// on the box.
class TChoiceBoxAccessible : public QAccessibleWidget {
 public:
  explicit TChoiceBoxAccessible(QComboBox* box);

  // Makes the boxes marked by Follow speak through this interface from now on; once per run.
  static void Install();
  // The box's value as said: the whole of a name the list shows elided (its tooltip).
  static QString Value(const QComboBox& box);
  // Marks box as one whose interface this is.
  static void Follow(QComboBox* box);
  // Has a screen reader say the focused box again, with its name and description as they
  // are now. Nothing when no screen reader listens or the box has not the focus.
  static void Tell(QComboBox* box);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

  // Its actions: open the list, as Alt+Down does, and take the focus.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QComboBox* Box() const;
};

}  // namespace velnor
