// InNM: the name entry window shown after a perfect game.
#pragma once

#include "results/PlayerName.h"
#include "windows/dialogs/CentredDialog.h"

class QLineEdit;
class QPushButton;

namespace velnor {

// "Введите имя": the field edName and the button "OK" that closes the window. Neither
// Enter nor Escape in the field closes it, and it has no caption buttons; Enter, like
// Space, presses the button when the button has the focus. The field keeps its text
// between showings, so the last name is offered again; each showing opens with the field
// focused (its focus frame drawn) and that name selected, so typing replaces it. It takes at
// most kMaxNameLength characters (whole ones: an emoji is one, never half of one), typed or pasted.
class TInNM : public TCentredDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxNameLength = static_cast<int>(kMaxNameCharacters);

  explicit TInNM(QWidget* parent = nullptr);

  // The text of edName.
  QString Name() const;

 public slots:
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edName_;
  QPushButton* Button1_;
};

}  // namespace velnor
