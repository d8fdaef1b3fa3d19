// "Показывать ошибки": after a check a tick or a cross on each piece, exactly the wrong
// ones crossed and numbered with the place they belong in, told to screen readers, gone
// at the next game; off, the pixels of a check are the written ones; the choice kept
// between runs.
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "WindowTesting.h"
#include "windows/access/FigureAccessible.h"
#include "windows/look/FigureLook.h"
#include "windows/settings/Settings.h"
#include "windows/main/StripPanel.h"

using namespace velnor;
using namespace velnor::test;

class ReviewMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void checkMarksExactlyTheWrongPieces_data();
  void checkMarksExactlyTheWrongPieces();
  void placeNumbersReadAtEveryScale_data();
  void placeNumbersReadAtEveryScale();
  void offLeavesTheCheckedPiecesAsTheyWere();
  void marksAreSpokenAndGoAtTheNextGame();
  void choiceIsKeptBetweenRuns();
};

namespace {

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TStripPanel* Pieces(const TWindows& w) { return static_cast<TStripPanel*>(w.pn2); }

// Where the mark of the piece whose box is at box lies: a disc in the box's top right corner.
QRect MarkArea(const QRect& box) {
  const int r = static_cast<int>(kVerdictRadius);
  return QRect(box.right() - 8 - r, box.top() + 9 - r, 2 * r + 1, 2 * r + 1);
}

// Where the number of the place a piece out of place belongs in lies: a disc in the box's top left corner.
QRect NumberArea(const QRect& box) {
  const int r = static_cast<int>(kVerdictRadius);
  return QRect(box.left() + 9 - r, box.top() + 9 - r, 2 * r + 1, 2 * r + 1);
}

// The number, 1 to 6, that the disc of kVerdictRadius board pixels round centre (in board
// pixels, drawn factor times larger) shows inside its rim: the one whose drawing by
// DrawPlaceNumber at that factor, in the strip's font, its pixels are nearest to; 0 for a
// disc without ink.
int ShownNumber(const QImage& image, QPointF centre, const QFont& font, double factor = 1) {
  const QPointF at = centre * factor;
  const double radius = (kVerdictRadius - 1.5) * factor;
  const QRect area = QRectF(at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)).toAlignedRect();
  const auto inside = [&](int x, int y) { return QLineF(at, QPointF(x + 0.5, y + 0.5)).length() <= radius; };
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (inside(x, y) && qGray(image.pixel(x, y)) < 128) ++ink;
  if (ink < 10) return 0;
  int nearest = 0;
  long best = 0;
  for (int number = 1; number <= kPairs; ++number) {
    QImage drawn(image.size(), QImage::Format_RGB32);
    drawn.fill(Qt::gray);
    {
      QPainter painter(&drawn);
      painter.setFont(font);
      painter.scale(factor, factor);
      DrawPlaceNumber(painter, number, centre);
    }
    long distance = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (inside(x, y)) distance += std::abs(qGray(image.pixel(x, y)) - qGray(drawn.pixel(x, y)));
    if (nearest == 0 || distance < best) {
      nearest = number;
      best = distance;
    }
  }
  return nearest;
}

// Where a piece's place number is drawn: in its box's top left corner, in board pixels.
QPointF NumberCentre(const TShape& piece) { return QPointF(piece.Left + 9, piece.Top + 9); }

// The pixels inside the area's disc that are clearly the tick's or the cross's ink.
int InkPixels(const QImage& image, const QRect& area, bool inPlace) {
  const QColor ink = VerdictInk(inPlace);
  const QPointF centre = QRectF(area).center();
  const double inside = kVerdictRadius - 1.5;  // within the disc's black rim
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() > inside) continue;
      const QColor c = image.pixel(x, y);
      if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 60) ++n;
    }
  return n;
}

// Plays to the arrange phase and puts the pieces of the pairs in `wrong` one pattern
// place along among themselves (the last into the first's), the others under their
// figures: six pieces on six distinct places, exactly `wrong` out of place.
void Arrange(TWindows& w, const QList<int>& wrong) {
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  TBoard& board = w.frmMain.Board();
  for (int k = 0; k < kPairs; ++k) {
    int target = k;
    if (const qsizetype i = wrong.indexOf(k); i >= 0) target = wrong[(i + 1) % wrong.size()];
    board.SetPos(StripId::pn2, k, board.Figure(StripId::pn1, target).Left, kSlotTop);
  }
}

void Check(TWindows& w) {
  TModalScript script({TModalScript::PressOk(nullptr)});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  QCOMPARE(script.Answered(), 1);
  QCOMPARE(script.Unexpected(), 0);
}

