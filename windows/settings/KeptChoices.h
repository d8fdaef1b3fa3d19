// Saying, once a run, that the player's choices cannot be kept; and the language chosen for the next start.
#pragma once

#include <QCoreApplication>
#include <QString>

class QActionGroup;

namespace velnor {

// What the main window does after handing a choice to the settings (TSettings's setters).
class TKeptChoices {
  Q_DECLARE_TR_FUNCTIONS(velnor::TKeptChoices)

 public:
  // When the choice could not be kept, says so in a message naming the settings file,
  // once per run, and returns false; else returns true.
  bool Kept(bool kept);

  // Настройки → Язык: keeps code (empty: as the system) for the next start, and says that
  // the game speaks the new language from then on. A choice that is not kept changes
  // nothing, this run or the next: the mark in group goes back to the language kept.
  void ChooseLanguage(const QString& code, QActionGroup* group);

 private:
  bool unkeptSaid_ = false;
};

}  // namespace velnor
