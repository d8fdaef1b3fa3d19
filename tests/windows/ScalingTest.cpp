// The strips at the device-pixel ratio that CTest sets through QT_SCALE_FACTOR, and at the
// game's own scale that it sets through VELNOR_TEST_SCALE (Настройки → Масштаб): what the
// window shows after shuffles, moves and drags equals a fresh full repaint of the same
// board, and figures are smooth above ratio 1 and crisp at it.
#include <QBackingStore>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <random>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void runsAtTheRatioAsked();
  void incrementalRepaintsEqualAFullRepaint_data();
  void incrementalRepaintsEqualAFullRepaint();
  void edgesAreSmoothOnlyAboveRatioOne();
};

namespace {

// The window's backing store as it is now (what the screen shows), in device pixels.
QImage Shown(QWidget& window) {
  const auto* image = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
  return image ? image->copy().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The widget's place in the backing store, grown to whole device pixels.
QRect DeviceRect(const QWidget* widget) {
  const qreal ratio = widget->devicePixelRatio();
  const QRectF r(QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * ratio, QSizeF(widget->size()) * ratio);
  return r.toAlignedRect();
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

enum class Moves { Shuffles, BoardMoves, PointerDrags };

}  // namespace

Q_DECLARE_METATYPE(Moves)

void ScalingTest::initTestCase() {
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
  // Without a scale asked for, the game's own size, whatever an earlier run left.
  const QString scale = qEnvironmentVariable("VELNOR_TEST_SCALE");
  if (scale.isEmpty()) {
    QSettings().remove(QStringLiteral("view/scale"));
  } else {
    QSettings().setValue(QStringLiteral("view/scale"), scale);
  }
}

void ScalingTest::cleanupTestCase() { QSettings().remove(QStringLiteral("view/scale")); }

void ScalingTest::runsAtTheRatioAsked() {
  TWindows w;
  const qreal asked = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
  QCOMPARE(w.frmMain.devicePixelRatio(), asked);
  const QString scale = qEnvironmentVariable("VELNOR_TEST_SCALE");
  QCOMPARE(w.frmMain.ScaleFactor(), scale.isEmpty() ? 1.0 : scale.toInt() / 100.0);
}

void ScalingTest::incrementalRepaintsEqualAFullRepaint_data() {
  QTest::addColumn<Moves>("moves");
  QTest::newRow("shuffles") << Moves::Shuffles;
  QTest::newRow("moves anywhere in the strip") << Moves::BoardMoves;
  QTest::newRow("pointer drags") << Moves::PointerDrags;
}

void ScalingTest::incrementalRepaintsEqualAFullRepaint() {
  QFETCH(Moves, moves);
  TWindows w;
  TBoard& board = w.frmMain.Board();
  std::mt19937 random(7);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto* generate = Child<QPushButton>(w.frmMain, "Button2");
  if (moves == Moves::PointerDrags) {
    QTest::mouseClick(generate, Qt::LeftButton);
    w.FinishMemorising();
  } else {
    board.SetVisible(StripId::pn2, true);
  }
  PaintPending();  // the first full paint

  for (int step = 0; step < 60; ++step) {
    switch (moves) {
      case Moves::Shuffles:
        // Pattern figures change places: what Generate does, many times over.
        board.SetLeft(StripId::pn1, below(kPairs), SlotLeft(below(kPairs)));
        break;
      case Moves::BoardMoves:
        board.SetPos(StripId::pn2, below(kPairs), below(kMaxLeft + 1), below(kMaxTop + 1));
        break;
      case Moves::PointerDrags: {
        const int pair = below(kPairs);
        w.DragPiece(pair, below(kMaxLeft + 1), below(kMaxTop + 1));
        break;
      }
    }
    if (step % 4 == 0) PaintPending();  // some moves painted one by one, some together
  }
  PaintPending();

  const QImage incremental = Shown(w.frmMain);
  QVERIFY(!incremental.isNull());
  for (QWidget* strip : {w.pn1, w.pn2}) strip->repaint();
  const QImage full = Shown(w.frmMain);
  for (QWidget* strip : {w.pn1, w.pn2}) {
    const QRect r = DeviceRect(strip);
    QVERIFY2(DifferingPixels(incremental.copy(r), full.copy(r)) == 0,
             qPrintable(QStringLiteral("%1: %2 stray pixels")
                            .arg(strip->objectName())
                            .arg(DifferingPixels(incremental.copy(r), full.copy(r)))));
  }
}

void ScalingTest::edgesAreSmoothOnlyAboveRatioOne() {
  // Within a figure's box only the fill, the outline and the strip's face may appear at
  // ratio 1; above it, circles and rounded corners blend them at their edges.
  TWindows w;
  const QImage strip = w.pn1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = w.pn1->devicePixelRatio() * w.frmMain.ScaleFactor();
  const QRgb face = w.pn1->palette().color(QPalette::Button).rgb();
  for (int k : {1, 2}) {  // the lime circle and the blue rounded square
    const TRgb fill = DefaultRgb(PairColour(k));
    const QSet<QRgb> pure{qRgb(0, 0, 0), qRgb(fill.r, fill.g, fill.b), face};
    const QRect box = QRectF(QPointF(SlotLeft(k), kSlotTop) * ratio, QSizeF(kFigureWidth, kFigureHeight) * ratio)
                          .toAlignedRect()
                          .adjusted(1, 1, -1, -1);
    int blended = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) blended += !pure.contains(strip.pixel(x, y));
    const QString what = QStringLiteral("pair %1: %2 blended pixels").arg(k).arg(blended);
    // A blended ring round most of the circle; some blended pixels at each rounded corner.
    const qreal least = (k == 1 ? 2 * kFigureHeight : 4 * 4) * ratio;
    QVERIFY2(ratio == 1 ? blended == 0 : blended > least, qPrintable(what));
  }
}

QTEST_MAIN(ScalingTest)
#include "ScalingTest.moc"
