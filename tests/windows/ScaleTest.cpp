// Настройки → Масштаб: at every scale the client area's controls keep their written places
// and proportions, a perfect game played by pointer and one played by keys write the same
// Record.txt bytes, dragging keeps the same clamps in the board's pixels, and the figures
// stay sharp. CTest runs it on a 1280 x 800 screen, where 200 % fits.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include "WindowTesting.h"
#include "windows/dialogs/HelpBox.h"
#include "windows/dialogs/MessageBox.h"
#include "windows/look/FigureLook.h"
#include "windows/look/FormStyle.h"
#include "windows/main/StripPanel.h"
#include "windows/main/ViewScale.h"

using namespace velnor;
using namespace velnor::test;

class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void controlsKeepTheirWrittenPlaces_data() { Scales(); }
  void controlsKeepTheirWrittenPlaces();
  void pointerAndKeysWriteTheSameRecord_data() { Scales(); }
  void pointerAndKeysWriteTheSameRecord();
  void dragsKeepTheBoardsClamps_data() { Scales(); }
  void dragsKeepTheBoardsClamps();
  void squaresStaySharpAtWholeScales_data();
  void squaresStaySharpAtWholeScales();
  void choosingAScaleLaysTheWindowOutAtOnce();
  void dialogsFollowTheScale_data() { Scales(); }
  void dialogsFollowTheScale();

 private:
  static void Scales();
};

