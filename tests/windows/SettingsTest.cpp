// The settings file read back: what each key gives for the values a hand-edited file may hold,
// what a settings file that is not a file gives, and what a file that cannot be written says.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <map>
#include <tuple>
#include <utility>

#include "windows/settings/Settings.h"

using namespace velnor;

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void boolsTakeOnlyWhatIsWritten_data();
  void boolsTakeOnlyWhatIsWritten();
  void boolsAreKept();
  void aReadingIsWhatTheFilesHeldWhenItWasMade();
  void withoutAFileEveryKeyIsItsDefault();
  void languageTakesOnlyKnownCodes_data();
  void languageTakesOnlyKnownCodes();
  void emptyLanguageRemovesTheKey();
  void thePlayerIsKeptAsTyped();
  void onlyARegularFileIsRead_data();
  void onlyARegularFileIsRead();
  void aFileThatCannotBeWrittenKeepsNothingAndSaysSo();

 private:
  QTemporaryDir config_;
  QString gameFile_;          // the game's own settings file
  QString organisationFile_;  // the one QSettings reads for the whole organisation
};

void SettingsTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QVERIFY(config_.isValid());
  // Test mode keeps the settings under ~/.qttest: a home of this run's own, so that a
  // pipe left by a killed run, or another test's file, is never met.
  qputenv("HOME", config_.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  QVERIFY2(QSettings().fileName().startsWith(config_.path() + QStringLiteral("/.qttest")), qPrintable(QSettings().fileName()));
  gameFile_ = QSettings().fileName();
  organisationFile_ = QFileInfo(gameFile_).path() + QStringLiteral(".conf");
}

void SettingsTest::init() { QSettings().clear(); }

// What a test put at the files' names or their folder's goes, without a QSettings, which
// would open a pipe.
void SettingsTest::cleanup() {
  const QString folder = QFileInfo(gameFile_).path();
  for (const QString& name : {gameFile_, organisationFile_, folder}) {
    struct stat info {};
    const QByteArray bytes = QFile::encodeName(name);
    if (::lstat(bytes.constData(), &info) != 0 || (name == folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode))) continue;
    if (S_ISDIR(info.st_mode)) {
      QDir(name).removeRecursively();
    } else {
      ::unlink(bytes.constData());
    }
  }
}

