// The About window's version agrees with the version the build packages (project() in CMakeLists.txt).
#include <QLabel>
#include <QTest>

#include "windows/dialogs/Unit2.h"

class AboutVersionTest : public QObject {
  Q_OBJECT

 private slots:
  void VersionLabelNamesThePackagedVersion() {
    velnor::TAboutBox about;
    auto* version = about.findChild<QLabel*>(QStringLiteral("Version"));
    QVERIFY(version != nullptr);
    // The label reads "Version: 1.1 (build 1.3)"; the build number is the window's own.
    const QString expected = QStringLiteral("Version: " VELNOR_PACKAGE_VERSION " (build ");
    QVERIFY2(version->text().startsWith(expected),
             qPrintable(QStringLiteral("About says \"%1\", the package is %2")
                            .arg(version->text(), QStringLiteral(VELNOR_PACKAGE_VERSION))));
  }
};

QTEST_MAIN(AboutVersionTest)
#include "AboutVersionTest.moc"
