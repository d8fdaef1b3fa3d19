// The strips' pixels: the bevels, each figure's fill, outline and corners, stacking,
// a hidden strip, and which part of a strip a moved figure repaints.
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QTest>

#include "WindowTesting.h"

using namespace velnor;
using namespace velnor::test;

class RenderingTest : public QObject {
  Q_OBJECT

 private slots:
  void panelBevels();
  void figuresAtHome();
  void higherPairIsDrawnOnTop();
  void hiddenStripShowsNothing();
  void movedFigureRepaintsOnlyItsOldAndNewBoxes();
};

namespace {

QRgb Rgb(const QColor& colour) { return colour.rgb(); }

QRgb FillOf(const QWidget* strip, int pair) {
  if (PairColour(pair) == TColor::clBtnHighlight) return Rgb(strip->palette().color(QPalette::Light));
  const TRgb rgb = DefaultRgb(PairColour(pair));
  return qRgb(rgb.r, rgb.g, rgb.b);
}

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Collects the regions of the paint events a widget receives.
class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

}  // namespace

void RenderingTest::panelBevels() {
  TWindows w;
  const QImage image = Grab(w.pn1);
  const QPalette palette = w.pn1->palette();
  const QRgb light = Rgb(palette.color(QPalette::Light));
  const QRgb dark = Rgb(palette.color(QPalette::Dark));
  // Raised outside: light top-left, shadow bottom-right; lowered inside: the reverse.
  QCOMPARE(image.pixel(10, 0), light);
  QCOMPARE(image.pixel(0, 30), light);
  QCOMPARE(image.pixel(10, 64), dark);
  QCOMPARE(image.pixel(368, 30), dark);
  QCOMPARE(image.pixel(10, 1), dark);
  QCOMPARE(image.pixel(1, 30), dark);
  QCOMPARE(image.pixel(10, 63), light);
  QCOMPARE(image.pixel(367, 30), light);
  QCOMPARE(image.pixel(8, 30), Rgb(palette.color(QPalette::Button)));
}

void RenderingTest::figuresAtHome() {
  TWindows w;
  const QImage image = Grab(w.pn1);
  const QRgb black = qRgb(0, 0, 0);
  const QRgb face = Rgb(w.pn1->palette().color(QPalette::Button));
  for (int k = 0; k < kPairs; ++k) {
    const int x = SlotLeft(k);  // the box's top-left in the strip
    const int y = kSlotTop;
    const TShapeType kind = PairKind(k);
    const QString where = QStringLiteral("pair %1").arg(k);
    QVERIFY2(image.pixel(x + 28, y + 24) == FillOf(w.pn1, k), qPrintable(where));
    // The outline covers columns 4 and 52 and rows 0 and 48 of the box.
    QVERIFY2(image.pixel(x + 4, y + 24) == black, qPrintable(where));
    QVERIFY2(image.pixel(x + 52, y + 24) == black, qPrintable(where));
    QVERIFY2(image.pixel(x + 28, y) == black, qPrintable(where));
    QVERIFY2(image.pixel(x + 28, y + 48) == black, qPrintable(where));
    QVERIFY2(image.pixel(x + 5, y + 24) == FillOf(w.pn1, k), qPrintable(where));
    QVERIFY2(image.pixel(x + 3, y + 24) == face, qPrintable(where));
    QVERIFY2(image.pixel(x + 53, y + 24) == face, qPrintable(where));
    // Corners: sharp for a square, left in the panel's colour otherwise; a rounded
    // square's corner is much smaller than a circle's.
    const QRgb corner = image.pixel(x + 4, y);
    const QRgb nearCorner = image.pixel(x + 7, y + 3);
    switch (kind) {
      case TShapeType::stSquare:
        QVERIFY2(corner == black && nearCorner == FillOf(w.pn1, k), qPrintable(where));
        break;
      case TShapeType::stRoundSquare:
        QVERIFY2(corner == face && nearCorner == FillOf(w.pn1, k), qPrintable(where));
        break;
      case TShapeType::stCircle:
        QVERIFY2(corner == face && nearCorner == face, qPrintable(where));
        break;
    }
  }
}

void RenderingTest::higherPairIsDrawnOnTop() {
  TWindows w;
  TBoard& board = w.frmMain.Board();
  board.SetVisible(StripId::pn2, true);
  // A lime circle over a red square; a purple rounded square over a blue one, offset.
  board.SetPos(StripId::pn2, 0, 100, 8);
  board.SetPos(StripId::pn2, 1, 100, 8);
  board.SetPos(StripId::pn2, 2, 200, 5);
  board.SetPos(StripId::pn2, 5, 210, 10);
  const QImage image = Grab(w.pn2);
  QCOMPARE(image.pixel(128, 32), FillOf(w.pn2, 1));
  QCOMPARE(image.pixel(104 + 3, 8 + 3), FillOf(w.pn2, 0));  // the square shows past the circle
  QCOMPARE(image.pixel(230, 30), FillOf(w.pn2, 5));
  QCOMPARE(image.pixel(206, 7), FillOf(w.pn2, 2));  // above the purple one's box
}

void RenderingTest::hiddenStripShowsNothing() {
  TWindows w;
  QVERIFY(!w.pn2->isVisible());
  const QImage client = Grab(w.frmMain.Client());
  const QRect strip = w.pn2->geometry();
  const QRgb background = client.pixel(strip.topLeft());
  for (int y = strip.top(); y <= strip.bottom(); ++y)
    for (int x = strip.left(); x <= strip.right(); ++x)
      if (client.pixel(x, y) != background) QFAIL(qPrintable(QStringLiteral("pixel at %1, %2").arg(x).arg(y)));
}

void RenderingTest::movedFigureRepaintsOnlyItsOldAndNewBoxes() {
  TWindows w;
  TBoard& board = w.frmMain.Board();
  board.SetVisible(StripId::pn2, true);
  PaintPending();  // the first full paint
  PaintSpy spy(w.pn2);
  const QRect before(SlotLeft(3), kSlotTop, kFigureWidth, kFigureHeight);
  board.SetPos(StripId::pn2, 3, 20, 2);
  const QRect after(20, 2, kFigureWidth, kFigureHeight);
  PaintPending();
  QVERIFY(!spy.painted.isEmpty());
  QCOMPARE(spy.painted, QRegion(before) + QRegion(after));
}

QTEST_MAIN(RenderingTest)
#include "RenderingTest.moc"
