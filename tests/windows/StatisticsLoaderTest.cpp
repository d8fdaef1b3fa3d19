// Where the statistics module may be loaded from: only places no other user can change.
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "tests/support/OtherUser.h"
#include "windows/history/StatisticsLoader.h"

using namespace velnor;

class StatisticsLoaderTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyAPlaceOfRootsOrThePlayersClosedToOthersIsLoadedFrom_data();
  void onlyAPlaceOfRootsOrThePlayersClosedToOthersIsLoadedFrom();
};

namespace {

// The module as the build made it.
const QString kBuiltModule = QStringLiteral(VELNOR_BUILT_MODULE);

bool Folder(const QString& path, mode_t mode, uid_t owner = 0) {
  const QByteArray name = QFile::encodeName(path);
  return QDir().mkpath(path) && ::chmod(name.constData(), mode) == 0 && (owner == 0 || ::chown(name.constData(), owner, owner) == 0);
}

bool Module(const QString& folder, mode_t mode = 0644) {
  const QString file = folder + QStringLiteral("/velnor-statistics.so");
  return QFile::copy(kBuiltModule, file) && ::chmod(QFile::encodeName(file).constData(), mode) == 0;
}

}  // namespace

void StatisticsLoaderTest::onlyAPlaceOfRootsOrThePlayersClosedToOthersIsLoadedFrom_data() {
  // Lays out folders under the test's own (0755, the player's) and returns the folders to
  // look in, the game's own first; "" when it could not.
  using TLayOut = std::function<QStringList(const QString& root)>;
  QTest::addColumn<TLayOut>("layOut");
  QTest::addColumn<bool>("otherUser");  // needs another user, so root
  QTest::addColumn<QString>("error");   // the start of the error, "" when it loads; %1 the test's folder
  QTest::newRow("the game's own folder") << TLayOut([](const QString& root) {
    return Folder(root + "/game", 0755) && Module(root + "/game") ? QStringList{root + "/game"} : QStringList();
  }) << false << QString();
  QTest::newRow("a folder of the player's in a sticky folder open to all") << TLayOut([](const QString& root) {
    const bool made = Folder(root + "/tmp", 01777) && Folder(root + "/tmp/game", 0755) && Module(root + "/tmp/game");
    return made ? QStringList{root + "/tmp/game"} : QStringList();
  }) << false << QString();
  QTest::newRow("the game's folder open to all") << TLayOut([](const QString& root) {
    return Folder(root + "/game", 0777) && Module(root + "/game") ? QStringList{root + "/game"} : QStringList();
  }) << false << QStringLiteral("в %1/game могут писать другие пользователи");
  QTest::newRow("the game's sticky folder open to all") << TLayOut([](const QString& root) {
    return Folder(root + "/game", 01777) && Module(root + "/game") ? QStringList{root + "/game"} : QStringList();
  }) << false << QStringLiteral("в %1/game могут писать другие пользователи");
  QTest::newRow("a module others may write") << TLayOut([](const QString& root) {
    return Folder(root + "/game", 0755) && Module(root + "/game", 0666) ? QStringList{root + "/game"} : QStringList();
  }) << false << QStringLiteral("в %1/game/velnor-statistics.so могут писать другие пользователи");
  // The game copied into a folder of its own in /tmp, without its module: the install
  // folder relative to it is /tmp/lib/…, which another user made.
  QTest::newRow("an install folder another user made") << TLayOut([](const QString& root) {
    const bool made = Folder(root + "/tmp", 01777) && Folder(root + "/tmp/X", 0755) &&
                      Folder(root + "/tmp/lib", 0755, test::kOtherUserId) &&
                      Folder(root + "/tmp/lib/velnor/plugins", 0755, test::kOtherUserId) &&
                      Module(root + "/tmp/lib/velnor/plugins");
    return made ? QStringList{root + "/tmp/X", root + "/tmp/X/../lib/velnor/plugins"} : QStringList();
  }) << true << QStringLiteral("%1/tmp/lib принадлежит другому пользователю");
}

void StatisticsLoaderTest::onlyAPlaceOfRootsOrThePlayersClosedToOthersIsLoadedFrom() {
  using TLayOut = std::function<QStringList(const QString& root)>;
  QFETCH(TLayOut, layOut);
  QFETCH(bool, otherUser);
  QFETCH(QString, error);
  if (otherUser && ::geteuid() != 0) QSKIP("needs root to give a folder to another user");
  // Under the build folder (the player's, closed to others), not /tmp.
  QTemporaryDir root(QDir::currentPath() + QStringLiteral("/loader-XXXXXX"));
  QVERIFY(root.isValid());
  QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
  const QStringList folders = layOut(root.path());
  QVERIFY(!folders.isEmpty());
  TStatisticsLoader loader(folders);
  const bool loaded = loader.Module() != nullptr;
  QVERIFY2(loaded == error.isEmpty(), qPrintable(loader.Error()));
  if (!error.isEmpty()) QCOMPARE(loader.Error(), error.arg(QDir(root.path()).canonicalPath()));
}

QTEST_GUILESS_MAIN(StatisticsLoaderTest)
#include "StatisticsLoaderTest.moc"
