// The fonts taken from the cache folder: Button1's caption in the same font as measuring
// gives, a stale memory corrected once the game is played, a damaged file worked out afresh.
#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QScopeGuard>
#include <QFile>
#include <QFontDatabase>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "WindowTesting.h"
#include "windows/main/ApplicationTitle.h"
#include "windows/look/FontMemory.h"
#include "windows/look/FormStyle.h"

using namespace velnor;
using namespace velnor::test;

class FontMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void aDamagedMemoryIsMeasuredAfreshAndWrittenAgain();
  void aRememberedCaptionHasTheMeasuredFont();
  void aStaleMemoryIsCorrectedOnceTheGameIsPlayed();
  void aStretchFittingNeverGivesIsMeasuredAfresh_data();
  void aStretchFittingNeverGivesIsMeasuredAfresh();
  void fittedToTheWindowTheCaptionsKeepTheirSizeAfterAGame();

 private:
  static constexpr char kPlantedFamily[] = "DejaVu Serif";
  static QString GenericFamily() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }
  static QString MemoryFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fonts");
  }
  // Button1's font as measuring gives it, and the key its stretch is kept under.
  static QFont Measured(QPushButton* button, QString* key) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    QFont font = button->font();
    font.setStretch(0);  // as it was before fitting: the windows' font has no stretch of its own
    *key = TFontMemory::CaptionKey(font, button->text(), room);
    return NarrowedToFit(font, button->text(), room);
  }
};

void FontMemoryTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  // The game's own settings file, in the folder CTest gives this test alone: the scale is chosen below.
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  InstallApplicationTitle();  // as the windows name the cache folder
  // Read by the first window: noise, a stretch out of range and a line without one.
  QDir().mkpath(QFileInfo(MemoryFile()).path());
  QFile file(MemoryFile());
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  static constexpr char kNoise[] = "\xff\xfe\x00zz\n500\tkey\nabc\tkey\n\t\n";
  file.write(kNoise, sizeof kNoise - 1);
  // And a family for the system font that fontconfig would not give for it: a serif.
  file.write(QByteArray(kPlantedFamily) + '\t' + TFontMemory::FamilyKey(GenericFamily()).toUtf8() + '\n');
}

void FontMemoryTest::aDamagedMemoryIsMeasuredAfreshAndWrittenAgain() {
  TWindows w;
  // The family remembered for the system font is taken without asking fontconfig.
  QCOMPARE(w.frmMain.Client()->font().family(), QString::fromLatin1(kPlantedFamily));
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  QString key;
  const QFont measured = Measured(button, &key);
  QCOMPARE(button->font(), measured);
  QVERIFY(measured.stretch() < 100 && measured.stretch() >= 70);  // the Russian caption is narrowed here
  TFontMemory::Flush();  // written a second after the last change, on a thread of its own
  QFile file(MemoryFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains(QByteArray::number(measured.stretch()) + '\t' + key.toUtf8() + '\n'));
}

void FontMemoryTest::aRememberedCaptionHasTheMeasuredFont() {
  TWindows w;  // the second window of the run recalls what the first one kept
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  QString key;
  QCOMPARE(button->font(), Measured(button, &key));
  QCOMPARE(TFontMemory::Recall(key), std::optional<QString>(QString::number(button->font().stretch())));
}

void FontMemoryTest::aStaleMemoryIsCorrectedOnceTheGameIsPlayed() {
  QString key;
  QFont measured;
  {
    TWindows w;
    measured = Measured(Child<QPushButton>(w.frmMain, "Button1"), &key);
  }
  TFontMemory::Keep(key, QStringLiteral("70"));  // as if the fonts had changed since it was kept
  TWindows w;
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  QCOMPARE(button->font().stretch(), 70);
  w.frmMain.Button2Click();
  w.FinishMemorising();  // Check is enabled for the arrange phase
  QVERIFY(button->isEnabled());
  QCOMPARE(button->font(), measured);
  QCOMPARE(TFontMemory::Recall(key), std::optional<QString>(QString::number(measured.stretch())));
  // The family is looked up again then too, for the next run; this one keeps its own.
  QVERIFY(TFontMemory::Recall(TFontMemory::FamilyKey(GenericFamily())).value_or(QString()) !=
          QString::fromLatin1(kPlantedFamily));
  QCOMPARE(w.frmMain.Client()->font().family(), QString::fromLatin1(kPlantedFamily));
}

void FontMemoryTest::aStretchFittingNeverGivesIsMeasuredAfresh_data() {
  QTest::addColumn<QString>("stretch");
  QTest::newRow("1: specks") << QStringLiteral("1");
  QTest::newRow("narrower than legible") << QStringLiteral("65");
  QTest::newRow("wider than the font") << QStringLiteral("400");
}

void FontMemoryTest::aStretchFittingNeverGivesIsMeasuredAfresh() {
  QFETCH(QString, stretch);
  QString key;
  QFont measured;
  {
    TWindows w;
    measured = Measured(Child<QPushButton>(w.frmMain, "Button1"), &key);
  }
  TFontMemory::Keep(key, stretch);
  TWindows w;
  QCOMPARE(Child<QPushButton>(w.frmMain, "Button1")->font(), measured);
  QCOMPARE(TFontMemory::Recall(key), std::optional<QString>(QString::number(measured.stretch())));
}

// A caption remembered for the window's first size was measured again for that size once
// the game went on, after the window had been made three times larger: the 100 % font in
// a button three times its size.
void FontMemoryTest::fittedToTheWindowTheCaptionsKeepTheirSizeAfterAGame() {
  TWindows w;  // its captions remembered from the windows before
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  const int written = button->font().pixelSize();
  Child<QAction>(w.frmMain, "ScaleFit")->trigger();
  const auto restore = qScopeGuard([&] { Child<QAction>(w.frmMain, "Scale100")->trigger(); });
  w.frmMain.resize(1263, w.frmMain.menuBar()->height() + 723);
  QTRY_VERIFY(w.frmMain.ScaleFactor() > 2.5);
  const QFont fitted = button->font();
  QVERIFY(fitted.pixelSize() > 2 * written);
  w.frmMain.Button2Click();
  w.FinishMemorising();
  QVERIFY(button->isEnabled());
  QCOMPARE(button->font(), fitted);
  QCOMPARE(Child<QPushButton>(w.frmMain, "Button2")->font().pixelSize(), fitted.pixelSize());
}

QTEST_MAIN(FontMemoryTest)
#include "FontMemoryTest.moc"
