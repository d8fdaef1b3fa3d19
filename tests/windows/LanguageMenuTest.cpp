// Choosing the language: the rule for the system's languages, the player's choice kept
// in the settings, the translation installed and removed, and the Language menu.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "WindowTesting.h"
#include "windows/settings/Language.h"

using namespace velnor;
using namespace velnor::test;

Q_DECLARE_METATYPE(velnor::TLanguage)

class LanguageMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void firstSystemLanguageDecides_data();
  void firstSystemLanguageDecides();
  void choiceIsKeptInTheSettings();
  void choiceGoesBeforeTheSystem();
  void translationIsInstalledAndRemoved();
  void menuMarksTheKeptChoice_data();
  void menuMarksTheKeptChoice();
  void choosingKeepsTheChoiceAndSaysWhenItTakesEffect();
  void aChoiceThatCannotBeKeptIsSaidOnceAndPromisesNothing();

 private:
  QTemporaryDir config_;
};

void LanguageMenuTest::initTestCase() {
  // This program runs under the C locale: the system's answer is Russian.
  QStandardPaths::setTestModeEnabled(true);
  QVERIFY(config_.isValid());
  // Test mode keeps the settings under ~/.qttest: a home of this run's own, which no other
  // test's run meets.
  qputenv("HOME", config_.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QVERIFY2(QSettings().fileName().startsWith(config_.path() + QStringLiteral("/.qttest")), qPrintable(QSettings().fileName()));
  QCOMPARE(LanguageFor(QLocale::system().uiLanguages()), TLanguage::Russian);
}

void LanguageMenuTest::init() {
  QSettings().clear();
  QVERIFY(InstallTranslation(TLanguage::Russian));
}

void LanguageMenuTest::firstSystemLanguageDecides_data() {
  QTest::addColumn<QStringList>("uiLanguages");
  QTest::addColumn<TLanguage>("language");
  const TLanguage en = TLanguage::English, ru = TLanguage::Russian;
  QTest::newRow("en") << QStringList{"en"} << en;
  QTest::newRow("en-GB then en") << QStringList{"en-GB", "en-Latn-GB", "en"} << en;
  QTest::newRow("en_US with codeset") << QStringList{"en_US.UTF-8"} << en;
  QTest::newRow("en before ru") << QStringList{"en", "ru"} << en;
  QTest::newRow("ru-RU") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << ru;
  QTest::newRow("ru before en") << QStringList{"ru", "en"} << ru;
  QTest::newRow("de before en: untranslated first") << QStringList{"de", "de-DE", "en"} << ru;
  QTest::newRow("uk") << QStringList{"uk-UA"} << ru;
  QTest::newRow("C") << QStringList{"C"} << ru;
  QTest::newRow("POSIX") << QStringList{"POSIX"} << ru;
  QTest::newRow("empty entry") << QStringList{""} << ru;
  QTest::newRow("none") << QStringList{} << ru;
}

void LanguageMenuTest::firstSystemLanguageDecides() {
  QFETCH(QStringList, uiLanguages);
  QFETCH(TLanguage, language);
  QCOMPARE(LanguageFor(uiLanguages), language);
}

void LanguageMenuTest::choiceIsKeptInTheSettings() {
  QVERIFY(ChosenLanguage() == std::nullopt);
  SetChosenLanguage(TLanguage::English);
  QCOMPARE(QSettings().value("language").toString(), QStringLiteral("en"));
  QVERIFY(ChosenLanguage() == TLanguage::English);
  SetChosenLanguage(TLanguage::Russian);
  QVERIFY(ChosenLanguage() == TLanguage::Russian);
  SetChosenLanguage(std::nullopt);
  QVERIFY(!QSettings().contains("language"));
  QVERIFY(ChosenLanguage() == std::nullopt);
  // A value written by a later version, or by hand, follows the system.
  for (const char* value : {"de", "EN", "", "en-GB"}) {
    QSettings().setValue("language", QString::fromLatin1(value));
    QVERIFY(ChosenLanguage() == std::nullopt);
  }
}

void LanguageMenuTest::choiceGoesBeforeTheSystem() {
  QCOMPARE(GameLanguage(), TLanguage::Russian);
  SetChosenLanguage(TLanguage::English);
  QCOMPARE(GameLanguage(), TLanguage::English);
  SetChosenLanguage(TLanguage::Russian);
  QCOMPARE(GameLanguage(), TLanguage::Russian);
}

void LanguageMenuTest::translationIsInstalledAndRemoved() {
  const auto generate = [] { return QCoreApplication::translate("velnor::TfrmMain", "Сгенерировать"); };
  QCOMPARE(generate(), QStringLiteral("Сгенерировать"));
  QVERIFY(InstallTranslation(TLanguage::English));
  QCOMPARE(generate(), QStringLiteral("Generate"));
  QVERIFY(InstallTranslation(TLanguage::English));  // twice is once
  QVERIFY(InstallTranslation(TLanguage::Russian));
  QCOMPARE(generate(), QStringLiteral("Сгенерировать"));
  QVERIFY(InstallTranslation(TLanguage::Russian));  // nothing to remove
  QCOMPARE(generate(), QStringLiteral("Сгенерировать"));
}

void LanguageMenuTest::menuMarksTheKeptChoice_data() {
  QTest::addColumn<QString>("kept");
  QTest::addColumn<QString>("marked");
  QTest::newRow("nothing kept") << "" << "LanguageSystem";
  QTest::newRow("ru") << "ru" << "LanguageRussian";
  QTest::newRow("en") << "en" << "LanguageEnglish";
  QTest::newRow("unknown") << "xx" << "LanguageSystem";
}

void LanguageMenuTest::menuMarksTheKeptChoice() {
  QFETCH(QString, kept);
  QFETCH(QString, marked);
  if (!kept.isEmpty()) QSettings().setValue("language", kept);
  TWindows w;
  auto* group = Child<QActionGroup>(w.frmMain, "LanguageGroup");
  QVERIFY(group->checkedAction());
  QCOMPARE(group->checkedAction()->objectName(), marked);
  // The game itself stays as it was made: nothing was installed by the menu.
  QCOMPARE(Child<QPushButton>(w.frmMain, "Button2")->text(), QStringLiteral("Сгенерировать"));
}

void LanguageMenuTest::choosingKeepsTheChoiceAndSaysWhenItTakesEffect() {
  TWindows w;
  auto* group = Child<QActionGroup>(w.frmMain, "LanguageGroup");
  // Under the C locale the system's language is Russian: only a change of the language
  // the game will speak is worth a message.
  const struct {
    const char* item;
    const char* kept;  // the settings' value afterwards, empty for none
    bool message;
  } steps[] = {
      {"LanguageEnglish", "en", true},   {"LanguageEnglish", "en", false}, {"LanguageSystem", "", true},
      {"LanguageRussian", "ru", false},  {"LanguageSystem", "", false},    {"LanguageEnglish", "en", true},
      {"LanguageRussian", "ru", true},
  };
  for (const auto& step : steps) {
    TModalScript::Box message;
    TModalScript script({TModalScript::PressOk(&message)});
    Child<QAction>(w.frmMain, step.item)->trigger();
    const QString where = QStringLiteral("after %1").arg(QLatin1String(step.item));
    QVERIFY2(script.Answered() == (step.message ? 1 : 0), qPrintable(where));
    if (step.message) {
      QCOMPARE(message.text, QStringLiteral("Игра заговорит на выбранном языке при следующем запуске."));
      QCOMPARE(message.title, ExpectedTitle());
    }
    QCOMPARE(QSettings().value("language").toString(), QString::fromLatin1(step.kept));
    QCOMPARE(group->checkedAction()->objectName(), QString::fromLatin1(step.item));
  }
  QCOMPARE(Child<QPushButton>(w.frmMain, "Button2")->text(), QStringLiteral("Сгенерировать"));
}

// A settings file that cannot be written (here no folder can be made for it): the first
// choice says once that choices are not kept; the language is not promised for the next
// start, and the menu goes on marking the language that start will speak.
void LanguageMenuTest::aChoiceThatCannotBeKeptIsSaidOnceAndPromisesNothing() {
  const QString folder = QFileInfo(QSettings().fileName()).path();
  QVERIFY(QDir(folder).removeRecursively());
  {
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  const auto unblock = qScopeGuard([&] { QFile::remove(folder); });
  TWindows w;
  auto* group = Child<QActionGroup>(w.frmMain, "LanguageGroup");
  QCOMPARE(group->checkedAction()->objectName(), QStringLiteral("LanguageSystem"));
  const bool historyBefore = Child<QAction>(w.frmMain, "HistoryItem")->isChecked();
  {
    TModalScript::Box message;
    TModalScript script({TModalScript::PressOk(&message)});
    Child<QAction>(w.frmMain, "LanguageEnglish")->trigger();
    QCOMPARE(script.Answered(), 1);
    QVERIFY2(message.text.startsWith(QStringLiteral("Настройки не удаётся записать в ")), qPrintable(message.text));
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(folder)), qPrintable(message.text));
    QCOMPARE(group->checkedAction()->objectName(), QStringLiteral("LanguageSystem"));
  }
  {
    TModalScript script({TModalScript::PressOk(nullptr)});
    Child<QAction>(w.frmMain, "LanguageEnglish")->trigger();
    Child<QAction>(w.frmMain, "ColourMarks")->trigger();
    Child<QAction>(w.frmMain, "HistoryItem")->trigger();
    QCOMPARE(script.Answered(), 0);
    QCOMPARE(group->checkedAction()->objectName(), QStringLiteral("LanguageSystem"));
    // The switches act for this run all the same.
    QCOMPARE(Child<QAction>(w.frmMain, "HistoryItem")->isChecked(), !historyBefore);
    QVERIFY(Child<QAction>(w.frmMain, "ColourMarks")->isChecked());
  }
}

QTEST_MAIN(LanguageMenuTest)
#include "LanguageMenuTest.moc"
