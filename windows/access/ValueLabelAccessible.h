// What a screen reader is told of a label that shows a changing value.
#pragma once

#include <QAccessibleWidget>

namespace velnor {

class TValueLabel;

// A TValueLabel: the count label and the status bar's panels. Their value is their
// text, which is also offered as the object's text. Screen readers read a label's name
// rather than its text, so the name carries the value in the label's spoken form:
// "Время: 12 с", "Показ образца: 3 с", "Итог: Вы угадали 6 из 6"; an empty label is
// named by what it shows (its accessible name, "Время, с").
class TValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TValueLabelAccessible(TValueLabel* label);

  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleTextInterface: the whole text, read-only, without selection or caret.
  void selection(int, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QString Text() const;
};

}  // namespace velnor
