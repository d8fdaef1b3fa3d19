// The player told once that choices are not kept; the language kept for the next start.
#include "windows/settings/KeptChoices.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>

#include "windows/dialogs/MessageBox.h"
#include "windows/settings/Language.h"
#include "windows/settings/Settings.h"

namespace velnor {

bool TKeptChoices::Kept(bool kept) {
  if (!kept && !unkeptSaid_) {
    unkeptSaid_ = true;
    //: %1 is the settings file's full name.
    TMessageBox::ShowMessage(tr("Настройки не удаётся записать в %1, поэтому сделанный выбор не сохранится до "
                                "следующего запуска.")
                                 .arg(QDir::toNativeSeparators(TSettings::FileName())));
  }
  return kept;
}

void TKeptChoices::ChooseLanguage(const QString& code, QActionGroup* group) {
  const TLanguage before = GameLanguage();
  const QString chosenBefore = TSettings::Choice(TOptionId::Language);
  if (!Kept(TSettings::SetChoice(TOptionId::Language, code))) {
    // The menu goes on marking the language the next start will speak.
    if (group) {
      for (QAction* item : group->actions()) {
        if (item->data().toString() == chosenBefore) item->setChecked(true);
      }
    }
    return;
  }
  // The windows, the menus and the texts already shown keep the language they were
  // made in until the next start; saying so beats a half-translated window.
  if (GameLanguage() != before) {
    TMessageBox::ShowMessage(tr("Игра заговорит на выбранном языке при следующем запуске."));
  }
}

}  // namespace velnor
