// Choosing the game's language and installing its translation.
#include "windows/settings/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "windows/settings/Settings.h"

namespace velnor {

namespace {

// The English translation, built from translations/velnor_en.ts into the resources.
const QString kEnglishTranslation = QStringLiteral(":/i18n/velnor_en.qm");

QString Code(TLanguage language) { return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru"); }

// The language of the run, as start-up installed it: Qt's catalogue follows it.
TLanguage installedLanguage = TLanguage::Russian;

// Swallows the language change that installing a translator announces to the application.
class TQuietLanguageChange : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange;
  }
};

}  // namespace

TLanguage LanguageFor(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return TLanguage::Russian;
  // QLocale reads "en", "en-GB", "en_US.UTF-8" alike; "C" and "POSIX" are its C locale.
  return QLocale(uiLanguages.front()).language() == QLocale::English ? TLanguage::English : TLanguage::Russian;
}

namespace {

std::optional<TLanguage> ChosenIn(const TSettingsReading& kept) {
  const QString code = kept.Choice(TOptionId::Language);
  for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
    if (code == Code(language)) return language;
  }
  return std::nullopt;  // none, or a value this version does not know
}

}  // namespace

std::optional<TLanguage> ChosenLanguage() { return ChosenIn(TSettings::Read()); }

bool SetChosenLanguage(std::optional<TLanguage> language) {
  return TSettings::SetChoice(TOptionId::Language, language ? Code(*language) : QString());
}

TLanguage GameLanguage() { return GameLanguage(TSettings::Read()); }

TLanguage GameLanguage(const TSettingsReading& kept) {
  return ChosenIn(kept).value_or(LanguageFor(QLocale::system().uiLanguages()));
}

bool InstallTranslation(TLanguage language) {
  // One translator for the whole run, made only when English is first wanted: a
  // Russian game loads nothing.
  static QPointer<QTranslator> english;
  installedLanguage = language;
  if (language == TLanguage::Russian) {
    if (english) QCoreApplication::removeTranslator(english);
    return true;
  }
  if (!english) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(kEnglishTranslation)) {
      delete translator;
      return false;
    }
    english = translator;
  }
  return QCoreApplication::installTranslator(english);
}

bool InstallQtTranslation() {
  // Qt's texts are written in English: only a Russian game needs a catalogue.
  static QPointer<QTranslator> russian;
  if (installedLanguage == TLanguage::English) {
    if (russian) QCoreApplication::removeTranslator(russian);
    delete russian;
    return true;
  }
  static bool missing = false;
  if (russian) return true;  // loaded and installed by an earlier call
  if (missing) return false;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    missing = true;
    return false;
  }
  russian = translator;
  // Every window would otherwise be told of the change and repaint, with nothing changed.
  TQuietLanguageChange quiet;
  QCoreApplication::instance()->installEventFilter(&quiet);
  const bool installed = QCoreApplication::installTranslator(russian);
  QCoreApplication::instance()->removeEventFilter(&quiet);
  return installed;
}

}  // namespace velnor