void SettingsTest::boolsTakeOnlyWhatIsWritten_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("stored");  // an invalid QVariant: the key is absent
  QTest::addColumn<bool>("read");
  // The history is kept from the first game; the options that change the screen, the
  // dragging or the timings wait to be asked for.
  for (const auto& [key, fallback] : {std::pair{"history/enabled", true}, std::pair{"view/colourMarks", false},
                                      std::pair{"view/showMistakes", false}, std::pair{"play/swapOnDrop", false},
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
  const std::map<QString, TOptionId> options{{QStringLiteral("history/enabled"), TOptionId::HistoryEnabled},
                                             {QStringLiteral("view/colourMarks"), TOptionId::ColourMarks},
                                             {QStringLiteral("view/showMistakes"), TOptionId::ShowMistakes},
                                             {QStringLiteral("play/swapOnDrop"), TOptionId::SwapOnDrop},
                                             {QStringLiteral("access/longerShowing"), TOptionId::LongerShowing}};
  QCOMPARE(TSettings::On(options.at(key)), read);
  QCOMPARE(TSettings::Read().On(options.at(key)), read);
}

void SettingsTest::boolsAreKept() {
  TSettings::SetOn(TOptionId::HistoryEnabled, true);
  TSettings::SetOn(TOptionId::ColourMarks, true);
  TSettings::SetOn(TOptionId::ShowMistakes, true);
  TSettings::SetOn(TOptionId::SwapOnDrop, true);
  QVERIFY(TSettings::On(TOptionId::HistoryEnabled));
  QVERIFY(TSettings::On(TOptionId::ColourMarks));
  QVERIFY(TSettings::On(TOptionId::ShowMistakes));
  QVERIFY(TSettings::On(TOptionId::SwapOnDrop));
  TSettings::SetOn(TOptionId::ColourMarks, false);
  TSettings::SetOn(TOptionId::SwapOnDrop, false);
  QVERIFY(TSettings::On(TOptionId::HistoryEnabled));
  QVERIFY(!TSettings::On(TOptionId::ColourMarks));
  QVERIFY(TSettings::On(TOptionId::ShowMistakes));
  QVERIFY(!TSettings::On(TOptionId::SwapOnDrop));
  TSettings::SetOn(TOptionId::HistoryEnabled, false);
  QVERIFY(!TSettings::On(TOptionId::HistoryEnabled));
  QVERIFY(!TSettings::On(TOptionId::ColourMarks));
  QVERIFY(!TSettings::On(TOptionId::LongerShowing));
  TSettings::SetOn(TOptionId::LongerShowing, true);
  QVERIFY(TSettings::On(TOptionId::LongerShowing));
}

// Start-up reads every key from one opening of the files: a reading holds each row's value
// as the files held it when it was made, and keeps it when they change afterwards (a choice
// written, the file replaced by a pipe that any opening would refuse), while the getters
// read the files as they are now.
void SettingsTest::aReadingIsWhatTheFilesHeldWhenItWasMade() {
  QSettings().setValue(QStringLiteral("view/colourMarks"), true);
  QSettings().setValue(QStringLiteral("view/scale"), QStringLiteral("150"));
  QSettings().setValue(QStringLiteral("play/player"), QStringLiteral("Аня"));
  const TSettingsReading reading = TSettings::Read();
  const auto readingAsMade = [&reading] {
    QVERIFY(reading.On(TOptionId::ColourMarks));
    QCOMPARE(reading.Choice(TOptionId::Scale), QStringLiteral("150"));
    QVERIFY(reading.On(TOptionId::HistoryEnabled));
    QCOMPARE(reading.Text(TOptionId::Player), QStringLiteral("Аня"));
    QCOMPARE(reading.Choice(TOptionId::Language), QString());
  };
  readingAsMade();
  if (QTest::currentTestFailed()) return;

  QVERIFY(TSettings::SetOn(TOptionId::ColourMarks, false));
  QVERIFY(!TSettings::On(TOptionId::ColourMarks));
  QVERIFY(TSettings::SetChoice(TOptionId::Scale, QStringLiteral("fit")));
  QCOMPARE(TSettings::Choice(TOptionId::Scale), QStringLiteral("fit"));
  QVERIFY(TSettings::SetChoice(TOptionId::Language, QStringLiteral("en")));
  QCOMPARE(TSettings::Choice(TOptionId::Language), QStringLiteral("en"));
  QCOMPARE(QSettings().value(QStringLiteral("view/colourMarks")).toBool(), false);
  QCOMPARE(QSettings().value(QStringLiteral("view/scale")).toString(), QStringLiteral("fit"));
  readingAsMade();
  if (QTest::currentTestFailed()) return;

  QVERIFY(QFile::remove(gameFile_));
  QCOMPARE(::mkfifo(QFile::encodeName(gameFile_).constData(), 0600), 0);
  readingAsMade();
  if (QTest::currentTestFailed()) return;
  QCOMPARE(TSettings::Choice(TOptionId::Scale), QStringLiteral("100"));  // refused: the default
}

// A player who never chose anything has no settings file: every row's default, nothing made
// by reading, and the first choice kept, though a reading made before it stays as it was.
void SettingsTest::withoutAFileEveryKeyIsItsDefault() {
  QVERIFY(QFile::remove(gameFile_) || !QFile::exists(gameFile_));
  QVERIFY(!QFile::exists(organisationFile_));
  const TSettingsReading reading = TSettings::Read();
  for (const TOption& option : kOptions) {
    switch (option.type) {
      case TOptionType::Bool:
        QCOMPARE(reading.On(option.id), option.on);
        QCOMPARE(TSettings::On(option.id), option.on);
        break;
      case TOptionType::Choice:
        QCOMPARE(reading.Choice(option.id), QLatin1String(option.choice));
        QCOMPARE(TSettings::Choice(option.id), QLatin1String(option.choice));
        break;
      case TOptionType::Text:
        QCOMPARE(reading.Text(option.id), QString());
        QCOMPARE(TSettings::Text(option.id), QString());
        break;
    }
  }
  QVERIFY(TSettings::On(TOptionId::HistoryEnabled));
  QVERIFY(!TSettings::On(TOptionId::ColourMarks));
  QCOMPARE(TSettings::Choice(TOptionId::Scale), QStringLiteral("100"));
  QCOMPARE(TSettings::Choice(TOptionId::Language), QString());
  QVERIFY(!QFile::exists(gameFile_));
  QVERIFY(TSettings::SetOn(TOptionId::SwapOnDrop, true));
  QVERIFY(QFile::exists(gameFile_));
  QVERIFY(TSettings::On(TOptionId::SwapOnDrop));
  QVERIFY(TSettings::On(TOptionId::HistoryEnabled));
  QVERIFY(!reading.On(TOptionId::SwapOnDrop));
}

// The name comes back as it was typed, whatever its characters; a value that is not one
// text (a list, as a hand-edited "a, b" reads) is no player, and an empty name removes the key.
void SettingsTest::thePlayerIsKeptAsTyped() {
  QCOMPARE(TSettings::Text(TOptionId::Player), QString());
  for (const QString& name : {QStringLiteral("Аня"), QStringLiteral("a, b = \"c\"; [d]"), QStringLiteral(" x ")}) {
    QVERIFY(TSettings::SetText(TOptionId::Player, name));
    QCOMPARE(TSettings::Text(TOptionId::Player), name);
  }
  QSettings().setValue(QStringLiteral("play/player"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
  QCOMPARE(TSettings::Text(TOptionId::Player), QString());
  QVERIFY(TSettings::SetText(TOptionId::Player, QString()));
  QVERIFY(!QSettings().contains(QStringLiteral("play/player")));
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
  QCOMPARE(TSettings::Choice(TOptionId::Language), read);
  QCOMPARE(TSettings::Read().Choice(TOptionId::Language), read);
}

void SettingsTest::emptyLanguageRemovesTheKey() {
  TSettings::SetChoice(TOptionId::Language, QStringLiteral("en"));
  QCOMPARE(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
  TSettings::SetChoice(TOptionId::Language, QString());
  QVERIFY(!QSettings().contains(QStringLiteral("language")));
}

void SettingsTest::onlyARegularFileIsRead_data() {
  QTest::addColumn<bool>("organisationFile");  // the organisation's file instead of the game's
  QTest::addColumn<bool>("pipe");              // a named pipe, else a folder
  QTest::newRow("velnor.conf a pipe") << false << true;
  QTest::newRow("velnor.conf a folder") << false << false;
  QTest::newRow("the organisation's file a pipe") << true << true;
}

// A pipe without a writer would stop the game in open() for ever: it is never opened, and
// every key reads as its default.
void SettingsTest::onlyARegularFileIsRead() {
  QFETCH(bool, organisationFile);
  QFETCH(bool, pipe);
  QVERIFY(TSettings::SetOn(TOptionId::ColourMarks, true));  // in the game's file, which a pipe then takes or stands beside
  QVERIFY(TSettings::On(TOptionId::ColourMarks));
  const QString file = organisationFile ? organisationFile_ : gameFile_;
  if (!organisationFile) QVERIFY(QFile::remove(gameFile_));
  const QByteArray name = QFile::encodeName(file);
  QVERIFY(pipe ? ::mkfifo(name.constData(), 0600) == 0 : QDir().mkpath(file));

  auto read = std::async(std::launch::async, [] {
    const TSettingsReading reading = TSettings::Read();
    return std::make_tuple(TSettings::On(TOptionId::ColourMarks), TSettings::Choice(TOptionId::Language),
                           reading.On(TOptionId::ColourMarks), reading.Choice(TOptionId::Language));
  });
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Lets the reader go with an end of file at each open, so that the test can end.
    while (read.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
      const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    QFAIL("reading the settings waited on a pipe");
  }
  QCOMPARE(read.get(), std::make_tuple(false, QString(), false, QString()));
  QVERIFY(!TSettings::SetOn(TOptionId::ColourMarks, true));
  QVERIFY(!TSettings::On(TOptionId::ColourMarks));
  QVERIFY(!TSettings::SetOn(TOptionId::HistoryEnabled, false));
  QVERIFY(TSettings::On(TOptionId::HistoryEnabled));  // its default
  struct stat info {};
  QCOMPARE(::lstat(name.constData(), &info), 0);
  QVERIFY(pipe ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
}

// No folder can be made for the file (a file stands at its name), or, for a player other
// than root, the file is read-only: the setters say the choice was not kept.
void SettingsTest::aFileThatCannotBeWrittenKeepsNothingAndSaysSo() {
  const QString folder = QFileInfo(gameFile_).path();
  QVERIFY(QDir(folder).removeRecursively());
  {
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  QVERIFY(!TSettings::SetOn(TOptionId::HistoryEnabled, false));
  QVERIFY(!TSettings::SetOn(TOptionId::ColourMarks, true));
  QVERIFY(!TSettings::SetChoice(TOptionId::Language, QStringLiteral("en")));
  QVERIFY(TSettings::On(TOptionId::HistoryEnabled));  // its default
  QVERIFY(!TSettings::On(TOptionId::ColourMarks));
  QCOMPARE(TSettings::Choice(TOptionId::Language), QString());
  QVERIFY(QFile::remove(folder));

  QVERIFY(TSettings::SetChoice(TOptionId::Language, QStringLiteral("ru")));
  if (::geteuid() == 0) QSKIP("root writes a read-only file all the same");
  QVERIFY(QFile::setPermissions(gameFile_, QFile::ReadOwner));
  QVERIFY(!TSettings::SetChoice(TOptionId::Language, QStringLiteral("en")));
  QVERIFY(QFile::setPermissions(gameFile_, QFile::ReadOwner | QFile::WriteOwner));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
