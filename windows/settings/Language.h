// The language the game speaks: the player's choice or the system's, and its translation.
#pragma once

#include <QStringList>
#include <optional>

namespace velnor {

class TSettingsReading;

// Russian is the game's own language: its texts are written in it and need nothing
// loaded. English comes from the translation built into the program.
enum class TLanguage { Russian, English };

// The language for the system's UI languages, most wanted first, as
// QLocale::system().uiLanguages() lists them (from LANGUAGE, LC_ALL, LC_MESSAGES, LANG):
// English when the first is English, Russian for anything else, the C and POSIX
// locales and an empty list included, since Russian is the game as it was written.
TLanguage LanguageFor(const QStringList& uiLanguages);

// The player's choice from the Settings menu, kept in the per-user settings under
// "language" as "ru" or "en"; none (the default) follows the system.
std::optional<TLanguage> ChosenLanguage();
// False when the choice could not be kept (TSettings::SetChoice).
bool SetChosenLanguage(std::optional<TLanguage> language);

// The player's choice if there is one, otherwise LanguageFor the system's languages.
TLanguage GameLanguage();
// The same from what the settings held at start-up.
TLanguage GameLanguage(const TSettingsReading& kept);

// Makes the application speak the language from now on: installs the built-in
// translation for English (once; later calls find it installed) and removes it for
// Russian. Windows created afterwards use it. Returns false only when the built-in
// translation could not be loaded, in which case the game stays Russian.
bool InstallTranslation(TLanguage language);

// Makes Qt's own texts (the file dialog's, a text field's context menu) speak the language
// last given to InstallTranslation: for Russian, Qt's catalogue qtbase_ru from Qt's
// translations folder (Debian's qt6-translations-l10n). Loading it costs about 0.3 ms, so
// start-up does not: the windows call this before they show Qt's texts, and only the first
// call loads. The texts already on the screen do not change, so no window is told of a
// change of language. Returns false when the catalogue is missing: Qt's texts stay English.
bool InstallQtTranslation();

}  // namespace velnor