namespace {

// The window fitted to a client area of this size in the "fit" rows: 2.2 times as high as
// written, wider still, so that the board is centred across.
constexpr QSize kFittedClient{1100, 530};

void ChooseScale(const QString& setting) { QSettings().setValue(QStringLiteral("view/scale"), setting); }

// The window as the row asks: for "fit", resized to kFittedClient under its menu bar.
void Prepare(TWindows& w, const QString& setting) {
  if (setting != QLatin1String("fit")) return;
  w.frmMain.resize(kFittedClient.width(), w.frmMain.menuBar()->height() + kFittedClient.height());
  QTRY_COMPARE(w.frmMain.Client()->size(), kFittedClient);
}

double ExpectedFactor(const QString& setting) {
  if (setting == QLatin1String("fit")) return TViewScale::FitFactor(kFittedClient);
  if (setting == QLatin1String("font")) return TViewScale::SystemFontFactor();
  return setting.toInt() / 100.0;
}

// A point of pn2 in the board's pixels, as the window shows it.
QPoint Shown(const TWindows& w, QPointF board) { return (board * w.frmMain.ScaleFactor()).toPoint(); }

// Drags the piece by the pointer so that its left edge goes to left and its top to top.
void DragTo(TWindows& w, int pair, int left, int top) {
  const TShape& piece = w.frmMain.Board().Figure(StripId::pn2, pair);
  const QPointF grab(piece.Left + piece.Width / 2.0, piece.Top + piece.Height / 2.0);
  const QPoint from = Shown(w, grab);
  const QPoint to = Shown(w, grab + QPointF(left - piece.Left, top - piece.Top));
  QTest::mousePress(w.pn2, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(w.pn2, (from + to) / 2);
  QTest::mouseMove(w.pn2, to);
  QTest::mouseRelease(w.pn2, Qt::LeftButton, Qt::NoModifier, to);
}

// Every piece to its pattern figure's slot by keys: select it with the arrows, place it
// with its slot's digit.
void ArrangeWithKeys(TWindows& w) {
  const TPieceKeys& keys = w.frmMain.Keys();
  for (int slot = 0; slot < kPairs; ++slot) {
    int pair = 0;
    while (PatternSlot(w, pair) != slot) ++pair;
    const int steps = keys.Position(pair) - keys.Position(keys.Selected());
    for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(w.pn2, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    QTest::keyClick(w.pn2, static_cast<Qt::Key>(Qt::Key_1 + slot));
  }
}

// Plays one game to its check; the name entry is answered with name. Returns the score's message.
QString PlayAndCheck(TWindows& w, bool byKeys, const QString& name) {
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  if (byKeys) {
    ArrangeWithKeys(w);
  } else {
    for (int k = 0; k < kPairs; ++k) {
      const TShape& goal = w.frmMain.Board().Figure(StripId::pn1, k);
      DragTo(w, k, goal.Left, goal.Top);
    }
  }
  TModalScript::Box score;
  TModalScript script({TModalScript::PressOk(&score), [&](QWidget* modal) {
                         auto* edName = Child<QLineEdit>(*modal, "edName");
                         edName->clear();  // it offers the last name typed
                         TypeText(edName, name);
                         QTest::mouseClick(Child<QPushButton>(*modal, "Button1"), Qt::LeftButton);
                       }});
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button1"), Qt::LeftButton);
  return score.text;
}

}  // namespace

void ScaleTest::Scales() {
  QTest::addColumn<QString>("setting");
  for (const char* setting : {"100", "125", "150", "200", "fit", "font"}) QTest::newRow(setting) << QString::fromLatin1(setting);
}

void ScaleTest::initTestCase() {
  // The game's own settings file, in the folder CTest gives this test alone.
  QCoreApplication::setOrganizationName(QStringLiteral("velnor"));
}

void ScaleTest::init() { QSettings().remove(QStringLiteral("view/scale")); }

void ScaleTest::cleanup() { QSettings().remove(QStringLiteral("view/scale")); }

void ScaleTest::controlsKeepTheirWrittenPlaces() {
  QFETCH(QString, setting);
  ChooseScale(setting);
  TWindows w;
  Prepare(w, setting);
  const double s = w.frmMain.ScaleFactor();
  QCOMPARE(s, ExpectedFactor(setting));
  w.frmMain.SetCountText("8");

  const QPoint origin = w.frmMain.Origin();
  if (setting == QLatin1String("fit")) {
    QVERIFY(origin.x() > 0);  // the window is wider than the board's proportions: centred
  } else {
    QCOMPARE(origin, QPoint());
    QCOMPARE(w.frmMain.Client()->size(), QSize(ScaledLength(421, s), ScaledLength(241, s)));
  }
  const struct {
    const char* name;
    QRect written;
  } controls[] = {{"pn1", {24, 32, 369, 65}},        {"pn2", {24, 112, 369, 65}},    {"Button1", {208, 192, 129, 25}},
                  {"Button2", {32, 192, 115, 25}}, {"pbr", {160, 8, 145, 16}}};
  w.frmMain.Board().SetVisible(StripId::pn2, true);
  for (const auto& control : controls) {
    const QRect shown = Child<QWidget>(w.frmMain, control.name)->geometry();
    // Each edge where the factor puts it, within the pixel that rounding takes.
    const QRectF exact(QPointF(control.written.topLeft()) * s + origin, QSizeF(control.written.size()) * s);
    QVERIFY2(std::abs(shown.left() - exact.left()) <= 1 && std::abs(shown.top() - exact.top()) <= 1 &&
                 std::abs(shown.right() + 1 - exact.right()) <= 1 && std::abs(shown.bottom() + 1 - exact.bottom()) <= 1,
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(control.name).arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // So its proportions are the written ones, to the rounding of two pixels.
    const double written = double(control.written.width()) / control.written.height();
    QVERIFY2(std::abs(double(shown.width()) / shown.height() - written) <= written * 2.0 / shown.height(), control.name);
  }
  auto* count = Child<QLabel>(w.frmMain, "lbmain");
  QCOMPARE(count->pos(), (QPointF(137, 8) * s + origin).toPoint());
  QCOMPARE(count->font().pixelSize(), ScaledLength(16, s));
  for (const char* name : {"Button1", "Button2"}) QCOMPARE(Child<QWidget>(w.frmMain, name)->font().pixelSize(), ScaledLength(11, s));
  auto* bar = Child<QWidget>(w.frmMain, "SB");
  QCOMPARE(bar->geometry(), QRect(0, w.frmMain.Client()->height() - ScaledLength(19, s), w.frmMain.Client()->width(), ScaledLength(19, s)));
  QCOMPARE(Child<QWidget>(w.frmMain, "SB0")->width(), ScaledLength(300, s));
  QCOMPARE(Child<QLabel>(w.frmMain, "SB1")->font().pixelSize(), ScaledLength(11, s));
  // A chosen scale opens wholly on the screen; a fitted window is as large as the player made it.
  if (setting != QLatin1String("fit")) QVERIFY(w.frmMain.screen()->availableGeometry().contains(w.frmMain.frameGeometry()));
}

void ScaleTest::pointerAndKeysWriteTheSameRecord() {
  QFETCH(QString, setting);
  ChooseScale(setting);
  TWindows w;
  Prepare(w, setting);
  QCOMPARE(PlayAndCheck(w, false, QStringLiteral("Мышь")), QStringLiteral("6 правильных"));
  QCOMPARE(PlayAndCheck(w, true, QStringLiteral("Мышь")), QStringLiteral("6 правильных"));
  // The same two lines that the game at 100 % writes: the name and the elapsed count.
  const QByteArray line = QStringLiteral("Мышь 1\r\n").toUtf8();
  QCOMPARE(w.ReadRecord(), line + line);
}

void ScaleTest::dragsKeepTheBoardsClamps() {
  QFETCH(QString, setting);
  ChooseScale(setting);
  TWindows w;
  Prepare(w, setting);
  QTest::mouseClick(Child<QPushButton>(w.frmMain, "Button2"), Qt::LeftButton);
  w.FinishMemorising();
  const TBoard& board = w.frmMain.Board();
  // Past each edge by far: one pixel inside it, in the board's pixels, at every scale.
  DragTo(w, 0, -500, 8);
  QCOMPARE(board.Figure(StripId::pn2, 0).Left, 1);
  DragTo(w, 1, 5000, 8);
  QCOMPARE(board.Figure(StripId::pn2, 1).Left, kMaxLeft - 1);
  DragTo(w, 2, SlotLeft(2), -300);
  QCOMPARE(board.Figure(StripId::pn2, 2).Top, 1);
  DragTo(w, 3, SlotLeft(3), 300);
  QCOMPARE(board.Figure(StripId::pn2, 3).Top, kMaxTop - 1);
  // Within the strip the piece follows the pointer to a board pixel.
  DragTo(w, 4, 100, 10);
  QVERIFY(std::abs(board.Figure(StripId::pn2, 4).Left - 100) <= 1);
  QVERIFY(std::abs(board.Figure(StripId::pn2, 4).Top - 10) <= 1);
}

void ScaleTest::squaresStaySharpAtWholeScales_data() {
  QTest::addColumn<QString>("setting");
  QTest::newRow("100") << QStringLiteral("100");
  QTest::newRow("200") << QStringLiteral("200");
}

void ScaleTest::squaresStaySharpAtWholeScales() {
  // The red and the white squares are drawn, not stretched: at a whole factor their boxes
  // hold only the outline, the fill and the strip's face, with no blended pixel.
  QFETCH(QString, setting);
  ChooseScale(setting);
  TWindows w;
  const QImage strip = w.pn1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double ratio = w.pn1->devicePixelRatio() * w.frmMain.ScaleFactor();
  const QRgb face = w.pn1->palette().color(QPalette::Button).rgb();
  for (int k : {0, 4}) {
    const QColor fill = FigureFill(PairColour(k), w.pn1->palette());
    const QSet<QRgb> pure{qRgb(0, 0, 0), fill.rgb(), face};
    const QRect box = QRectF(QPointF(SlotLeft(k), kSlotTop) * ratio, QSizeF(kFigureWidth, kFigureHeight) * ratio).toAlignedRect();
    int blended = 0;
    int outline = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        blended += !pure.contains(strip.pixel(x, y));
        outline += strip.pixel(x, y) == qRgb(0, 0, 0);
      }
    }
    QCOMPARE(blended, 0);
    // The outline is as thick as one pixel becomes: four sides of the 49-pixel square.
    const int side = qRound(49 * ratio);
    const int thick = qRound(ratio);
    QCOMPARE(outline, 4 * side * thick - 4 * thick * thick);
  }
}

void ScaleTest::choosingAScaleLaysTheWindowOutAtOnce() {
  TWindows w;
  QCOMPARE(w.frmMain.ScaleFactor(), 1.0);
  QVERIFY(!(w.frmMain.windowFlags() & Qt::WindowMaximizeButtonHint));
  Child<QAction>(w.frmMain, "Scale150")->trigger();
  QCOMPARE(w.frmMain.ScaleFactor(), 1.5);
  QCOMPARE(QSettings().value(QStringLiteral("view/scale")).toString(), QStringLiteral("150"));
  QCOMPARE(w.frmMain.Client()->size(), QSize(ScaledLength(421, 1.5), ScaledLength(241, 1.5)));
  QVERIFY(Child<QAction>(w.frmMain, "Scale150")->isChecked());
  QCOMPARE(w.frmMain.menuBar()->font().pixelSize(), ScaledLength(11, 1.5));

  // Fitted to the window: it may be maximised, and the board follows its size.
  Child<QAction>(w.frmMain, "ScaleFit")->trigger();
  QVERIFY(w.frmMain.windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(w.frmMain.isVisible());
  w.frmMain.resize(1000, 700);
  QTRY_COMPARE(w.frmMain.ScaleFactor(), TViewScale::FitFactor(w.frmMain.Client()->size()));

  // Back to 100 %: the game as written, to the pixel.
  Child<QAction>(w.frmMain, "Scale100")->trigger();
  QCOMPARE(w.frmMain.ScaleFactor(), 1.0);
  QVERIFY(!(w.frmMain.windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(w.frmMain.Client()->size(), QSize(421, 241));
  QCOMPARE(Child<QWidget>(w.frmMain, "pn2")->geometry(), QRect(24, 112, 369, 65));
  QCOMPARE(Child<QWidget>(w.frmMain, "Button1")->geometry(), QRect(208, 192, 129, 25));
  QCOMPARE(Child<QWidget>(w.frmMain, "SB")->geometry(), QRect(0, 222, 421, 19));
}

// Every dialog at the window's scale, wholly on the screen: the name entry and About with
// their written places, sizes and fonts multiplied, the help's text and the message boxes'
// in fonts grown as much, each wide enough for its whole title. At 100 % each is as written.
void ScaleTest::dialogsFollowTheScale() {
  QFETCH(QString, setting);
  ChooseScale(setting);
  TWindows w;
  Prepare(w, setting);
  const double s = w.frmMain.ScaleFactor();
  const QRect screen = w.frmMain.screen()->availableGeometry();
  const auto scaled = [s](QRect r) {
    return QRect(qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s));
  };
  QStringList outside, cutTitles;
  const auto look = [&](QWidget* window) {
    if (!screen.contains(window->frameGeometry())) outside << window->objectName();
    // The title in the desktop's font, beside a close box of its height.
    const QFontMetrics title(QApplication::font());
    if (title.horizontalAdvance(window->windowTitle()) + 2 * title.height() > window->width()) cutTitles << window->windowTitle();
  };
  QRect edName, okAbout;
  QSize inNM, about, banner, message;
  int nameFont = 0, labelFont = 0, helpFont = 0;
  QFont boxFont;
  TModalScript script({[&](QWidget* modal) {
                         look(modal);
                         inNM = modal->size();
                         edName = Child<QWidget>(*modal, "edName")->geometry();
                         nameFont = Child<QWidget>(*modal, "edName")->font().pixelSize();
                         w.InNM.Button1Click();
                       },
                       [&](QWidget* modal) {
                         look(modal);
                         about = modal->size();
                         okAbout = Child<QWidget>(*modal, "OKButton")->geometry();
                         banner = Child<QLabel>(*modal, "Image1")->pixmap().size();
                         labelFont = Child<QLabel>(*modal, "Label1")->font().pixelSize();
                         modal->close();
                       },
                       [&](QWidget* modal) {
                         look(modal);
                         helpFont = Child<QTextBrowser>(*modal, "HelpText")->font().pixelSize();
                         modal->close();
                       },
                       [&](QWidget* modal) {
                         modal->setObjectName(QStringLiteral("message"));
                         look(modal);
                         message = modal->size();
                         boxFont = modal->font();
                         modal->close();
                       }});
  w.frmMain.AskName();
  Child<QAction>(w.frmMain, "N9")->trigger();
  w.frmMain.HowToPlayClick();
  TMessageBox::ShowMessage(QStringLiteral("6 правильных"));
  QCOMPARE(script.Answered(), 4);
  QCOMPARE(script.Unexpected(), 0);
  QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
  QVERIFY2(cutTitles.isEmpty(), qPrintable(cutTitles.join(QStringLiteral(", "))));
  QCOMPARE(inNM, scaled(QRect(0, 0, 150, 66)).size());
  QCOMPARE(edName, scaled(QRect(16, 8, 121, 21)));
  QCOMPARE(nameFont, qRound(11 * s));
  QCOMPARE(about, scaled(QRect(0, 0, 424, 299)).size());
  QCOMPARE(okAbout, scaled(QRect(175, 252, 75, 25)));
  QCOMPARE(banner, QSize(qRound(375 * s), qRound(68 * s)));
  QVERIFY(labelFont >= qRound(11 * s));  // Comic Sans narrowed to its label, multiplied
  QCOMPARE(helpFont, qRound(11 * s));
  const QFont written = QApplication::font("QMessageBox");
  if (written.pixelSize() > 0) {
    QCOMPARE(boxFont.pixelSize(), qRound(written.pixelSize() * s));
  } else {
    QCOMPARE(boxFont.pointSizeF(), written.pointSizeF() * s);
  }
}

QTEST_MAIN(ScaleTest)
#include "ScaleTest.moc"
