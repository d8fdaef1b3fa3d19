// The pause's note: made once, placed by the stage, focused while shown.
#include "windows/main/PauseNote.h"

#include "windows/main/Stage.h"

namespace velnor {

TPauseNote::TPauseNote(QWidget& client, TStage& stage) : QLabel(&client) {
  setObjectName(QStringLiteral("PauseNote"));
  //: Over the hidden strips while the game is paused.
  setText(tr("Пауза. Нажмите P, чтобы продолжить."));
  setAccessibleName(text());
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  stage.Follow(this, kWritten);
}

void TPauseNote::Show() {
  // Focused, a screen reader says it; the strips that had the focus are hidden.
  setFocusPolicy(Qt::StrongFocus);
  show();
  setFocus(Qt::OtherFocusReason);
}

void TPauseNote::Hide() {
  hide();
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace velnor
