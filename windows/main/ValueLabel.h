// A label that shows a changing value, and tells screen readers of each change itself.
#pragma once

#include <QLabel>
#include <QString>

namespace velnor {

// The count (lbmain) and the status bar's panels (SB0, SB1). A screen reader reads a
// label's name rather than its text, so the label knows how its value is spoken: its
// spoken form, with %1 for the text ("Время: %1 с"). An empty label is named by its
// accessible name alone ("Время, с"). TValueLabelAccessible speaks for it.
class TValueLabel : public QLabel {
  Q_OBJECT

 public:
  TValueLabel(const QString& spokenForm, QWidget* parent);

  const QString& SpokenForm() const { return spokenForm_; }
  // Shows the text; when it differs from what was shown, screen readers are told (while
  // accessibility is active), its text and its name both.
  void SetValue(const QString& text);

 private:
  QString spokenForm_;
};

}  // namespace velnor