QAccessibleInterface* PieceInterface(const TWindows& w, int pair) {
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.pn2);
  for (int i = 0; list && i < list->childCount(); ++i)
    if (list->child(i)->text(QAccessible::Name).startsWith(TFigureAccessible::FigureName(pair) + QLatin1Char(',')))
      return list->child(i);
  qWarning("no interface for pair %d", pair);
  return nullptr;
}

// A dark desktop's palette, in which the marks' discs must still stand out.
void UseDarkPalette() {
  QPalette palette(QColor(35, 38, 41), QColor(35, 38, 41));
  palette.setColor(QPalette::Light, QColor(64, 69, 74));
  QApplication::setPalette(palette);
}

}  // namespace

void ReviewMarksTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  // As the game names itself at start-up: QSettings keeps nothing for no organisation.
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
}

void ReviewMarksTest::init() { TSettings::SetOn(TOptionId::ShowMistakes, false); }

void ReviewMarksTest::cleanup() {
  TSettings::SetOn(TOptionId::ShowMistakes, false);
  TSettings::SetChoice(TOptionId::Scale, QStringLiteral("100"));
}

void ReviewMarksTest::checkMarksExactlyTheWrongPieces_data() {
  QTest::addColumn<QList<int>>("wrong");
  QTest::addColumn<bool>("dark");  // a dark desktop palette: the marks carry their own ground
  QTest::newRow("three wrong") << QList<int>{1, 3, 5} << false;
  QTest::newRow("two wrong") << QList<int>{0, 4} << false;
  QTest::newRow("all wrong") << QList<int>{0, 1, 2, 3, 4, 5} << false;
  QTest::newRow("three wrong, dark palette") << QList<int>{0, 2, 5} << true;
}

void ReviewMarksTest::checkMarksExactlyTheWrongPieces() {
  QFETCH(QList<int>, wrong);
  QFETCH(bool, dark);
  if (dark) UseDarkPalette();
  auto restore = qScopeGuard([] { QApplication::setPalette(QPalette()); });
  TWindows w;
  Child<QAction>(w.frmMain, "ShowMistakes")->trigger();
  Arrange(w, wrong);
  const QImage before = Grab(w.pn2);
  Check(w);
  QCOMPARE(w.StatusText(0), QStringLiteral("Вы угадали %1 из 6").arg(kPairs - wrong.size()));
  const QImage after = Grab(w.pn2);
  QRegion marks;
  for (int k = 0; k < kPairs; ++k) {
    const bool inPlace = !wrong.contains(k);
    const QString where = QStringLiteral("pair %1").arg(k);
    QVERIFY2(Pieces(w)->ShownVerdict(k) == inPlace, qPrintable(where));
    const QRect box = ToQRect(w.frmMain.Board().Figure(StripId::pn2, k).Box());
    const QRect area = MarkArea(box);
    marks += area;
    // A tick on a piece in place and a cross on one that is not, never both.
    QVERIFY2(InkPixels(after, area, inPlace) >= 10, qPrintable(where));
    QVERIFY2(InkPixels(after, area, !inPlace) == 0, qPrintable(where));
    QVERIFY2(InkPixels(before, area, inPlace) == 0, qPrintable(where));
    // A piece out of place carries the place its figure has in the pattern, 1 to 6 from the left.
    if (!inPlace) {
      const int place = PatternSlot(w, k) + 1;
      QCOMPARE(Pieces(w)->RightPlace(k), place);
      QCOMPARE(ShownNumber(after, NumberCentre(w.frmMain.Board().Figure(StripId::pn2, k)), w.pn2->font()), place);
      marks += NumberArea(box);  // a piece in place gets none: below, nothing else changed
    }
  }
  // The marks are all that changed.
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (!marks.contains(QPoint(x, y)) && after.pixel(x, y) != before.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));
}

void ReviewMarksTest::offLeavesTheCheckedPiecesAsTheyWere() {
  TWindows w;
  auto* option = Child<QAction>(w.frmMain, "ShowMistakes");
  QVERIFY(option->isCheckable());
  QVERIFY(!option->isChecked());  // off by default
  Arrange(w, {2, 5});
  const QImage arranged = Grab(w.pn2);
  Check(w);
  // The written Review: the pieces as they were arranged, no verdict on them.
  const QImage review = Grab(w.pn2);
  QCOMPARE(review, arranged);
  for (int k = 0; k < kPairs; ++k) QVERIFY(!Pieces(w)->ShownVerdict(k));
  // Switched on in Review, the marks of that check appear; off again, the same pixels.
  option->trigger();
  QCOMPARE(Pieces(w)->ShownVerdict(2), std::optional<bool>(false));
  QCOMPARE(Pieces(w)->ShownVerdict(0), std::optional<bool>(true));
  QVERIFY(Grab(w.pn2) != review);
  option->trigger();
  QCOMPARE(Grab(w.pn2), review);
}

