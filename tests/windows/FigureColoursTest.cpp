// Figures against dark palettes, and the colour-blind aid: outlines that stand out
// from the strip, the "white" square the lightest, dice marks that tell the pairs apart
// in greyscale, nothing changed while the aid is off, and the choice kept between runs.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WindowTesting.h"
#include "windows/look/FigureLook.h"

using namespace velnor;
using namespace velnor::test;

class FigureColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void everyFigureHasAVisibleEdge_data();
  void everyFigureHasAVisibleEdge();
  void lightPaletteKeepsTheClassicLook();
  void marksTellThePairsApartInGreyscale();
  void aidOffChangesNoPixel();
  void aidIsTheLastSettingAndKeptBetweenRuns();

 private:
  QTemporaryDir home_;
};

namespace {

constexpr char kKey[] = "view/colourMarks";

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A palette built like the desktops' dark themes: a dark face, its Light and Dark a
// little lighter and darker, light text.
QPalette DarkPalette(QColor face, QColor light) {
  QPalette palette(face, face);
  palette.setColor(QPalette::Light, light);
  palette.setColor(QPalette::Dark, face.darker(150));
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::white);
  return palette;
}

// Figure k's box in the strip's pixels (the tests run at ratio 1).
QRect Box(int k) { return QRect(SlotLeft(k), kSlotTop, kFigureWidth, kFigureHeight); }

// The greyscale pixels of figure k's middle that differ clearly from its fill: its
// mark, whatever the fill's grey. The middle is the square inside even a circle's outline.
QVector<bool> MarkMask(const QImage& strip, int k) {
  const QRect box = Box(k);
  const QPoint centre = box.topLeft() + QPoint(28, 24);
  const int fillGrey = qGray(strip.pixel(centre + QPoint(0, 18)));  // inside, clear of any mark
  QVector<bool> mask;
  for (int y = 9; y <= 40; ++y)
    for (int x = 13; x <= 44; ++x)
      mask.append(std::abs(qGray(strip.pixel(box.left() + x, box.top() + y)) - fillGrey) > 40);
  return mask;
}

QVector<int> Greys(const QImage& strip, int k) {
  QVector<int> greys;
  const QRect box = Box(k);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) greys.append(qGray(strip.pixel(x, y)));
  return greys;
}

