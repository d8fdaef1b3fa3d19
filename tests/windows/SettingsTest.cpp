// The settings file read back: what each key gives for the values a hand-edited file may hold.
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "windows/Settings.h"

using namespace velnor;

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void boolsTakeOnlyWhatIsWritten_data();
  void boolsTakeOnlyWhatIsWritten();
  void boolsAreKept();
  void languageTakesOnlyKnownCodes_data();
  void languageTakesOnlyKnownCodes();
  void emptyLanguageRemovesTheKey();

 private:
  QTemporaryDir config_;
};

void SettingsTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QVERIFY(config_.isValid());
  qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QVERIFY2(QSettings().fileName().contains(QStringLiteral(".qttest")), qPrintable(QSettings().fileName()));
}

void SettingsTest::init() { QSettings().clear(); }

void SettingsTest::boolsTakeOnlyWhatIsWritten_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("stored");  // an invalid QVariant: the key is absent
  QTest::addColumn<bool>("read");
  // The history is kept from the first game; the colour marks and the longer showing
  // change the screen and wait to be asked for.
  for (const auto& [key, fallback] : {std::pair{"history/enabled", true}, std::pair{"view/colourMarks", false},
                                      std::pair{"access/longerShowing", false}}) {
    const QString k = QLatin1String(key);
    QTest::addRow("%s absent", key) << k << QVariant() << fallback;
    QTest::addRow("%s true", key) << k << QVariant(QStringLiteral("true")) << true;
    QTest::addRow("%s TRUE", key) << k << QVariant(QStringLiteral("TRUE")) << true;
    QTest::addRow("%s false", key) << k << QVariant(QStringLiteral("false")) << false;
    QTest::addRow("%s maybe", key) << k << QVariant(QStringLiteral("maybe")) << fallback;
    QTest::addRow("%s banana", key) << k << QVariant(QStringLiteral("banana")) << fallback;
    QTest::addRow("%s empty", key) << k << QVariant(QString()) << fallback;
    QTest::addRow("%s 7", key) << k << QVariant(7) << fallback;
  }
}

void SettingsTest::boolsTakeOnlyWhatIsWritten() {
  QFETCH(QString, key);
  QFETCH(QVariant, stored);
  QFETCH(bool, read);
  if (stored.isValid()) QSettings().setValue(key, stored);
  const bool value = key == QLatin1String("history/enabled")    ? TSettings::HistoryEnabled()
                     : key == QLatin1String("view/colourMarks") ? TSettings::ColourMarks()
                                                                 : TSettings::LongerShowing();
  QCOMPARE(value, read);
}

void SettingsTest::boolsAreKept() {
  TSettings::SetHistoryEnabled(true);
  TSettings::SetColourMarks(true);
  QVERIFY(TSettings::HistoryEnabled());
  QVERIFY(TSettings::ColourMarks());
  TSettings::SetColourMarks(false);
  QVERIFY(TSettings::HistoryEnabled());
  QVERIFY(!TSettings::ColourMarks());
  TSettings::SetHistoryEnabled(false);
  QVERIFY(!TSettings::HistoryEnabled());
  QVERIFY(!TSettings::ColourMarks());
  QVERIFY(!TSettings::LongerShowing());
  TSettings::SetLongerShowing(true);
  QVERIFY(TSettings::LongerShowing());
}

void SettingsTest::languageTakesOnlyKnownCodes_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("read");
  QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("ru");
  QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("en");
  QTest::newRow("de") << QStringLiteral("de") << QString();
  QTest::newRow("EN") << QStringLiteral("EN") << QString();
  QTest::newRow("empty") << QString() << QString();
}

void SettingsTest::languageTakesOnlyKnownCodes() {
  QFETCH(QString, stored);
  QFETCH(QString, read);
  QSettings().setValue(QStringLiteral("language"), stored);
  QCOMPARE(TSettings::Language(), read);
}

void SettingsTest::emptyLanguageRemovesTheKey() {
  TSettings::SetLanguage(QStringLiteral("en"));
  QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
  TSettings::SetLanguage(QString());
  QVERIFY(!QSettings().contains(QStringLiteral("language")));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