void ReviewMarksTest::marksAreSpokenAndGoAtTheNextGame() {
  TWindows w;
  Child<QAction>(w.frmMain, "ShowMistakes")->trigger();
  Arrange(w, {0, 3});
  for (int k = 0; k < kPairs; ++k) QCOMPARE(PieceInterface(w, k)->text(QAccessible::Description), QString());
  Check(w);
  for (int k = 0; k < kPairs; ++k) {
    const QString expected = k == 0 || k == 3 ? QStringLiteral("не на месте, его место %1").arg(PatternSlot(w, k) + 1)
                                              : QStringLiteral("на месте");
    QCOMPARE(PieceInterface(w, k)->text(QAccessible::Description), expected);
  }
  // A piece moved after the check keeps the check's verdict, drawn where it now lies.
  const QImage marked = Grab(w.pn2);
  w.DragPiece(3, w.frmMain.Board().Figure(StripId::pn1, 3).Left, kSlotTop);
  QCOMPARE(Pieces(w)->ShownVerdict(3), std::optional<bool>(false));
  QVERIFY(InkPixels(Grab(w.pn2), MarkArea(ToQRect(w.frmMain.Board().Figure(StripId::pn2, 3).Box())), false) >= 10);
  QVERIFY(Grab(w.pn2) != marked);

  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  for (int k = 0; k < kPairs; ++k) {
    QVERIFY(!Pieces(w)->ShownVerdict(k));
    QCOMPARE(PieceInterface(w, k)->text(QAccessible::Description), QString());
    const QRect area = MarkArea(ToQRect(w.frmMain.Board().Figure(StripId::pn2, k).Box()));
    QCOMPARE(InkPixels(Grab(w.pn2), area, true) + InkPixels(Grab(w.pn2), area, false), 0);
  }
}

void ReviewMarksTest::choiceIsKeptBetweenRuns() {
  auto w = std::make_unique<TWindows>();
  auto* option = Child<QAction>(w->frmMain, "ShowMistakes");
  QCOMPARE(option->text().remove(QLatin1Char('&')), QStringLiteral("Показывать ошибки"));
  QVERIFY(Child<QMenu>(w->frmMain, "N3")->actions().contains(option));
  for (const bool on : {true, false}) {
    option->trigger();
    QCOMPARE(option->isChecked(), on);
    w.reset();
    QCOMPARE(QSettings().value(QStringLiteral("view/showMistakes")).toBool(), on);
    w = std::make_unique<TWindows>();
    option = Child<QAction>(w->frmMain, "ShowMistakes");
    QCOMPARE(option->isChecked(), on);
  }
}

void ReviewMarksTest::placeNumbersReadAtEveryScale_data() {
  QTest::addColumn<QString>("scale");
  QTest::addColumn<bool>("dark");
  QTest::newRow("125 %") << QStringLiteral("125") << false;
  QTest::newRow("150 %, dark palette") << QStringLiteral("150") << true;
  QTest::newRow("200 %") << QStringLiteral("200") << false;
}

// The numbers grow with the strip: at every scale each wrong piece's number reads as its
// place, in the strip's own pixels.
void ReviewMarksTest::placeNumbersReadAtEveryScale() {
  QFETCH(QString, scale);
  QFETCH(bool, dark);
  if (dark) UseDarkPalette();
  auto restore = qScopeGuard([] { QApplication::setPalette(QPalette()); });
  TSettings::SetChoice(TOptionId::Scale, scale);
  TWindows w;
  const double factor = w.frmMain.ScaleFactor();
  QVERIFY(factor > 1);
  Child<QAction>(w.frmMain, "ShowMistakes")->trigger();
  Arrange(w, {0, 2, 5});
  Check(w);
  const QImage after = Grab(w.pn2);
  for (int k : {0, 2, 5}) {
    const QPointF centre = NumberCentre(w.frmMain.Board().Figure(StripId::pn2, k));
    QCOMPARE(ShownNumber(after, centre, w.pn2->font(), factor), PatternSlot(w, k) + 1);
  }
}

QTEST_MAIN(ReviewMarksTest)
#include "ReviewMarksTest.moc"
