// What stands at the fonts' memory: a pipe never stops the start, a link is never written through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "WindowTesting.h"
#include "windows/look/FontMemory.h"
#include "windows/main/ApplicationTitle.h"

using namespace velnor;
using namespace velnor::test;

namespace {

constexpr char kChild[] = "VELNOR_FONT_MEMORY_CHILD";

// The game's start in a process of its own, in a home of the test's: prints where the
// fonts' memory is ("where"), or shows the main window, says so and ends ("show").
int Child(int argc, char** argv, const QByteArray& what) {
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  InstallApplicationTitle();  // as the windows name the cache folder
  if (what == "where") {
    std::printf("%s\n", qPrintable(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                   QStringLiteral("/fonts")));
    return 0;
  }
  {
    TWindows w;
    if (!QTest::qWaitForWindowExposed(&w.frmMain)) return 2;
    if (what == "family") std::printf("%s\n", qPrintable(w.frmMain.Client()->font().family()));
    std::printf("shown\n");
    std::fflush(stdout);
  }
  TFontMemory::Flush();
  return 0;
}

}  // namespace

class FontMemoryPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void aPipeThereNeverStopsTheStart();
  void aLinkThereKeepsItsTarget_data();
  void aLinkThereKeepsItsTarget();
  void aRegularFileThereIsReadAndWritten();
  void aFamilyNotInstalledIsWorkedOutAfresh();

 private:
  QProcess* Start(const char* what);
  QString Where();

  std::unique_ptr<QTemporaryDir> home_;
};

void FontMemoryPlaceTest::init() { home_ = std::make_unique<QTemporaryDir>(); }

QProcess* FontMemoryPlaceTest::Start(const char* what) {
  auto* child = new QProcess(this);
  QProcessEnvironment environment = EnvironmentAtHome(home_->path());
  environment.insert(QString::fromLatin1(kChild), QString::fromLatin1(what));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child->setProcessEnvironment(environment);
  child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child->start(QCoreApplication::applicationFilePath(), {});
  return child;
}

QString FontMemoryPlaceTest::Where() {
  QProcess* child = Start("where");
  if (!child->waitForFinished(60000)) return {};
  const QString where = QString::fromLocal8Bit(child->readAllStandardOutput()).trimmed();
  QDir().mkpath(QFileInfo(where).path());
  return where;
}

// Opening a pipe without a writer waited for one for ever, before any window.
void FontMemoryPlaceTest::aPipeThereNeverStopsTheStart() {
  const QString where = Where();
  QVERIFY(!where.isEmpty());
  QCOMPARE(::mkfifo(QFile::encodeName(where).constData(), 0600), 0);
  QProcess* child = Start("show");
  // However long the start takes here, one that waits on the pipe never ends.
  if (!child->waitForFinished(60000)) {
    child->kill();
    child->waitForFinished();
    QFAIL("the start waited on the pipe at the fonts' memory");
  }
  QCOMPARE(child->exitCode(), 0);
  QCOMPARE(child->readAllStandardOutput(), QByteArray("shown\n"));
  struct stat info {};
  QCOMPARE(::lstat(QFile::encodeName(where).constData(), &info), 0);
  QVERIFY(S_ISFIFO(info.st_mode));
}

void FontMemoryPlaceTest::aLinkThereKeepsItsTarget_data() {
  QTest::addColumn<bool>("dangling");
  QTest::newRow("to one of the player's files") << false;
  QTest::newRow("to no file yet") << true;
}

// A link there, to one of the player's files or where one could be made, leaves that
// file as it was: the memory is neither read through it nor written.
void FontMemoryPlaceTest::aLinkThereKeepsItsTarget() {
  QFETCH(bool, dangling);
  const QString where = Where();
  QVERIFY(!where.isEmpty());
  const QString target = home_->filePath(QStringLiteral("precious"));
  const QByteArray bytes = "the player's own words\n";
  if (!dangling) {
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QVERIFY(QFile::link(target, where));
  QProcess* child = Start("show");
  QVERIFY(child->waitForFinished(60000));
  QCOMPARE(child->exitCode(), 0);
  QCOMPARE(QFileInfo(where).symLinkTarget(), target);
  if (dangling) {
    QVERIFY(!QFileInfo::exists(target));
  } else {
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
  }
}

// The guard keeps the memory working: a first start writes it, a second reads it.
void FontMemoryPlaceTest::aRegularFileThereIsReadAndWritten() {
  const QString where = Where();
  QVERIFY(!where.isEmpty());
  for (int start = 0; start < 2; ++start) {
    QProcess* child = Start("show");
    QVERIFY(child->waitForFinished(60000));
    QCOMPARE(child->exitCode(), 0);
  }
  QFile file(where);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray lines = file.readAll();
  QVERIFY2(lines.contains("\t" + QByteArray(qVersion()) + "|caption|"), lines.constData());
  QVERIFY(!QFileInfo(where).isSymLink());
  const QFileInfo info(where);
  QVERIFY(info.isFile());
}

// A remembered family was used unchecked; one that is not installed is found afresh, as
// on a first start.
void FontMemoryPlaceTest::aFamilyNotInstalledIsWorkedOutAfresh() {
  const QString where = Where();
  QVERIFY(!where.isEmpty());
  QProcess* fresh = Start("family");
  QVERIFY(fresh->waitForFinished(60000));
  const QByteArray found = fresh->readAllStandardOutput();
  QVERIFY2(found.endsWith("\nshown\n"), found.constData());
  QFile file(where);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QByteArray lines = file.readAll();
  const qsizetype familyLine = lines.indexOf("|family|");
  QVERIFY2(familyLine > 0, lines.constData());
  const qsizetype start = lines.lastIndexOf('\n', familyLine) + 1;
  lines.replace(start, lines.indexOf('\t', start) - start, "Velnor No Such Family");
  QVERIFY(file.resize(0));
  file.write(lines);
  file.close();
  QProcess* child = Start("family");
  QVERIFY(child->waitForFinished(60000));
  QCOMPARE(child->readAllStandardOutput(), found);
}

int main(int argc, char** argv) {
  const QByteArray what = qgetenv(kChild);
  if (!what.isEmpty()) return Child(argc, argv, what);
  QStandardPaths::setTestModeEnabled(true);
  QApplication application(argc, argv);
  FontMemoryPlaceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FontMemoryPlaceTest.moc"
