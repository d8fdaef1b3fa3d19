// Button1's narrowed caption taken from the cache folder: the same font as measuring gives,
// a stale memory corrected once the game is played, a damaged file measured afresh.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "WindowTesting.h"
#include "windows/ApplicationTitle.h"
#include "windows/CaptionMemory.h"
#include "windows/FormStyle.h"

using namespace velnor;
using namespace velnor::test;

class CaptionMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void aDamagedMemoryIsMeasuredAfreshAndWrittenAgain();
  void aRememberedCaptionHasTheMeasuredFont();
  void aStaleMemoryIsCorrectedOnceTheGameIsPlayed();

 private:
  static QString MemoryFile() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/captions");
  }
  // Button1's font as measuring gives it, and the key its stretch is kept under.
  static QFont Measured(QPushButton* button, QString* key) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    QFont font = button->font();
    font.setStretch(0);  // as it was before fitting: the windows' font has no stretch of its own
    *key = TCaptionMemory::Key(font, button->text(), room);
    return NarrowedToFit(font, button->text(), room);
  }
};

void CaptionMemoryTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  InstallApplicationTitle();  // as the windows name the cache folder
  // Read by the first window: noise, a stretch out of range and a line without one.
  QDir().mkpath(QFileInfo(MemoryFile()).path());
  QFile file(MemoryFile());
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray("\xff\xfe\x00zz\n500\tkey\nabc\tkey\n\t\n", 21));
}

void CaptionMemoryTest::aDamagedMemoryIsMeasuredAfreshAndWrittenAgain() {
  TWindows w;
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  QString key;
  const QFont measured = Measured(button, &key);
  QCOMPARE(button->font(), measured);
  QVERIFY(measured.stretch() < 100 && measured.stretch() >= 70);  // the Russian caption is narrowed here
  QFile file(MemoryFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains(QByteArray::number(measured.stretch()) + '\t' + key.toUtf8() + '\n'));
}

void CaptionMemoryTest::aRememberedCaptionHasTheMeasuredFont() {
  TWindows w;  // the second window of the run recalls what the first one kept
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  QString key;
  QCOMPARE(button->font(), Measured(button, &key));
  QCOMPARE(TCaptionMemory::Recall(key), std::optional<int>(button->font().stretch()));
}

void CaptionMemoryTest::aStaleMemoryIsCorrectedOnceTheGameIsPlayed() {
  QString key;
  QFont measured;
  {
    TWindows w;
    measured = Measured(Child<QPushButton>(w.frmMain, "Button1"), &key);
  }
  TCaptionMemory::Keep(key, 70);  // as if the fonts had changed since it was kept
  TWindows w;
  auto* button = Child<QPushButton>(w.frmMain, "Button1");
  QCOMPARE(button->font().stretch(), 70);
  w.frmMain.Button2Click();
  w.FinishMemorising();  // Check is enabled for the arrange phase
  QVERIFY(button->isEnabled());
  QCOMPARE(button->font(), measured);
  QCOMPARE(TCaptionMemory::Recall(key), std::optional<int>(measured.stretch()));
}

QTEST_MAIN(CaptionMemoryTest)
#include "CaptionMemoryTest.moc"
