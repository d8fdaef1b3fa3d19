// placeholder
#include <QTest>
class RenderingTest : public QObject { Q_OBJECT };
QTEST_MAIN(RenderingTest)
#include "RenderingTest.moc"
