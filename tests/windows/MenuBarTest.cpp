// The menu bar made without Qt's image plugins: none loaded by the window's start, all of
// them found afterwards, and the bar's overflow button with the style's own icon.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

namespace {

// Checks that making and showing the window maps no image format plugin into the process, and that
// plugins still work afterwards. One window, made in initTestCase, serves every test. Qt Test runs
// the slots in declaration order, and the order matters: the JPEG round trip loads a plugin, so
// the check that none is loaded has to come before it.
QStringList InstalledImagePlugins() {
  return QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"))
      .entryList({QStringLiteral("*.so")}, QDir::Files);
}

// Looks for the plugin folder's name among the files mapped into this process; a maps file that
// can't be opened also gives false.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

}  // namespace

class MenuBarTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void theWindowsStartLoadsNoImagePlugin();
  void theLibraryPathsAndPluginsAreThereAfterwards();
  void theOverflowButtonHasTheStylesIcon();
  void cleanupTestCase();

 private:
  QStringList paths_;
  std::unique_ptr<TWindows> w_;
};

void MenuBarTest::initTestCase() {
  // A skip here skips the tests too: with no plugin installed, finding none loaded would prove
  // nothing.
  if (InstalledImagePlugins().isEmpty()) QSKIP("no image format plugin installed to be left unloaded");
  QVERIFY2(!ImagePluginLoaded(), "an image plugin was loaded before the window was made");
  // Taken before the window exists, to be compared once it has started.
  paths_ = QCoreApplication::libraryPaths();
  w_ = std::make_unique<TWindows>();
  QVERIFY(QTest::qWaitForWindowExposed(&w_->frmMain));
  PaintPending();
}

void MenuBarTest::theWindowsStartLoadsNoImagePlugin() { QVERIFY(!ImagePluginLoaded()); }

void MenuBarTest::theLibraryPathsAndPluginsAreThereAfterwards() {
  QCOMPARE(QCoreApplication::libraryPaths(), paths_);
  // Qt's PNG reader is its own: a format beyond it is read through a plugin found again.
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  // The list holds seven formats, so at least eight must be reported.
  QVERIFY2(formats.size() > QList<QByteArray>({"bmp", "pbm", "pgm", "png", "ppm", "xbm", "xpm"}).size(),
           formats.join(' ').constData());
  if (!QImageWriter::supportedImageFormats().contains("jpeg")) QSKIP("no JPEG plugin to write and read with");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QBuffer file;
  file.open(QIODevice::ReadWrite);
  QVERIFY(image.save(&file, "jpeg"));
  // Saving left the position at the end of the data; the reader starts from the current one.
  file.seek(0);
  QImageReader reader(&file);
  QCOMPARE(reader.format(), QByteArray("jpeg"));
  QCOMPARE(reader.read().size(), image.size());
  // Also shows that ImagePluginLoaded() can see a loaded plugin, which gives its earlier false a
  // meaning.
  QVERIFY(ImagePluginLoaded());
}

void MenuBarTest::theOverflowButtonHasTheStylesIcon() {
  auto* overflow = w_->frmMain.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  QVERIFY(overflow);
  // Read now, with every plugin there, as the bar would have read it.
  const QIcon expected =
      overflow->style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, w_->frmMain.menuBar());
  const QList<QSize> sizes = expected.availableSizes();
  // With no sizes the loop below would compare nothing and pass.
  QVERIFY(!sizes.isEmpty());
  QCOMPARE(overflow->icon().availableSizes(), sizes);
  for (const QSize& size : sizes) {
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
      QCOMPARE(overflow->icon().pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage());
    }
  }
}

void MenuBarTest::cleanupTestCase() { w_.reset(); }

QTEST_MAIN(MenuBarTest)
#include "MenuBarTest.moc"