int Differing(const QVector<bool>& a, const QVector<bool>& b) {
  int n = 0;
  for (qsizetype i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace

void FigureColoursTest::initTestCase() {
  // The aid's choice lives in the per-user settings: here a test folder of Qt's own.
  QStandardPaths::setTestModeEnabled(true);
  // Test mode keeps the settings under ~/.qttest: a home of this run's own, which no other
  // test's run meets.
  QVERIFY(home_.isValid());
  qputenv("HOME", home_.path().toUtf8());
  // As the game names itself at start-up: QSettings keeps nothing for no organisation.
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
}

void FigureColoursTest::init() { QSettings().remove(QLatin1String(kKey)); }

void FigureColoursTest::cleanup() {
  QSettings().remove(QLatin1String(kKey));
  QApplication::setPalette(QPalette());
}

void FigureColoursTest::everyFigureHasAVisibleEdge_data() {
  QTest::addColumn<QPalette>("palette");
  // The desktops' darker themes; a grey one where black still stands out best; pitch black.
  QTest::newRow("dark grey") << DarkPalette(QColor(53, 53, 53), QColor(80, 80, 80));
  QTest::newRow("darker") << DarkPalette(QColor(35, 38, 41), QColor(64, 69, 74));
  QTest::newRow("mid grey") << DarkPalette(QColor(128, 128, 128), QColor(160, 160, 160));
  QTest::newRow("black") << DarkPalette(QColor(0, 0, 0), QColor(30, 30, 30));
}

void FigureColoursTest::everyFigureHasAVisibleEdge() {
  QFETCH(QPalette, palette);
  QApplication::setPalette(palette);
  TWindows w;
  const QImage strip = Grab(w.pn1);
  const QColor face = strip.pixel(8, 30);
  QCOMPARE(face, palette.color(QPalette::Button));
  double lightest = 0;
  double weakestEdge = 21;
  for (int k = 0; k < kPairs; ++k) {
    // The outline where it meets the strip: the left edge's middle, the top's middle.
    const QRect box = Box(k);
    for (const QPoint edge : {QPoint(box.left() + 4, box.top() + 24), QPoint(box.left() + 28, box.top())}) {
      const double contrast = ContrastRatio(strip.pixel(edge), face);
      QVERIFY2(contrast >= 3, qPrintable(QStringLiteral("pair %1: %2").arg(k).arg(contrast)));  // non-text minimum
      weakestEdge = std::min(weakestEdge, contrast);
    }
    if (PairColour(k) != TColor::clBtnHighlight)
      lightest = std::max(lightest, RelativeLuminance(strip.pixel(box.center())));
  }
  const double white = RelativeLuminance(strip.pixel(Box(4).center()));
  qInfo("weakest edge contrast %.2f; white square luminance %.3f, lightest other %.3f", weakestEdge, white, lightest);
  QVERIFY2(white > lightest, qPrintable(QStringLiteral("white square %1, lightest other %2").arg(white).arg(lightest)));
}

void FigureColoursTest::lightPaletteKeepsTheClassicLook() {
  // The standard light palette: black outlines and the palette's Light for the white square.
  const QPalette palette = QApplication::palette();
  QCOMPARE(FigureOutlineColour(palette), QColor(Qt::black));
  QCOMPARE(FigureFill(TColor::clBtnHighlight, palette), palette.color(QPalette::Light));
  for (TColor fixed : {TColor::clRed, TColor::clLime, TColor::clBlue, TColor::clYellow, TColor::clPurple}) {
    const TRgb rgb = DefaultRgb(fixed);
    QCOMPARE(FigureFill(fixed, palette), QColor(rgb.r, rgb.g, rgb.b));
  }
}

void FigureColoursTest::marksTellThePairsApartInGreyscale() {
  TWindows w;
  w.frmMain.Board().SetVisible(StripId::pn2, true);
  auto* aid = Child<QAction>(w.frmMain, "ColourMarks");
  QVERIFY(aid);

  // Without the aid, figures of one shape differ only by their colour: their marks agree.
  QImage pattern = Grab(w.pn1);
  QCOMPARE(Differing(MarkMask(pattern, 0), MarkMask(pattern, 4)), 0);  // red and white squares
  QCOMPARE(Differing(MarkMask(pattern, 1), MarkMask(pattern, 3)), 0);  // lime and yellow circles

  aid->trigger();
  pattern = Grab(w.pn1);
  const QImage pieces = Grab(w.pn2);
  for (int k = 0; k < kPairs; ++k) {
    // Both figures of a pair look alike in grey, mark and all.
    QVERIFY2(Greys(pattern, k) == Greys(pieces, k), qPrintable(QStringLiteral("pair %1").arg(k)));
    QVERIFY2(MarkMask(pattern, k).count(true) > 20, qPrintable(QStringLiteral("pair %1 unmarked").arg(k)));
  }
  int fewest = kFigureWidth * kFigureHeight;
  for (int a = 0; a < kPairs; ++a)
    for (int b = a + 1; b < kPairs; ++b) fewest = std::min(fewest, Differing(MarkMask(pattern, a), MarkMask(pattern, b)));
  qInfo("the closest two pairs' marks differ in %d pixels", fewest);
  QVERIFY(fewest >= 20);  // at least one whole dot
}

void FigureColoursTest::aidOffChangesNoPixel() {
  TWindows w;
  w.frmMain.Board().SetVisible(StripId::pn2, true);
  auto* aid = Child<QAction>(w.frmMain, "ColourMarks");
  QVERIFY(!aid->isChecked());
  const QImage before[] = {Grab(w.pn1), Grab(w.pn2)};
  aid->trigger();
  QVERIFY(Grab(w.pn1) != before[0]);
  aid->trigger();
  QCOMPARE(Grab(w.pn1), before[0]);
  QCOMPARE(Grab(w.pn2), before[1]);
}

void FigureColoursTest::aidIsTheLastSettingAndKeptBetweenRuns() {
  auto w = std::make_unique<TWindows>();
  auto* aid = Child<QAction>(w->frmMain, "ColourMarks");
  QVERIFY(aid);
  QCOMPARE(QString(aid->text()).remove(QLatin1Char('&')), QStringLiteral("Метки цвета"));
  QVERIFY(aid->isCheckable());
  QVERIFY(!aid->isChecked());  // off by default
  QCOMPARE(Child<QMenu>(w->frmMain, "N3")->actions().constLast(), aid);

  struct Run {
    bool trigger;  // choose the item in this run
    bool shown;    // what the next run starts with
  };
  for (const Run run : {Run{true, true}, Run{false, true}, Run{true, false}}) {
    if (run.trigger) aid->trigger();
    QCOMPARE(aid->isChecked(), run.shown);
    w.reset();  // the game closes...
    const QString file = QSettings().fileName();
    QVERIFY2(file.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)), qPrintable(file));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QLatin1String(kKey)).toBool(), run.shown);
    w = std::make_unique<TWindows>();  // ...and starts again
    aid = Child<QAction>(w->frmMain, "ColourMarks");
    QCOMPARE(aid->isChecked(), run.shown);
    const QImage marked = Grab(w->pn1);
    // A marked strip has dark dots on the yellow circle's middle.
    QCOMPARE(qGray(marked.pixel(Box(3).topLeft() + QPoint(28 - 9, 24 - 9))) < 100, run.shown);
  }
}

QTEST_MAIN(FigureColoursTest)
#include "FigureColoursTest.moc"
